// "Reveal diagonal from X": the new picture is uncovered in place behind a
// straight edge parallel to the diagonal that does not touch corner X,
// moving from X to the opposite corner.
// Params: a = corner along x (0 left, 1 right), b = along y (0 top, 1 bottom).
#include <cmath>
#include <vector>

#include "platform/xshow/render/damage_kit.h"
#include "platform/xshow/render/effect_families.h"

namespace qv::xshow::fx {

namespace {

// The span of the new picture in row y at t, as rowSpans takes it.
void diagonalSpan(const Params& p, int w, int h, double t, int y, int* xs) {
  const double v = (p.b == 1 ? h - y - 0.5 : y + 0.5) / h;
  // Pixel centres with x/w + v < 2t.
  const int l = int(std::ceil(w * (2.0 * t - v) - 0.5));
  xs[0] = p.a == 1 ? w - l : 0;
  xs[1] = p.a == 1 ? w : l;
}

}  // namespace

void drawDiagonal(Job& job) {
  int xs[2];
  for (int y = 0; y < job.height(); ++y) {
    diagonalSpan(job.p, job.width(), job.height(), job.t, y, xs);
    rowSpan(job, y, xs[0], xs[1]);
  }
}

// Each row changes between where the edge crossed it in the two frames.
void damageDiagonal(DamageJob& job) {
  SpanRects rects(job.out);
  std::vector<int> was, is;
  int xs[2];
  for (int y = 0; y < job.h; ++y) {
    diagonalSpan(job.p, job.w, job.h, job.before, y, xs);
    spansOf(xs, 2, job.w, was);
    diagonalSpan(job.p, job.w, job.h, job.t, y, xs);
    spansOf(xs, 2, job.w, is);
    rects.addChanged(y, y + 1, was, is);
  }
}

}  // namespace qv::xshow::fx
