// "Criss Cross": the frame is cut into horizontal bands that are uncovered
// along x and vertical bands uncovered along y, at once; where they cross
// they weave, and together they cover the frame. Each family has its even
// and odd bands, each from its own edge or from both edges at once, the
// odd bands starting late ("reveal from"), or, in the "bounce" kind, the
// even bands going out first and the odd ones coming back from the far edge.
// Params: a = horizontal bands, b = vertical bands: BandSides of the even
// bands | (BandSides of the odd bands) << 2; c = CrossSchedule.
#include <algorithm>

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

}  // namespace

void drawCrissCross(Job& job) {
  const int w = job.width(), h = job.height();
  int hx[2][4], vy[2][4], hn[2], vn[2];  // covered parts of even and odd bands
  for (int odd = 0; odd < 2; ++odd) {
    const double u = crossProgress(job.p.c, odd, job.t);
    hn[odd] = bandSpans((job.p.a >> (2 * odd)) & 3, w, u, hx[odd]);
    vn[odd] = bandSpans((job.p.b >> (2 * odd)) & 3, h, u, vy[odd]);
  }
  int xs[4 + 2 * kCrossBands];
  for (int y = 0; y < h; ++y) {
    const int hodd = (y * kCrossBands / h) & 1;
    int count = 0;
    for (int i = 0; i < hn[hodd]; ++i) xs[count++] = hx[hodd][i];
    for (int k = 0; k < kCrossBands; ++k) {
      const int* s = vy[k & 1];
      bool covered = false;
      for (int i = 0; i < vn[k & 1]; i += 2) covered |= y >= s[i] && y < s[i + 1];
      if (covered) {
        xs[count++] = (k * w + kCrossBands - 1) / kCrossBands;
        xs[count++] = ((k + 1) * w + kCrossBands - 1) / kCrossBands;
      }
    }
    rowUnion(job, y, xs, count);
  }
}

}  // namespace qv::xshow::fx
