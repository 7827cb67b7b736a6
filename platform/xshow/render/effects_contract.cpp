// "Appear and Contract to X": the new picture appears at once, enlarged
// about point X (a corner or the middle), and contracts to its own place;
// the content at X stays still while the rest closes in on it.
// Params: a, b = the point X along x and y: 0 start, 1 middle, 2 end.
#include <algorithm>

#include "platform/xshow/render/effect_families.h"

namespace qv::xshow::fx {

namespace {

// The enlarged picture starts this many times its own size.
constexpr double kStartScale = 2.5;

// Destination [lo, hi) of a length n enlarged to m about anchor 0/1/2.
void enlarged(int anchor, int n, int m, int& lo, int& hi) {
  lo = anchor == 0 ? 0 : anchor == 2 ? n - m : (n - m) / 2;
  hi = lo + m;
}

}  // namespace

void drawAppearContract(Job& job) {
  const int w = job.width(), h = job.height();
  const double s = 1.0 + (kStartScale - 1.0) * (1.0 - job.t);
  int x0, x1, y0, y1;
  enlarged(job.p.a, w, std::max(w, int(w * s + 0.5)), x0, x1);
  enlarged(job.p.b, h, std::max(h, int(h * s + 0.5)), y0, y1);
  drawScaledWhole(job.to, job.out, x0, y0, x1, y1);
}

}  // namespace qv::xshow::fx
