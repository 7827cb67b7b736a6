// Round reveals: the new picture is uncovered in place inside a disc that
// grows from a corner ("Curved reveal from top left") or the centre
// ("Circular reveal from centre"), or outside a disc that shrinks to the
// centre ("Circular reveal to centre"). Each row's span comes from one
// square root per row.
// Params: a, b = centre along x and y (0 start, 1 middle, 2 end);
//         c = 0 new inside a growing disc, 1 new outside a shrinking one.
#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/xshow/render/damage_kit.h"
#include "platform/xshow/render/effect_families.h"

namespace qv::xshow::fx {

namespace {

struct Disc {
  double cx, cy, r;
  bool outside;  // the new picture outside it
};

Disc discAt(const Params& p, int w, int h, double t) {
  const double cx = p.a * w / 2.0, cy = p.b * h / 2.0;
  const double fx = std::max(cx, w - cx), fy = std::max(cy, h - cy);
  const double rmax = std::sqrt(fx * fx + fy * fy);
  const bool outside = p.c == 1;
  return {cx, cy, (outside ? 1.0 - t : t) * rmax, outside};
}

// The spans of the new picture in row y of a frame w wide, as rowSpans takes them.
int discSpans(const Disc& d, int y, int w, int* xs) {
  const double dy = y + 0.5 - d.cy;
  const double s = dy * dy < d.r * d.r ? std::sqrt(d.r * d.r - dy * dy) : -1.0;
  // Pixels whose centres lie inside the disc: x + 0.5 in (cx - s, cx + s).
  const int x0 = s < 0 ? 0 : int(std::ceil(d.cx - s - 0.5));
  const int x1 = s < 0 ? 0 : int(std::ceil(d.cx + s - 0.5));
  if (!d.outside) {
    xs[0] = x0;
    xs[1] = x1;
    return 2;
  }
  xs[0] = 0;
  xs[1] = std::clamp(x0, 0, w);
  xs[2] = std::clamp(x1, 0, w);
  xs[3] = w;
  return 4;
}

}  // namespace

void drawDisc(Job& job) {
  const int w = job.width(), h = job.height();
  const Disc disc = discAt(job.p, w, h, job.t);
  int xs[4];
  for (int y = 0; y < h; ++y) rowSpans(job, y, xs, discSpans(disc, y, w, xs));
}

// Each row changes between the disc's edges in the two frames.
void damageDisc(DamageJob& job) {
  const Disc before = discAt(job.p, job.w, job.h, job.before), after = discAt(job.p, job.w, job.h, job.t);
  SpanRects rects(job.out);
  std::vector<int> was, is;
  int xs[4];
  for (int y = 0; y < job.h; ++y) {
    spansOf(xs, discSpans(before, y, job.w, xs), job.w, was);
    spansOf(xs, discSpans(after, y, job.w, xs), job.w, is);
    rects.addChanged(y, y + 1, was, is);
  }
}

}  // namespace qv::xshow::fx
