// "Fade": the old picture blends into the new one, in integer arithmetic
// (two channels per multiply) that the compiler vectorises.
#include "platform/xshow/render/effect_families.h"

namespace qv::xshow::fx {

void drawFade(Job& job) {
  const uint32_t k = uint32_t(job.t * 256.0 + 0.5);  // weight of the new picture, of 256
  const uint32_t j = 256 - k;
  const size_t n = job.out.pixels.size();
  const uint32_t* __restrict a = job.from.pixels.data();
  const uint32_t* __restrict b = job.to.pixels.data();
  uint32_t* __restrict d = job.out.pixels.data();
  for (size_t i = 0; i < n; ++i) {
    const uint32_t rb = ((a[i] & 0xFF00FFu) * j + (b[i] & 0xFF00FFu) * k) >> 8;
    const uint32_t ag = ((a[i] >> 8) & 0xFF00FFu) * j + ((b[i] >> 8) & 0xFF00FFu) * k;
    d[i] = (rb & 0xFF00FFu) | (ag & 0xFF00FF00u);
  }
}

}  // namespace qv::xshow::fx
