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

// n pixels along a straight line through src, which starts at (x, y) and
// steps (dx, dy) per pixel, all in 16.16 fixed point.
void sampleLinePlain(uint32_t* __restrict d, const uint32_t* __restrict src, int stride, int32_t x,
                     int32_t y, int32_t dx, int32_t dy, int n) {
  for (int i = 0; i < n; ++i, x += dx, y += dy) d[i] = src[(y >> 16) * stride + (x >> 16)];
}

#if defined(__x86_64__) && defined(__GNUC__)
// The same eight pixels at a time with the AVX2 gather, which the compiler
// does not emit by itself for this loop.
__attribute__((target("avx2"))) void sampleLineAvx2(uint32_t* __restrict d,
                                                    const uint32_t* __restrict src, int stride,
                                                    int32_t x, int32_t y, int32_t dx, int32_t dy,
                                                    int n) {
  const __m256i lane = _mm256_setr_epi32(0, 1, 2, 3, 4, 5, 6, 7);
  __m256i vx = _mm256_add_epi32(_mm256_set1_epi32(x), _mm256_mullo_epi32(lane, _mm256_set1_epi32(dx)));
  __m256i vy = _mm256_add_epi32(_mm256_set1_epi32(y), _mm256_mullo_epi32(lane, _mm256_set1_epi32(dy)));
  const __m256i stepX = _mm256_set1_epi32(dx * 8), stepY = _mm256_set1_epi32(dy * 8);
  const __m256i rowLength = _mm256_set1_epi32(stride);
  int i = 0;
  for (; i + 8 <= n; i += 8) {
    const __m256i index = _mm256_add_epi32(
        _mm256_mullo_epi32(_mm256_srai_epi32(vy, 16), rowLength), _mm256_srai_epi32(vx, 16));
    const __m256i pixels = _mm256_i32gather_epi32(reinterpret_cast<const int*>(src), index, 4);
    _mm256_storeu_si256(reinterpret_cast<__m256i*>(d + i), pixels);
    vx = _mm256_add_epi32(vx, stepX);
    vy = _mm256_add_epi32(vy, stepY);
  }
  sampleLinePlain(d + i, src, stride, x + i * dx, y + i * dy, dx, dy, n - i);
}

using SampleLine = void (*)(uint32_t*, const uint32_t*, int, int32_t, int32_t, int32_t, int32_t, int);
const SampleLine sampleLine = __builtin_cpu_supports("avx2") ? sampleLineAvx2 : sampleLinePlain;
#else
constexpr auto sampleLine = sampleLinePlain;
#endif

}  // namespace

void drawPivot(Job& job) {
  const int w = job.width(), h = job.height();
  const bool flipX = job.p.a == 1, flipY = job.p.b == 1;
  const double theta = (1.0 - job.t) * std::numbers::pi / 2;
  const double c = std::cos(theta), s = std::sin(theta);
  // Pivot-relative screen coordinates (cx, cy) map to picture coordinates
  // u = cx c + cy s, v = cy c - cx s; flips put the pivot in its corner.
  for (int y = 0; y < h; ++y) {
    const double cy = flipY ? h - (y + 0.5) : y + 0.5;
    // Source position at pixel centre x + 0.5: sx = ax + bx x, sy = ay + by x.
    auto source = [&](double x, double& sx, double& sy) {
      const double cx = flipX ? w - (x + 0.5) : x + 0.5;
      const double u = cx * c + cy * s, v = cy * c - cx * s;
      sx = flipX ? w - u : u;
      sy = flipY ? h - v : v;
    };
    double ax, ay, sx1, sy1;
    source(0, ax, ay);
    source(1, sx1, sy1);
    const double bx = sx1 - ax, by = sy1 - ay;
    double x0 = 0, x1 = w;
    clip(ax, bx, 0, w, x0, x1);
    clip(ay, by, 0, h, x0, x1);
    int lo = std::clamp(int(std::ceil(x0)), 0, w), hi = std::clamp(int(std::ceil(x1)), lo, w);
    const int64_t stepX = std::llround(bx * 65536), stepY = std::llround(by * 65536);
    const int64_t baseX = std::llround(ax * 65536), baseY = std::llround(ay * 65536);
    auto valid = [&](int x) {
      const int64_t px = (baseX + stepX * x) >> 16, py = (baseY + stepY * x) >> 16;
      return px >= 0 && px < w && py >= 0 && py < h;
    };
    while (lo < hi && !valid(lo)) ++lo;
    while (hi > lo && !valid(hi - 1)) --hi;
    copySpan(job.from, job.out, y, 0, lo);
    copySpan(job.from, job.out, y, hi, w);
    // Inside [lo, hi) every position is in the picture, so it fits 32 bits.
    sampleLine(job.out.row(y) + lo, job.to.pixels.data(), w, int32_t(baseX + stepX * lo),
               int32_t(baseY + stepY * lo), int32_t(stepX), int32_t(stepY), hi - lo);
  }
}

}  // namespace qv::xshow::fx
