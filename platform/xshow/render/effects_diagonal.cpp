// "Reveal diagonal from X": the new picture is uncovered in place behind a
// straight edge parallel to the diagonal that does not touch corner X,
// moving from X to the opposite corner.
// Params: a = corner along x (0 left, 1 right), b = along y (0 top, 1 bottom).
#include <cmath>

#include "platform/xshow/render/effect_families.h"

namespace qv::xshow::fx {

void drawDiagonal(Job& job) {
  const int w = job.width(), h = job.height();
  for (int y = 0; y < h; ++y) {
    const double v = (job.p.b == 1 ? h - y - 0.5 : y + 0.5) / h;
    // Pixel centres with x/w + v < 2t.
    const int l = int(std::ceil(w * (2.0 * job.t - v) - 0.5));
    if (job.p.a == 1) {
      rowSpan(job, y, w - l, w);
    } else {
      rowSpan(job, y, 0, l);
    }
  }
}

}  // namespace qv::xshow::fx
