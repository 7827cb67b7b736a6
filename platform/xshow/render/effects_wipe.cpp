// Rectangular reveals: the new picture is uncovered in place inside a
// rectangle that grows from an edge, a corner or the middle ("Reveal ...
// from", "Reveal out"), or outside a rectangle that shrinks ("Reveal in"),
// or in four corner rectangles closing on the middle ("Quarters").
//
// Params: a, b = anchor of the rectangle across x and y (see Anchor);
//         c = RectMode.
#include <algorithm>

#include "platform/xshow/render/effect_families.h"
#include "platform/xshow/render/effects_wipe.h"

namespace qv::xshow::fx {

namespace {

struct Interval {
  int lo, hi;
};

// The part [lo, hi) of a length n that an extent e anchored at `anchor` covers.
Interval anchored(int anchor, int n, int e) {
  switch (anchor) {
    case kStart: return {0, e};
    case kEnd: return {n - e, n};
    case kMiddle: return {(n - e) / 2, (n - e) / 2 + e};
    default: return {0, n};
  }
}

}  // namespace

void drawRectReveal(Job& job) {
  const int w = job.width(), h = job.height();
  const int mode = job.p.c;
  // "In" rectangles hold the old picture and shrink; the others hold the new one.
  const double grow = mode == kOutside ? 1.0 - job.t : job.t;
  const Interval ix = anchored(job.p.a, w, scaled(grow, w));
  const Interval iy = anchored(job.p.b, h, scaled(grow, h));
  for (int y = 0; y < h; ++y) {
    const bool inRows = y >= iy.lo && y < iy.hi;
    if (mode == kInside) {
      rowSpan(job, y, inRows ? ix.lo : 0, inRows ? ix.hi : 0);
    } else if (mode == kOutside) {
      const int xs[4] = {0, inRows ? ix.lo : w, inRows ? ix.hi : w, w};
      rowSpans(job, y, xs, 4);
    } else {  // kQuarters: corners grow toward the middle, half the extent each
      const int e = scaled(job.t, w), f = scaled(job.t, h);
      const bool side = y < f / 2 || y >= h - (f - f / 2);
      const int xs[4] = {0, side ? e / 2 : 0, side ? w - (e - e / 2) : w, w};
      rowSpans(job, y, xs, 4);
    }
  }
}

}  // namespace qv::xshow::fx
