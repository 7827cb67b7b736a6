// libheif over a Qt device: the file's boxes are read first (the size and
// the bounds come from them), then the primary picture is decoded to 8-bit
// RGB, or RGBA when it has an alpha plane, turned as its boxes say.
#include "platform/xshow/widget/heif_decoder.h"

#include <libheif/heif.h>

#include <memory>

#include "platform/xshow/widget/codec_pixels.h"
#include "platform/xshow/widget/file_holds_pixels.h"
#include "platform/xshow/widget/reduction_plan.h"

namespace qv::xshow {
namespace {

// The most pixels a byte of each coding holds: eight times what the
// encoders make of one flat colour at their lowest quality (x265 about
// 4,300 pixels a byte, libaom about 83,000, on an 8000x8000 picture).
constexpr qint64 kMaxHevcPixelsPerByte = qint64(1) << 15;
constexpr qint64 kMaxAv1PixelsPerByte = qint64(1) << 20;

// libheif's reader over the device handed in as its user data.
QIODevice& device(void* file) { return *static_cast<QIODevice*>(file); }

int64_t position(void* file) { return device(file).pos(); }

int readBytes(void* data, size_t size, void* file) {
  return device(file).read(static_cast<char*>(data), qint64(size)) == qint64(size) ? 0 : -1;
}

int seekTo(int64_t at, void* file) { return device(file).seek(at) ? 0 : -1; }

heif_reader_grow_status growTo(int64_t size, void* file) {
  return size <= device(file).size() ? heif_reader_grow_status_size_reached
                                     : heif_reader_grow_status_size_beyond_eof;
}

const heif_reader kDeviceReader{1, position, readBytes, seekTo, growTo};

struct ContextFree {
  void operator()(heif_context* c) const { heif_context_free(c); }
};
struct HandleRelease {
  void operator()(const heif_image_handle* h) const { heif_image_handle_release(h); }
};
struct ImageRelease {
  void operator()(const heif_image* i) const { heif_image_release(i); }
};
struct OptionsFree {
  void operator()(heif_decoding_options* o) const { heif_decoding_options_free(o); }
};
using Handle = std::unique_ptr<heif_image_handle, HandleRelease>;

// The primary picture of the file; empty when its boxes cannot be read.
Handle primaryPicture(QIODevice& file) {
  if (!file.seek(0)) return nullptr;
  const std::unique_ptr<heif_context, ContextFree> context(heif_context_alloc());
  if (!context || heif_context_read_from_reader(context.get(), &kDeviceReader, &file, nullptr).code != heif_error_Ok)
    return nullptr;
  heif_image_handle* handle = nullptr;
  if (heif_context_get_primary_image_handle(context.get(), &handle).code != heif_error_Ok) return nullptr;
  return Handle(handle);  // holds the context on its own
}

// The pixels the codec decodes: the stored picture, before any cropping.
QSize codedSize(const heif_image_handle* handle) {
  const QSize ispe(heif_image_handle_get_ispe_width(handle), heif_image_handle_get_ispe_height(handle));
  return ispe.isEmpty() ? QSize(heif_image_handle_get_width(handle), heif_image_handle_get_height(handle)) : ispe;
}

bool withinBounds(const heif_image_handle* handle, HeifCoding coding, qint64 fileBytes) {
  const QSize coded = codedSize(handle);
  if (coded.isEmpty() || qint64(coded.width()) * coded.height() > kMaxDecodedPixels) return false;
  return FileHoldsPixels(coded, fileBytes, coding == HeifCoding::Av1 ? kMaxAv1PixelsPerByte : kMaxHevcPixelsPerByte);
}

}  // namespace

std::optional<QSize> HeifPictureSize(QIODevice& file) {
  const Handle handle = primaryPicture(file);
  if (!handle) return std::nullopt;
  const QSize size(heif_image_handle_get_width(handle.get()), heif_image_handle_get_height(handle.get()));
  if (size.isEmpty()) return std::nullopt;
  return size;
}

std::optional<DecodedPicture> DecodeHeif(QIODevice& file, HeifCoding coding, const DecodeTarget& target,
                                         const std::atomic<bool>* cancelled) {
  const Handle handle = primaryPicture(file);
  if (!handle || !withinBounds(handle.get(), coding, file.size())) return std::nullopt;
  const bool alpha = heif_image_handle_has_alpha_channel(handle.get());
  const std::unique_ptr<heif_decoding_options, OptionsFree> options(heif_decoding_options_alloc());
  if (!options) return std::nullopt;
  options->convert_hdr_to_8bit = 1;  // 10- and 12-bit pictures come as 8 bits a channel too
  heif_image* decoded = nullptr;
  if (heif_decode_image(handle.get(), &decoded, heif_colorspace_RGB,
                        alpha ? heif_chroma_interleaved_RGBA : heif_chroma_interleaved_RGB, options.get())
          .code != heif_error_Ok)
    return std::nullopt;
  const std::unique_ptr<heif_image, ImageRelease> image(decoded);
  if (cancelled && cancelled->load()) return std::nullopt;

  int stride = 0;
  const uint8_t* plane = heif_image_get_plane_readonly(image.get(), heif_channel_interleaved, &stride);
  CodecPixels pixels{plane,
                     heif_image_get_width(image.get(), heif_channel_interleaved),
                     heif_image_get_height(image.get(), heif_channel_interleaved),
                     size_t(stride),
                     alpha ? 4 : 3,
                     bool(heif_image_handle_is_premultiplied_alpha(handle.get()))};
  if (!plane || pixels.width <= 0 || pixels.height <= 0 ||
      heif_image_get_bits_per_pixel_range(image.get(), heif_channel_interleaved) != 8)
    return std::nullopt;

  DecodedPicture out;
  out.fileSize = QSize(pixels.width, pixels.height);
  out.target = target;
  const Reduction reduction = PlanReduction(out.fileSize, target.size, target.fit);
  out.whole = reduction.none();
  out.frame = FrameFromCodecPixels(pixels, reduction, cancelled);
  if (out.frame.empty()) return std::nullopt;
  return out;
}

}  // namespace qv::xshow
