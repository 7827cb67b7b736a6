// libpng in its row-at-a-time mode, with the rows fed to a reducer that keeps
// only what the caller asked for. libpng reports errors by longjmp: every
// object that lives across setjmp is made before it and only its contents
// change after, so nothing is left half-destroyed when an error jumps back.
#include "platform/xshow/widget/png_stream_decoder.h"

#include <png.h>

#include <algorithm>
#include <csetjmp>
#include <cstdint>
#include <vector>

namespace qv::xshow {
namespace {

void readFromDevice(png_structp png, png_bytep data, size_t length) {
  auto* file = static_cast<QIODevice*>(png_get_io_ptr(png));
  if (file->read(reinterpret_cast<char*>(data), qint64(length)) != qint64(length))
    png_error(png, "the file ends early");
}

[[noreturn]] void onError(png_structp png, png_const_charp) { png_longjmp(png, 1); }
void onWarning(png_structp, png_const_charp) {}

// The pixel laid over black, opaque.
inline uint32_t overBlack(uint32_t p) {
  const uint32_t a = p >> 24;
  if (a == 0xFF) return p;
  const auto scale = [a](uint32_t c) { return (c * a + 127) / 255; };
  return 0xFF000000u | scale((p >> 16) & 0xFF) << 16 | scale((p >> 8) & 0xFF) << 8 | scale(p & 0xFF);
}

// Takes the source rows in order and writes the reduced picture into `out`:
// the clipped part as it is, or each output pixel as the average of the
// source pixels it covers.
class RowReducer {
 public:
  // Prepares for a source of `source` pixels; false when the output cannot
  // be allocated.
  bool start(QSize source, const PngReduction& reduction) {
    source_ = source;
    if (!reduction.clip.isEmpty()) {
      clip_ = reduction.clip;
    } else if (!reduction.scaled.isEmpty()) {
      scaled_ = reduction.scaled;
      column_.resize(size_t(source.width()));
      columnCount_.assign(size_t(scaled_.width()), 0);
      for (int x = 0; x < source.width(); ++x) {
        column_[size_t(x)] = int(int64_t(x) * scaled_.width() / source.width());
        ++columnCount_[size_t(column_[size_t(x)])];
      }
      sums_.assign(size_t(scaled_.width()) * 3, 0);
    } else {
      clip_ = QRect(QPoint(0, 0), source);
    }
    out_ = QImage(scaled_.isEmpty() ? clip_.size() : scaled_, QImage::Format_RGB32);
    return !out_.isNull();
  }

  QImage take() { return std::move(out_); }

  void add(int y, const uint32_t* row) {
    if (scaled_.isEmpty()) {
      if (y < clip_.top() || y > clip_.bottom()) return;
      auto* dst = reinterpret_cast<uint32_t*>(out_.scanLine(y - clip_.top()));
      for (int x = 0; x < clip_.width(); ++x) dst[x] = overBlack(row[clip_.left() + x]);
      return;
    }
    accumulate(row);
    ++rowsInSum_;
    const int outRow = outputRow(y);
    if (y + 1 == source_.height() || outputRow(y + 1) != outRow) flush(outRow);
  }

 private:
  int outputRow(int y) const { return int(int64_t(y) * scaled_.height() / source_.height()); }

  void accumulate(const uint32_t* row) {
    for (int x = 0; x < source_.width(); ++x) {
      const uint32_t p = overBlack(row[x]);
      uint32_t* sum = &sums_[size_t(column_[size_t(x)]) * 3];
      sum[0] += (p >> 16) & 0xFF;
      sum[1] += (p >> 8) & 0xFF;
      sum[2] += p & 0xFF;
    }
  }

  void flush(int outRow) {
    auto* dst = reinterpret_cast<uint32_t*>(out_.scanLine(outRow));
    for (int x = 0; x < scaled_.width(); ++x) {
      const uint64_t n = uint64_t(columnCount_[size_t(x)]) * uint64_t(rowsInSum_);
      const uint32_t* sum = &sums_[size_t(x) * 3];
      const auto mean = [n](uint64_t s) { return uint32_t((s + n / 2) / n); };
      dst[x] = 0xFF000000u | mean(sum[0]) << 16 | mean(sum[1]) << 8 | mean(sum[2]);
    }
    std::fill(sums_.begin(), sums_.end(), 0u);
    rowsInSum_ = 0;
  }

  QSize source_;
  QImage out_;
  QRect clip_;
  QSize scaled_;
  std::vector<int> column_;          // output column of each source column
  std::vector<uint32_t> columnCount_;  // source columns in each output column
  std::vector<uint32_t> sums_;         // red, green, blue sums of the output row
  int rowsInSum_ = 0;
};

// Asks libpng for 8-bit BGRA rows (32-bit ARGB pixels here) whatever the file holds.
void requestArgbRows(png_structp png, png_infop info) {
  png_set_expand(png);  // palettes and low grey depths to 8 bits, transparency to alpha
  png_set_strip_16(png);
  png_set_gray_to_rgb(png);
  png_set_bgr(png);
  png_set_filler(png, 0xFF, PNG_FILLER_AFTER);
  png_read_update_info(png, info);
}

}  // namespace

QImage decodePngReduced(QIODevice& file, const PngReduction& reduction) {
  if (!file.seek(0)) return {};
  png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, onError, onWarning);
  if (!png) return {};
  png_infop info = png_create_info_struct(png);
  RowReducer reducer;
  std::vector<uint32_t> rows;  // one row, or the whole picture when interlaced
  if (!info || setjmp(png_jmpbuf(png))) {
    png_destroy_read_struct(&png, info ? &info : nullptr, nullptr);
    return {};
  }
  png_set_read_fn(png, &file, readFromDevice);
  png_read_info(png, info);
  const int passes = png_set_interlace_handling(png);
  requestArgbRows(png, info);
  const QSize source(int(png_get_image_width(png, info)), int(png_get_image_height(png, info)));
  if (png_get_rowbytes(png, info) != size_t(source.width()) * 4) png_error(png, "unexpected row size");
  const bool whole = passes > 1;
  if (whole && qint64(source.width()) * source.height() * 4 > kWholeDecodeBytes) png_error(png, "too large");

  if (!reducer.start(source, reduction)) png_error(png, "no memory for the picture");
  rows.resize(size_t(source.width()) * (whole ? size_t(source.height()) : 1));
  const auto row = [&](int y) { return rows.data() + (whole ? size_t(y) * size_t(source.width()) : 0); };
  for (int pass = 0; pass < passes; ++pass) {
    for (int y = 0; y < source.height(); ++y) {
      png_read_row(png, reinterpret_cast<png_bytep>(row(y)), nullptr);
      if (!whole) reducer.add(y, row(y));
    }
  }
  if (whole)
    for (int y = 0; y < source.height(); ++y) reducer.add(y, row(y));
  png_destroy_read_struct(&png, &info, nullptr);
  return reducer.take();
}

}  // namespace qv::xshow
