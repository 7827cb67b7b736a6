// One row at a time: converted into a row of 32-bit pixels, then copied
// into the frame (whole or cut out) or handed to the down-scaler.
#include "platform/xshow/widget/codec_pixels.h"

#include <QRect>
#include <algorithm>
#include <vector>

#include "platform/xshow/render/scale_down.h"

namespace qv::xshow {
namespace {

// Rows converted between two looks at the cancelled flag.
constexpr int kRowsBetweenChecks = 64;

// A colour channel over black: times its alpha, unless it already is.
inline uint32_t overBlack(uint32_t c, uint32_t a, bool premultiplied) {
  return premultiplied ? std::min(c, a) : (c * a + 127) / 255;
}

// Pixels [x, x + count) of source row y as 0xFFRRGGBB into `out`.
void convertRow(const CodecPixels& p, int y, int x, int count, uint32_t* out) {
  const uint8_t* in = p.data + size_t(y) * p.stride + size_t(x) * size_t(p.channels);
  if (p.channels == 3) {
    for (int i = 0; i < count; ++i, in += 3) out[i] = 0xFF000000u | uint32_t(in[0]) << 16 | uint32_t(in[1]) << 8 | in[2];
    return;
  }
  for (int i = 0; i < count; ++i, in += 4) {
    const uint32_t a = in[3];
    out[i] = 0xFF000000u | overBlack(in[0], a, p.premultiplied) << 16 | overBlack(in[1], a, p.premultiplied) << 8 |
             overBlack(in[2], a, p.premultiplied);
  }
}

bool calledOff(const std::atomic<bool>* cancelled, int y) {
  return y % kRowsBetweenChecks == 0 && cancelled && cancelled->load(std::memory_order_relaxed);
}

}  // namespace

Image FrameFromCodecPixels(const CodecPixels& p, const Reduction& reduction, const std::atomic<bool>* cancelled) {
  if (!reduction.scaled.isEmpty()) {
    Image frame(reduction.scaled.width(), reduction.scaled.height());
    DownScaler scaler(p.width, p.height, frame);
    std::vector<uint32_t> row(size_t(p.width));
    for (int y = 0; y < p.height; ++y) {
      if (calledOff(cancelled, y)) return {};
      convertRow(p, y, 0, p.width, row.data());
      scaler.addRow(row.data());
    }
    return frame;
  }
  const QRect part = reduction.clip.isEmpty() ? QRect(0, 0, p.width, p.height) : reduction.clip;
  Image frame(part.width(), part.height());
  for (int y = 0; y < part.height(); ++y) {
    if (calledOff(cancelled, y)) return {};
    convertRow(p, part.top() + y, part.left(), part.width(), frame.row(y));
  }
  return frame;
}

}  // namespace qv::xshow
