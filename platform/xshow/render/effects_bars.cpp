// "Bars": the frame is cut into interleaved bands across the motion; each
// band is uncovered in place from its own edge. Even and odd bands may come
// from different edges and at different times:
//   "Bars in from X"          all from X, the odd bands lagging behind;
//   "Bars X then Y"           even bands from X first, then odd ones from Y;
//   "Bars from both sides", "from top and bottom"
//                             even and odd bands from opposite edges at once.
// Params: a = motion along x (0) or y (1); b, c = edge of the even and odd
// bands (0 start, 1 end); d = BarSchedule.
#include <algorithm>

#include "platform/xshow/render/damage_kit.h"
#include "platform/xshow/render/effect_families.h"
#include "platform/xshow/render/effects_bars.h"

namespace qv::xshow::fx {

namespace {

constexpr int kBands = 12;

// Progress of the even (odd = false) or odd bands at t.
double bandProgress(int schedule, bool odd, double t) {
  switch (schedule) {
    case kOddLags: return oddLags(odd, t);
    case kEvenFirst: return evenFirst(odd, t);
    default: return t;  // kTogether
  }
}

// The uncovered [lo, hi) of the even and odd bands at t, along the
// motion's length n.
void uncovered(const Params& p, int n, double t, int* lo, int* hi) {
  for (int odd = 0; odd < 2; ++odd) {
    const int e = scaled(bandProgress(p.d, odd, t), n);
    const bool fromEnd = (odd ? p.c : p.b) == 1;
    lo[odd] = fromEnd ? n - e : 0;
    hi[odd] = fromEnd ? n : e;
  }
}

// Where band k of kBands begins across a length n.
int bandStart(int k, int n) { return (k * n + kBands - 1) / kBands; }

}  // namespace

void drawBars(Job& job) {
  const int w = job.width(), h = job.height();
  const bool alongY = job.p.a == 1;
  const int n = alongY ? h : w;  // length of the motion
  int lo[2], hi[2];              // uncovered [lo, hi) of even and odd bands
  uncovered(job.p, n, job.t, lo, hi);
  int xs[2 * kBands];
  for (int y = 0; y < h; ++y) {
    if (!alongY) {
      const int odd = (y * kBands / h) & 1;
      rowSpan(job, y, lo[odd], hi[odd]);
      continue;
    }
    int count = 0;
    for (int k = 0; k < kBands; ++k) {
      const int odd = k & 1;
      if (y >= lo[odd] && y < hi[odd]) {
        xs[count++] = bandStart(k, w);
        xs[count++] = bandStart(k + 1, w);
      }
    }
    rowSpans(job, y, xs, count);
  }
}

// Each band changes between where it was uncovered to and where it is now.
void damageBars(DamageJob& job) {
  const bool alongY = job.p.a == 1;
  const int n = alongY ? job.h : job.w, across = alongY ? job.w : job.h;
  int lo[2][2], hi[2][2];  // of the frame before and this one
  uncovered(job.p, n, job.before, lo[0], hi[0]);
  uncovered(job.p, n, job.t, lo[1], hi[1]);
  for (int k = 0; k < kBands; ++k) {
    const int a = bandStart(k, across), b = bandStart(k + 1, across), odd = k & 1;
    Rect r[2];
    for (int f = 0; f < 2; ++f) r[f] = alongY ? Rect{a, lo[f][odd], b, hi[f][odd]} : Rect{lo[f][odd], a, hi[f][odd], b};
    addChange(job.out, r[0], r[1]);
  }
}

}  // namespace qv::xshow::fx
