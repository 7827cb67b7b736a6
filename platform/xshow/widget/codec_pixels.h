// The frame made from what a codec decoded at the picture's own size, 8
// bits a channel, red, green, blue (and alpha) side by side: turned into
// the renderer's 32-bit pixels a row at a time, transparent pixels laid
// over black, and reduced as planned on the way (the visible part cut out,
// or scaled down by halvings and area), so no second picture-sized copy is
// made. The HEIF and JPEG XL decoders share it.
#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>

#include "platform/xshow/render/renderer.h"
#include "platform/xshow/widget/reduction_plan.h"

namespace qv::xshow {

struct CodecPixels {
  const uint8_t* data = nullptr;
  int width = 0;
  int height = 0;
  size_t stride = 0;          // bytes from one row to the next
  int channels = 3;           // 3: RGB, 4: RGBA
  bool premultiplied = false;  // colours already multiplied by their alpha
};

// The frame of `pixels` reduced by `reduction`; an empty frame when the
// decode is called off on the way.
Image FrameFromCodecPixels(const CodecPixels& pixels, const Reduction& reduction,
                           const std::atomic<bool>* cancelled);

}  // namespace qv::xshow
