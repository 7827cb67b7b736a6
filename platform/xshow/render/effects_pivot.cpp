// "Pivot from X": the new picture swings in about corner X, from a quarter
// turn away (outside the frame) to its place, over the old picture. Each
// row maps to a straight line through the source: the covered span comes
// from the row's end points and the pixels from 16.16 fixed-point steps.
// Params: a = pivot along x (0 left, 1 right), b = along y (0 top, 1 bottom).
#include <algorithm>
#include <cmath>
#include <numbers>

#if defined(__x86_64__) && defined(__GNUC__)
#include <immintrin.h>
#endif

#include "platform/xshow/render/damage_kit.h"
#include "platform/xshow/render/effect_families.h"

namespace qv::xshow::fx {

namespace {

// Range of x where lo <= a + b x < hi, intersected with [x0, x1).
void clip(double a, double b, double lo, double hi, double& x0, double& x1) {
  if (std::abs(b) < 1e-12) {
    if (a < lo || a >= hi) x1 = x0;
    return;
  }
  double p = (lo - a) / b, q = (hi - a) / b;
  if (p > q) std::swap(p, q);
  x0 = std::max(x0, p);
  x1 = std::min(x1, q);
}

// A straight line through the picture in 16.16 fixed point: its start, its
// step per pixel, and how far the same line lies a few rows further down
// (which is read soon and worth prefetching).
struct Walk {
  int32_t x, y, dx, dy;
  int32_t aheadX, aheadY;
};

// n pixels along the line.
void sampleLinePlain(uint32_t* __restrict d, const uint32_t* __restrict src, int stride, Walk walk,
                     int n) {
  int32_t x = walk.x, y = walk.y;
  for (int i = 0; i < n; ++i, x += walk.dx, y += walk.dy) d[i] = src[(y >> 16) * stride + (x >> 16)];
}

#if defined(__x86_64__) && defined(__GNUC__)
// Asks for the pixel at (x, y) in 16.16 fixed point. The address is only
// computed, never read, so it may lie outside the picture.
void prefetchPixel(const uint32_t* src, int stride, int32_t x, int32_t y) {
  const ptrdiff_t index = ptrdiff_t(y >> 16) * stride + (x >> 16);
  __builtin_prefetch(reinterpret_cast<const void*>(reinterpret_cast<uintptr_t>(src) +
                                                   uintptr_t(index) * sizeof(uint32_t)));
}

// The same eight pixels at a time with the AVX2 gather, which the compiler
// does not emit by itself for this loop. The picture is read on a slant, so
// the processor cannot guess what comes next: each step prefetches two
// pixels of the line a few rows down.
__attribute__((target("avx2"))) void sampleLineAvx2(uint32_t* __restrict d,
                                                    const uint32_t* __restrict src, int stride,
                                                    Walk walk, int n) {
  const __m256i lane = _mm256_setr_epi32(0, 1, 2, 3, 4, 5, 6, 7);
  __m256i vx = _mm256_add_epi32(_mm256_set1_epi32(walk.x),
                                _mm256_mullo_epi32(lane, _mm256_set1_epi32(walk.dx)));
  __m256i vy = _mm256_add_epi32(_mm256_set1_epi32(walk.y),
                                _mm256_mullo_epi32(lane, _mm256_set1_epi32(walk.dy)));
  const __m256i stepX = _mm256_set1_epi32(walk.dx * 8), stepY = _mm256_set1_epi32(walk.dy * 8);
  const __m256i rowLength = _mm256_set1_epi32(stride);
  int32_t aheadX = walk.x + walk.aheadX, aheadY = walk.y + walk.aheadY;
  int i = 0;
  for (; i + 8 <= n; i += 8) {
    prefetchPixel(src, stride, aheadX, aheadY);
    prefetchPixel(src, stride, aheadX + 4 * walk.dx, aheadY + 4 * walk.dy);
    aheadX += 8 * walk.dx;
    aheadY += 8 * walk.dy;
    const __m256i index = _mm256_add_epi32(
        _mm256_mullo_epi32(_mm256_srai_epi32(vy, 16), rowLength), _mm256_srai_epi32(vx, 16));
    const __m256i pixels = _mm256_i32gather_epi32(reinterpret_cast<const int*>(src), index, 4);
    _mm256_storeu_si256(reinterpret_cast<__m256i*>(d + i), pixels);
    vx = _mm256_add_epi32(vx, stepX);
    vy = _mm256_add_epi32(vy, stepY);
  }
  walk.x += i * walk.dx;
  walk.y += i * walk.dy;
  sampleLinePlain(d + i, src, stride, walk, n - i);
}

using SampleLine = void (*)(uint32_t*, const uint32_t*, int, Walk, int);
const SampleLine sampleLine = __builtin_cpu_supports("avx2") ? sampleLineAvx2 : sampleLinePlain;
#else
constexpr auto sampleLine = sampleLinePlain;
#endif

// Rows ahead whose pixels the sampling prefetches.
constexpr int kAheadRows = 4;

// The picture turned about its corner at t: what is left of the quarter
// turn, as cos and sin.
struct Turn {
  int w, h;
  bool flipX, flipY;
  double c, s;
};

Turn turnAt(const Params& p, int w, int h, double t) {
  const double theta = (1.0 - t) * std::numbers::pi / 2;
  return {w, h, p.a == 1, p.b == 1, std::cos(theta), std::sin(theta)};
}

// Row y of the turned picture: the columns [lo, hi) it covers, and the
// source position at column 0 and its step per column in 16.16 fixed point.
struct TurnedRow {
  int lo, hi;
  int64_t baseX, baseY, stepX, stepY;
};

TurnedRow turnedRow(const Turn& g, int y) {
  const int w = g.w, h = g.h;
  const double cy = g.flipY ? h - (y + 0.5) : y + 0.5;
  // Pivot-relative screen coordinates (cx, cy) map to picture coordinates
  // u = cx c + cy s, v = cy c - cx s; flips put the pivot in its corner.
  // Source position at pixel centre x + 0.5: sx = ax + bx x, sy = ay + by x.
  auto source = [&](double x, double& sx, double& sy) {
    const double cx = g.flipX ? w - (x + 0.5) : x + 0.5;
    const double u = cx * g.c + cy * g.s, v = cy * g.c - cx * g.s;
    sx = g.flipX ? w - u : u;
    sy = g.flipY ? h - v : v;
  };
  double ax, ay, sx1, sy1;
  source(0, ax, ay);
  source(1, sx1, sy1);
  const double bx = sx1 - ax, by = sy1 - ay;
  double x0 = 0, x1 = w;
  clip(ax, bx, 0, w, x0, x1);
  clip(ay, by, 0, h, x0, x1);
  TurnedRow row;
  row.lo = std::clamp(int(std::ceil(x0)), 0, w);
  row.hi = std::clamp(int(std::ceil(x1)), row.lo, w);
  row.stepX = std::llround(bx * 65536);
  row.stepY = std::llround(by * 65536);
  row.baseX = std::llround(ax * 65536);
  row.baseY = std::llround(ay * 65536);
  auto valid = [&](int x) {
    const int64_t px = (row.baseX + row.stepX * x) >> 16, py = (row.baseY + row.stepY * x) >> 16;
    return px >= 0 && px < w && py >= 0 && py < h;
  };
  while (row.lo < row.hi && !valid(row.lo)) ++row.lo;
  while (row.hi > row.lo && !valid(row.hi - 1)) --row.hi;
  return row;
}

}  // namespace

void drawPivot(Job& job) {
  const int w = job.width(), h = job.height();
  const Turn turn = turnAt(job.p, w, h, job.t);
  // One row down moves the source position by (+-s, c).
  const int32_t aheadX = int32_t(std::llround(kAheadRows * (turn.flipX != turn.flipY ? -turn.s : turn.s) * 65536));
  const int32_t aheadY = int32_t(std::llround(kAheadRows * turn.c * 65536));
  for (int y = 0; y < h; ++y) {
    const TurnedRow row = turnedRow(turn, y);
    copySpan(job.from, job.out, y, 0, row.lo);
    copySpan(job.from, job.out, y, row.hi, w);
    // Inside [lo, hi) every position is in the picture, so it fits 32 bits.
    const Walk walk{int32_t(row.baseX + row.stepX * row.lo), int32_t(row.baseY + row.stepY * row.lo),
                    int32_t(row.stepX), int32_t(row.stepY), aheadX, aheadY};
    sampleLine(job.out.row(y) + row.lo, job.to.data(), w, walk, row.hi - row.lo);
  }
}

// Where the picture lies in either frame it is drawn anew, turned.
void damagePivot(DamageJob& job) {
  const Turn before = turnAt(job.p, job.w, job.h, job.before), after = turnAt(job.p, job.w, job.h, job.t);
  SpanRects rects(job.out);
  for (int y = 0; y < job.h; ++y) {
    const TurnedRow a = turnedRow(before, y), b = turnedRow(after, y);
    if (a.lo == a.hi) {
      rects.add(y, y + 1, b.lo, b.hi);
    } else if (b.lo == b.hi) {
      rects.add(y, y + 1, a.lo, a.hi);
    } else {
      rects.add(y, y + 1, std::min(a.lo, b.lo), std::max(a.hi, b.hi));
    }
  }
}

}  // namespace qv::xshow::fx
