// Swap: the new frame at once, whatever the progress.
#include "platform/xshow/render/effect_families.h"

namespace qv::xshow::fx {

void drawSwap(Job& job) { copyRows(job.to, job.out, 0, job.height()); }

// Only the frame at the start differs from the others.
void damageSwap(DamageJob& job) {
  if (job.before <= 0.0) job.out.addWhole();
}

}  // namespace qv::xshow::fx
