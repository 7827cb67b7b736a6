// The renderer's pictures. An Image holds its pixels. An ImageView reads
// pixels held elsewhere (an Image, or memory the caller owns): frames go
// into the renderer as views, so where their pixels live makes no
// difference. An ImageSpan is the same for writing: the memory a frame is
// drawn into, such as the place it is shown.
#pragma once

#include <concepts>
#include <type_traits>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace qv::xshow {

// A 32-bit picture, one uint32_t per pixel as 0xFFRRGGBB (the layout of
// QImage::Format_RGB32), rows packed without padding.
struct Image {
  int width = 0;
  int height = 0;
  std::vector<uint32_t> pixels;

  Image() = default;
  Image(int w, int h, uint32_t fill = 0xFF000000u)
      : width(w), height(h), pixels(size_t(w) * size_t(h), fill) {}
  bool empty() const { return width <= 0 || height <= 0; }
  size_t size() const { return size_t(width) * size_t(height); }
  uint32_t* data() { return pixels.data(); }
  const uint32_t* data() const { return pixels.data(); }
  uint32_t* row(int y) { return data() + size_t(y) * size_t(width); }
  const uint32_t* row(int y) const { return data() + size_t(y) * size_t(width); }
};

// width x height pixels at data(), rows packed, held by someone else, who
// keeps them (and their size) while the view is used. A view without
// pixels (data() null) stands for a picture that cannot be read: an Image
// whose pixels do not match its size gives one.
template <typename Pixel>
class BasicImageView {
 public:
  int width = 0;
  int height = 0;

  BasicImageView() = default;
  BasicImageView(Pixel* data, int w, int h) : width(w), height(h), data_(data) {}
  BasicImageView(const Image& image)
    requires std::is_const_v<Pixel>
      : BasicImageView(image.pixels.size() == image.size() ? image.data() : nullptr, image.width, image.height) {}
  BasicImageView(Image& image)
      : BasicImageView(image.pixels.size() == image.size() ? image.data() : nullptr, image.width, image.height) {}
  // A writable view reads as well.
  template <typename Other>
    requires(!std::same_as<Other, Pixel> && std::convertible_to<Other*, Pixel*>)
  BasicImageView(BasicImageView<Other> other) : BasicImageView(other.data(), other.width, other.height) {}

  bool empty() const { return width <= 0 || height <= 0; }
  bool hasPixels() const { return data_ != nullptr; }
  size_t size() const { return size_t(width) * size_t(height); }
  Pixel* data() const { return data_; }
  Pixel* row(int y) const { return data_ + size_t(y) * size_t(width); }

 private:
  Pixel* data_ = nullptr;
};

using ImageView = BasicImageView<const uint32_t>;
using ImageSpan = BasicImageView<uint32_t>;

}  // namespace qv::xshow
