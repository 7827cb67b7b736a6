// Effects that grow the new picture strip by strip.
//   "Unroll from X": the new picture is uncovered from edge X behind a roll,
//   a band at the moving edge that shows the next part of the picture
//   squeezed, as a sheet still rolled up.
//   "Build up from X": the picture is cut into vertical strips placed one
//   after another starting at edge X; each strip rises from the bottom,
//   squeezed, to its full height.
// Params (both): a = axis of motion (0 along x, 1 along y), b = 0 from the
// start edge (left/top), 1 from the end edge (right/bottom).
#include <algorithm>
#include <vector>

#include "platform/xshow/render/effect_families.h"

namespace qv::xshow::fx {

namespace {

constexpr int kRollFraction = 8;   // roll width: 1/8 of the length
constexpr int kStrips = 10;        // build-up strips
constexpr double kStripTime = 3;  // strip duration, in strip start intervals

int rollLength(int n) { return std::max(1, n / kRollFraction); }

// The length uncovered from the edge at t, along n with a roll r long.
int unrolled(double t, int n, int r) { return int(t * (n + r)) - r; }

// Columns [x0, x1) of build-up strip k, strips counted from their edge.
void stripColumns(int k, int w, bool fromEnd, int& x0, int& x1) {
  const int lo = k * w / kStrips, hi = (k + 1) * w / kStrips;
  x0 = fromEnd ? w - hi : lo;
  x1 = fromEnd ? w - lo : hi;
}

// The built height of strip k at t.
int stripHeight(int k, double t, int h) {
  return scaled(std::clamp((t * (kStrips - 1 + kStripTime) - k) / kStripTime, 0.0, 1.0), h);
}

}  // namespace

void drawUnroll(Job& job) {
  const bool alongY = job.p.a == 1, fromEnd = job.p.b == 1;
  const int w = job.width(), h = job.height(), n = alongY ? h : w;
  const int r = rollLength(n);
  const int p = unrolled(job.t, n, r);
  // Mirror positions for the end edge: [lo, hi) measured from the start.
  auto place = [&](int lo, int hi, int& a, int& b) {
    a = fromEnd ? n - hi : lo;
    b = fromEnd ? n - lo : hi;
  };
  int u0, u1, d0, d1, s0, s1;
  place(0, p, u0, u1);                                          // uncovered
  place(p, p + r, d0, d1);                                      // the roll
  place(std::clamp(p, 0, n), std::clamp(p + 2 * r, 0, n), s0, s1);  // what it shows
  // The roll, drawn in the same pass over the rows as the rest.
  const Blit roll = alongY ? Blit{&job.to, 0, s0, w, s1, 0, d0, w, d1}
                           : Blit{&job.to, s0, 0, s1, h, d0, 0, d1, h};
  const ScaledPiece piece(roll, job.out);  // draws nothing once the roll is gone
  for (int y = 0; y < h; ++y) {
    if (alongY) {
      const bool uncovered = y >= u0 && y < u1;
      copySpan(uncovered ? job.to : job.from, job.out, y, 0, w);
    } else {
      rowSpan(job, y, u0, u1);
    }
    if (piece.covers(y)) piece.drawRow(job.out, y);
  }
}

void drawBuildUp(Job& job) {
  const bool fromEnd = job.p.b == 1;
  const int w = job.width(), h = job.height();
  int xs[2 * kStrips];  // strip edges in drawing order
  int heights[kStrips];  // built height of each strip
  for (int k = 0; k < kStrips; ++k) {
    stripColumns(k, w, fromEnd, xs[2 * k], xs[2 * k + 1]);
    heights[k] = stripHeight(k, job.t, h);
  }
  // The rising parts, drawn in the same pass over the rows as the rest.
  std::vector<ScaledPiece> rising;
  for (int k = 0; k < kStrips; ++k) {
    if (heights[k] > 0 && heights[k] < h) {
      rising.emplace_back(Blit{&job.to, xs[2 * k], 0, xs[2 * k + 1], h, xs[2 * k], h - heights[k],
                               xs[2 * k + 1], h},
                          job.out);
    }
  }
  for (int y = 0; y < h; ++y) {
    for (int k = 0; k < kStrips; ++k) {
      // Built strips show `to`, the rest of a strip `from` above its rising part.
      const bool done = heights[k] == h, above = y < h - heights[k];
      if (done || above) copySpan(done ? job.to : job.from, job.out, y, xs[2 * k], xs[2 * k + 1]);
    }
    for (const ScaledPiece& piece : rising) {
      if (piece.covers(y)) piece.drawRow(job.out, y);
    }
  }
}

// From where the part uncovered at `before` ends to where the roll ends at t.
void damageUnroll(DamageJob& job) {
  const bool alongY = job.p.a == 1, fromEnd = job.p.b == 1;
  const int n = alongY ? job.h : job.w, r = rollLength(n);
  const int lo = unrolled(job.before, n, r), hi = unrolled(job.t, n, r) + r;
  const int a = fromEnd ? n - hi : lo, b = fromEnd ? n - lo : hi;
  job.out.add(alongY ? Rect{0, a, job.w, b} : Rect{a, 0, b, job.h});
}

// A strip whose height changed is drawn anew from its rising top down.
void damageBuildUp(DamageJob& job) {
  for (int k = 0; k < kStrips; ++k) {
    const int before = stripHeight(k, job.before, job.h), after = stripHeight(k, job.t, job.h);
    if (before == after) continue;
    int x0, x1;
    stripColumns(k, job.w, job.p.b == 1, x0, x1);
    job.out.add({x0, job.h - std::max(before, after), x1, job.h});
  }
}

}  // namespace qv::xshow::fx
