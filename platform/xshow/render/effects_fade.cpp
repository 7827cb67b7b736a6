// "Fade": the old picture blends into the new one, channel by channel in
// 16-bit integer arithmetic that the compiler vectorises.
#include "platform/xshow/render/effect_families.h"

namespace qv::xshow::fx {

namespace {

// d = (a (256 - k) + b k) / 256 per byte; alpha stays 0xFF as 255 blends to 255.
QV_PIXEL_KERNEL void blendBytes(uint8_t* __restrict d, const uint8_t* __restrict a, const uint8_t* __restrict b,
                size_t n, uint16_t k) {
  const uint16_t j = uint16_t(256 - k);
  for (size_t i = 0; i < n; ++i) d[i] = uint8_t((uint16_t(a[i] * j) + uint16_t(b[i] * k)) >> 8);
}

}  // namespace

void drawFade(Job& job) {
  const auto k = uint16_t(job.t * 256.0 + 0.5);  // weight of the new picture, of 256
  blendBytes(reinterpret_cast<uint8_t*>(job.out.data()),
             reinterpret_cast<const uint8_t*>(job.from.data()),
             reinterpret_cast<const uint8_t*>(job.to.data()),
             job.out.size() * sizeof(uint32_t), k);
}

}  // namespace qv::xshow::fx
