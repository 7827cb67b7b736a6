// "Criss Cross": the frame is cut into horizontal bands that are uncovered
// along x and vertical bands uncovered along y, at once; where they cross
// they weave, and together they cover the frame. Each family has its even
// and odd bands, each from its own edge or from both edges at once, the
// odd bands starting late ("reveal from"), or, in the "bounce" kind, the
// even bands going out first and the odd ones coming back from the far edge.
// Params: a = horizontal bands, b = vertical bands: BandSides of the even
// bands | (BandSides of the odd bands) << 2; c = CrossSchedule.
#include <algorithm>
#include <vector>

#include "platform/xshow/render/damage_kit.h"
#include "platform/xshow/render/effect_families.h"
#include "platform/xshow/render/effects_crisscross.h"

namespace qv::xshow::fx {

namespace {

constexpr int kCrossBands = 10;

// "Reveal from": the even bands lead and the odd ones start late, so the
// weave stays open long enough to be seen.
double crossProgress(int schedule, bool odd, double t) {
  if (schedule == kBounce || odd) return evenFirst(odd, t);
  return std::min(1.0, 1.25 * t);
}

// The part of a length n a band coming from `sides` covers at progress u.
int bandSpans(int sides, int n, double u, int* xs) {
  const int e = scaled(u, n);
  switch (sides) {
    case kFromEnd: xs[0] = n - e; xs[1] = n; return 2;
    case kFromBoth:
      xs[0] = 0; xs[1] = e - e / 2; xs[2] = n - e / 2; xs[3] = n;
      return 4;
    default: xs[0] = 0; xs[1] = e; return 2;
  }
}

// Where the bands are uncovered at t: along x for the even and odd
// horizontal bands, along y for the even and odd vertical ones.
struct Cross {
  int hx[2][4], vy[2][4], hn[2], vn[2];
};

Cross crossAt(const Params& p, int w, int h, double t) {
  Cross c;
  for (int odd = 0; odd < 2; ++odd) {
    const double u = crossProgress(p.c, odd, t);
    c.hn[odd] = bandSpans((p.a >> (2 * odd)) & 3, w, u, c.hx[odd]);
    c.vn[odd] = bandSpans((p.b >> (2 * odd)) & 3, h, u, c.vy[odd]);
  }
  return c;
}

// Where band k of kCrossBands begins across a length n.
int bandStart(int k, int n) { return (k * n + kCrossBands - 1) / kCrossBands; }

}  // namespace

void drawCrissCross(Job& job) {
  const int w = job.width(), h = job.height();
  const Cross c = crossAt(job.p, w, h, job.t);
  int xs[4 + 2 * kCrossBands];
  for (int y = 0; y < h; ++y) {
    const int hodd = (y * kCrossBands / h) & 1;
    int count = 0;
    for (int i = 0; i < c.hn[hodd]; ++i) xs[count++] = c.hx[hodd][i];
    for (int k = 0; k < kCrossBands; ++k) {
      const int* s = c.vy[k & 1];
      bool covered = false;
      for (int i = 0; i < c.vn[k & 1]; i += 2) covered |= y >= s[i] && y < s[i + 1];
      if (covered) {
        xs[count++] = bandStart(k, w);
        xs[count++] = bandStart(k + 1, w);
      }
    }
    rowUnion(job, y, xs, count);
  }
}

// The new picture shows where either family of bands has reached: the
// horizontal bands change along their rows, the vertical ones down their
// columns.
void damageCrissCross(DamageJob& job) {
  const int w = job.w, h = job.h;
  const Cross before = crossAt(job.p, w, h, job.before), after = crossAt(job.p, w, h, job.t);
  std::vector<int> was, is;
  {
    SpanRects rows(job.out);
    for (int y = 0; y < h; ++y) {
      const int odd = (y * kCrossBands / h) & 1;
      spansOf(before.hx[odd], before.hn[odd], w, was);
      spansOf(after.hx[odd], after.hn[odd], w, is);
      rows.addChanged(y, y + 1, was, is);
    }
  }
  SpanRects columns(job.out, true);
  for (int k = 0; k < kCrossBands; ++k) {
    const int odd = k & 1;
    spansOf(before.vy[odd], before.vn[odd], h, was);
    spansOf(after.vy[odd], after.vn[odd], h, is);
    columns.addChanged(bandStart(k, w), bandStart(k + 1, w), was, is);
  }
}

}  // namespace qv::xshow::fx
