// libjpeg reading scanlines a few at a time into the area scaler. libjpeg
// reports errors by longjmp: everything that lives across setjmp is made
// before it, in one block on the heap, and only its contents change after,
// so nothing is left half-destroyed when an error jumps back. Calling the
// decode off is reported the same way, from the codec's progress calls.
#include "platform/xshow/widget/jpeg_stream_decoder.h"

#include <cstdio>  // jpeglib.h needs FILE
#include <jpeglib.h>

#include <csetjmp>
#include <memory>
#include <vector>

#include "platform/xshow/render/area_scale.h"
#include "platform/xshow/widget/strip_pacer.h"

namespace qv::xshow {
namespace {

// Scanlines asked of the codec at a time: a few rows stay in the cache
// between the codec writing them and the scaler reading them.
constexpr int kRowsAtATime = 8;

struct ErrorJump {
  jpeg_error_mgr manager;
  std::jmp_buf back;
};

struct CallOff {
  jpeg_progress_mgr manager;
  const std::atomic<bool>* cancelled;
};

// Everything one decode holds.
struct Decode {
  jpeg_decompress_struct codec;
  ErrorJump error;
  CallOff callOff;
  Image frame;
  std::unique_ptr<AreaScaler> scaler;
  std::vector<uint32_t> rows;
};

[[noreturn]] void onError(j_common_ptr codec) { std::longjmp(reinterpret_cast<ErrorJump*>(codec->err)->back, 1); }

// Warnings (a damaged block, data cut short) are not errors: the codec
// fills what is missing and goes on, and the picture is shown as it comes.
void onMessage(j_common_ptr, int) {}

void onProgress(j_common_ptr codec) {
  const auto* callOff = reinterpret_cast<const CallOff*>(codec->progress);
  if (callOff->cancelled && callOff->cancelled->load(std::memory_order_relaxed)) onError(codec);
}

bool takesColours(J_COLOR_SPACE space) { return space == JCS_GRAYSCALE || space == JCS_YCbCr || space == JCS_RGB; }

// Reads the header and asks for the reduction: false when the picture is
// not one this decoder takes.
bool plan(Decode& d, const QByteArray& bytes, int divisor, QSize size) {
  jpeg_mem_src(&d.codec, reinterpret_cast<const unsigned char*>(bytes.constData()), static_cast<unsigned long>(bytes.size()));
  if (jpeg_read_header(&d.codec, TRUE) != JPEG_HEADER_OK || !takesColours(d.codec.jpeg_color_space)) return false;
  d.codec.scale_num = static_cast<unsigned int>(8 / divisor);  // as M/8, the way the codec counts
  d.codec.scale_denom = 8;
  d.codec.out_color_space = JCS_EXT_BGRX;  // 0xFFRRGGBB pixels on this byte order
  jpeg_calc_output_dimensions(&d.codec);
  return AreaScalable(int(d.codec.output_width), int(d.codec.output_height), size.width(), size.height());
}

void scaleRows(Decode& d, QSize size) {
  const int width = int(d.codec.output_width);
  d.frame = Image(size.width(), size.height());
  d.scaler = std::make_unique<AreaScaler>(width, int(d.codec.output_height), d.frame);
  d.rows.resize(size_t(width) * kRowsAtATime);
  JSAMPROW rows[kRowsAtATime];
  for (int i = 0; i < kRowsAtATime; ++i) rows[i] = reinterpret_cast<JSAMPROW>(d.rows.data() + size_t(i) * size_t(width));
  jpeg_start_decompress(&d.codec);
  StripPacer pacer;
  while (d.codec.output_scanline < d.codec.output_height) {
    const JDIMENSION got = jpeg_read_scanlines(&d.codec, rows, kRowsAtATime);
    for (JDIMENSION i = 0; i < got; ++i) d.scaler->addRow(reinterpret_cast<const uint32_t*>(rows[i]));
    onProgress(reinterpret_cast<j_common_ptr>(&d.codec));
    pacer.afterStrip();
  }
}

}  // namespace

std::optional<Image> decodeJpegScaled(const QByteArray& bytes, int divisor, QSize size,
                                      const std::atomic<bool>* cancelled) {
  if (divisor != 1 && divisor != 2 && divisor != 4 && divisor != 8) return std::nullopt;
  const auto d = std::make_unique<Decode>();
  d->codec.err = jpeg_std_error(&d->error.manager);
  d->error.manager.error_exit = onError;
  d->error.manager.emit_message = onMessage;
  d->callOff.manager.progress_monitor = onProgress;
  d->callOff.cancelled = cancelled;
  if (setjmp(d->error.back)) {
    jpeg_destroy_decompress(&d->codec);
    return Image();
  }
  jpeg_create_decompress(&d->codec);
  d->codec.progress = &d->callOff.manager;
  if (!plan(*d, bytes, divisor, size)) {
    jpeg_destroy_decompress(&d->codec);
    return std::nullopt;
  }
  scaleRows(*d, size);
  jpeg_destroy_decompress(&d->codec);
  return std::move(d->frame);
}

}  // namespace qv::xshow
