// Round reveals: the new picture is uncovered in place inside a disc that
// grows from a corner ("Curved reveal from top left") or the centre
// ("Circular reveal from centre"), or outside a disc that shrinks to the
// centre ("Circular reveal to centre"). Each row's span comes from one
// square root per row.
// Params: a, b = centre along x and y (0 start, 1 middle, 2 end);
//         c = 0 new inside a growing disc, 1 new outside a shrinking one.
#include <algorithm>
#include <cmath>

#include "platform/xshow/render/effect_families.h"

namespace qv::xshow::fx {

void drawDisc(Job& job) {
  const int w = job.width(), h = job.height();
  const double cx = job.p.a * w / 2.0, cy = job.p.b * h / 2.0;
  const double fx = std::max(cx, w - cx), fy = std::max(cy, h - cy);
  const double rmax = std::sqrt(fx * fx + fy * fy);
  const bool outside = job.p.c == 1;
  const double r = (outside ? 1.0 - job.t : job.t) * rmax;
  for (int y = 0; y < h; ++y) {
    const double dy = y + 0.5 - cy;
    const double s = dy * dy < r * r ? std::sqrt(r * r - dy * dy) : -1.0;
    // Pixels whose centres lie inside the disc: x + 0.5 in (cx - s, cx + s).
    const int x0 = s < 0 ? 0 : int(std::ceil(cx - s - 0.5));
    const int x1 = s < 0 ? 0 : int(std::ceil(cx + s - 0.5));
    if (outside) {
      const int xs[4] = {0, std::clamp(x0, 0, w), std::clamp(x1, 0, w), w};
      rowSpans(job, y, xs, 4);
    } else {
      rowSpan(job, y, x0, x1);
    }
  }
}

}  // namespace qv::xshow::fx
