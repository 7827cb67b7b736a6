// Rectangular reveals: the new picture is uncovered in place inside a
// rectangle that grows from an edge, a corner or the middle ("Reveal ...
// from", "Reveal out"), or outside a rectangle that shrinks ("Reveal in"),
// or in four corner rectangles closing on the middle ("Quarters").
//
// Params: a, b = anchor of the rectangle across x and y (see Anchor);
//         c = RectMode.
#include <algorithm>

#include "platform/xshow/render/damage_kit.h"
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

// The rectangle that shows the new picture at t (kInside) or the old one
// (kOutside).
Rect revealRect(const Params& p, int w, int h, double t) {
  const double grow = p.c == kOutside ? 1.0 - t : t;
  const Interval ix = anchored(p.a, w, scaled(grow, w));
  const Interval iy = anchored(p.b, h, scaled(grow, h));
  return {ix.lo, iy.lo, ix.hi, iy.hi};
}

// The four corners that show the new picture at t (kQuarters), each half
// the extent: top left, top right, bottom left, bottom right.
void quarterRects(int w, int h, double t, Rect* corners) {
  const int e = scaled(t, w), f = scaled(t, h);
  const int left = e / 2, right = w - (e - e / 2), top = f / 2, bottom = h - (f - f / 2);
  corners[0] = {0, 0, left, top};
  corners[1] = {right, 0, w, top};
  corners[2] = {0, bottom, left, h};
  corners[3] = {right, bottom, w, h};
}

}  // namespace

void drawRectReveal(Job& job) {
  const int w = job.width(), h = job.height();
  const int mode = job.p.c;
  Rect r[4];
  if (mode == kQuarters) {
    quarterRects(w, h, job.t, r);
  } else {
    r[0] = revealRect(job.p, w, h, job.t);
  }
  for (int y = 0; y < h; ++y) {
    const bool inRows = y >= r[0].y0 && y < r[0].y1;
    if (mode == kInside) {
      rowSpan(job, y, inRows ? r[0].x0 : 0, inRows ? r[0].x1 : 0);
    } else if (mode == kOutside) {
      const int xs[4] = {0, inRows ? r[0].x0 : w, inRows ? r[0].x1 : w, w};
      rowSpans(job, y, xs, 4);
    } else {  // kQuarters: corners grow toward the middle
      const bool side = inRows || y >= r[2].y0;
      const int xs[4] = {0, side ? r[0].x1 : 0, side ? r[1].x0 : w, w};
      rowSpans(job, y, xs, 4);
    }
  }
}

void damageRectReveal(DamageJob& job) {
  if (job.p.c != kQuarters) {
    addChange(job.out, revealRect(job.p, job.w, job.h, job.before), revealRect(job.p, job.w, job.h, job.t));
    return;
  }
  Rect before[4], after[4];
  quarterRects(job.w, job.h, job.before, before);
  quarterRects(job.w, job.h, job.t, after);
  for (int i = 0; i < 4; ++i) addChange(job.out, before[i], after[i]);
}

}  // namespace qv::xshow::fx
