// Swap: the new frame at once, whatever the progress.
#include "platform/xshow/render/effect_families.h"

namespace qv::xshow::fx {

void drawSwap(Job& job) { copyRows(job.to, job.out, 0, job.height()); }

}  // namespace qv::xshow::fx
