// Sliding effects: "Slide in from X" moves the whole new picture, unscaled,
// in from edge or corner X over the old picture, which stays. "Slide in from
// top / bottom" and "Quarters Slide in to middle" cut the new picture in
// halves (quarters) that slide in from their own edges (corners) and meet in
// the middle.
// Params: a, b = where the picture comes from along x and y (SlideFrom).
#include "platform/xshow/render/effect_families.h"
#include "platform/xshow/render/effects_slide.h"
#include "platform/xshow/render/pieces.h"

namespace qv::xshow::fx {

namespace {

// The new picture along one axis of length n, progress t.
AxisLayout slideLayout(int from, int n, double t) {
  AxisLayout l;
  const int e = scaled(t, n);
  switch (from) {
    case kSlideFromStart: l.add(0, e, n - e, n); break;
    case kSlideFromEnd: l.add(n - e, n, 0, e); break;
    case kSlideHalves: {
      const int h1 = n / 2, e1 = scaled(t, h1), e2 = scaled(t, n - h1);
      l.add(0, e1, h1 - e1, h1);
      l.add(n - e2, n, h1, h1 + e2);
      break;
    }
    default: l.add(0, n, 0, n); break;
  }
  return l;
}

}  // namespace

void drawSlide(Job& job) {
  const AxisLayout xs = slideLayout(job.p.a, job.width(), job.t);
  const AxisLayout ys = slideLayout(job.p.b, job.height(), job.t);
  Pieces pieces;
  addPieces(pieces, job.to, xs, ys, job.out);
  drawPiecesOverOld(job, xs, ys, pieces);
}

// The new picture moves within the area it covers in either frame.
void damageSlide(DamageJob& job) {
  addPlaces(job.out, slideLayout(job.p.a, job.w, job.before), slideLayout(job.p.b, job.h, job.before),
            slideLayout(job.p.a, job.w, job.t), slideLayout(job.p.b, job.h, job.t));
}

}  // namespace qv::xshow::fx
