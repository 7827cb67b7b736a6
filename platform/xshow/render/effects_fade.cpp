// "Fade": the old picture blends into the new one, channel by channel in
// 16-bit integer arithmetic that the compiler vectorises.
#include "platform/xshow/render/effect_families.h"

namespace qv::xshow::fx {

void drawFade(Job& job) {
  const auto k = uint16_t(job.t * 256.0 + 0.5);  // weight of the new picture, of 256
  blendBytes(reinterpret_cast<uint8_t*>(job.out.data()),
             reinterpret_cast<const uint8_t*>(job.from.data()),
             reinterpret_cast<const uint8_t*>(job.to.data()),
             job.out.size() * sizeof(uint32_t), k);
}

}  // namespace qv::xshow::fx
