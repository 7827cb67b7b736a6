// Pan and zoom: the drift paths and the bilinear resampler that draws a view.
#include "platform/xshow/render/pan_zoom.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

#include "platform/xshow/render/effect_kit.h"
#include "platform/xshow/render/random.h"

#if defined(__x86_64__)
#include <immintrin.h>
#endif

namespace qv::xshow {
namespace {

// The view's size against the largest the picture holds, at the two ends
// of a drift: zoomed out to 1/1.01, in to 1/1.07, so the pan always has
// room and a picture prepared with kPanZoomMargin is never enlarged.
constexpr double kZoomedOut = 1.0 / 1.01;
constexpr double kZoomedIn = 1.0 / 1.07;

constexpr int kOne = 256;  // a weight of 1

// Where frame line i (of n) samples the picture: the source line and the
// weight of the line after it, in 1/256. The centres of the frame's lines
// map to the view's [start, start + length); samples beyond the picture's
// `size` lines take its edge.
struct Sample {
  int32_t line;
  uint8_t weight;
};

void sampleLines(double start, double length, int n, int size, std::vector<Sample>& out) {
  out.resize(size_t(n));
  const double step = length / n;
  for (int i = 0; i < n; ++i) {
    const double at = std::clamp(start + (i + 0.5) * step - 0.5, 0.0, double(size - 1));
    int line = int(at);
    int weight = int(std::lround((at - line) * kOne));
    if (weight == kOne) {
      ++line;
      weight = 0;
    }
    out[size_t(i)] = {line, uint8_t(weight)};
  }
}

// Kernels: d = a + (b - a) k / 256 per byte, rounded, for weights k of
// 0..255 given as k * 128 (what a rounding 16-bit multiply takes): each
// byte its own weight (lerpBytes), or all one (lerpBytesBy). Built for the
// baseline and for AVX2, which does 32 bytes in a handful of instructions.
inline uint8_t lerpByte(uint8_t a, uint8_t b, int16_t k) {
  return uint8_t(a + ((int32_t(b - a) * k + 0x4000) >> 15));
}

void lerpBytesPlain(uint8_t* d, const uint8_t* a, const uint8_t* b, const int16_t* k, size_t n) {
  for (size_t i = 0; i < n; ++i) d[i] = lerpByte(a[i], b[i], k[i]);
}

void lerpBytesByPlain(uint8_t* d, const uint8_t* a, const uint8_t* b, int16_t k, size_t n, size_t /*ahead*/ = 0) {
  for (size_t i = 0; i < n; ++i) d[i] = lerpByte(a[i], b[i], k);
}

using LerpBytes = void (*)(uint8_t*, const uint8_t*, const uint8_t*, const int16_t*, size_t);
using LerpBytesBy = void (*)(uint8_t*, const uint8_t*, const uint8_t*, int16_t, size_t, size_t);

#if defined(__x86_64__)
// 32 bytes: a + mulhrs(b - a, k) in two halves of sixteen 16-bit lanes.
__attribute__((target("avx2"))) inline void lerp32(uint8_t* d, const uint8_t* a, const uint8_t* b, __m256i kLow,
                                                   __m256i kHigh) {
  const __m256i av = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(a));
  const __m256i bv = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(b));
  const __m256i aLow = _mm256_cvtepu8_epi16(_mm256_castsi256_si128(av));
  const __m256i aHigh = _mm256_cvtepu8_epi16(_mm256_extracti128_si256(av, 1));
  const __m256i bLow = _mm256_cvtepu8_epi16(_mm256_castsi256_si128(bv));
  const __m256i bHigh = _mm256_cvtepu8_epi16(_mm256_extracti128_si256(bv, 1));
  const __m256i low = _mm256_add_epi16(aLow, _mm256_mulhrs_epi16(_mm256_sub_epi16(bLow, aLow), kLow));
  const __m256i high = _mm256_add_epi16(aHigh, _mm256_mulhrs_epi16(_mm256_sub_epi16(bHigh, aHigh), kHigh));
  // The pack interleaves the halves' 128-bit lanes: put back in order.
  const __m256i packed = _mm256_permute4x64_epi64(_mm256_packus_epi16(low, high), 0xD8);
  _mm256_storeu_si256(reinterpret_cast<__m256i*>(d), packed);
}

__attribute__((target("avx2"))) void lerpBytesAvx2(uint8_t* d, const uint8_t* a, const uint8_t* b, const int16_t* k,
                                                   size_t n) {
  size_t i = 0;
  for (; i + 32 <= n; i += 32)
    lerp32(d + i, a + i, b + i, _mm256_loadu_si256(reinterpret_cast<const __m256i*>(k + i)),
           _mm256_loadu_si256(reinterpret_cast<const __m256i*>(k + i + 16)));
  lerpBytesPlain(d + i, a + i, b + i, k + i, n - i);
}

// The rows blended come one after the other from a picture too large for
// the cache: the line `ahead` bytes past b's is asked for with each step.
__attribute__((target("avx2"))) void lerpBytesByAvx2(uint8_t* d, const uint8_t* a, const uint8_t* b, int16_t k,
                                                     size_t n, size_t ahead) {
  const __m256i weight = _mm256_set1_epi16(k);
  const uintptr_t next = reinterpret_cast<uintptr_t>(b) + ahead;
  size_t i = 0;
  for (; i + 32 <= n; i += 32) {
    __builtin_prefetch(reinterpret_cast<const void*>(next + i), 0, 2);
    lerp32(d + i, a + i, b + i, weight, weight);
  }
  lerpBytesByPlain(d + i, a + i, b + i, k, n - i);
}

const bool kAvx2 = __builtin_cpu_supports("avx2");
const LerpBytes lerpBytes = kAvx2 ? lerpBytesAvx2 : lerpBytesPlain;
const LerpBytesBy lerpBytesBy = kAvx2 ? lerpBytesByAvx2 : lerpBytesByPlain;
#else
const LerpBytes lerpBytes = lerpBytesPlain;
const LerpBytesBy lerpBytesBy = lerpBytesByPlain;
#endif

// What one frame's rows share: the columns sampled, relative to the first
// one, and their weights a byte each channel; the row buffers.
struct Columns {
  int first = 0;         // the picture column of the row buffer's first pixel
  int length = 0;        // pixels of the row buffer: the columns sampled and the one after the last
  std::vector<int32_t> index;
  std::vector<int16_t> weights;  // four a pixel, each k * 128
  std::vector<uint32_t> line, left, right;

  void plan(const std::vector<Sample>& samples) {
    first = samples.front().line;
    length = samples.back().line + 2 - first;
    index.resize(samples.size());
    weights.resize(samples.size() * 4);
    for (size_t i = 0; i < samples.size(); ++i) {
      index[i] = samples[i].line - first;
      std::fill_n(weights.begin() + ptrdiff_t(4 * i), 4, int16_t(samples[i].weight * 128));
    }
    line.resize(size_t(length));
    left.resize(samples.size());
    right.resize(samples.size());
  }
};

// One frame row: the two picture rows blended into the row buffer (the
// column after the picture's last repeats it), then each frame pixel
// blended from the two buffer pixels around its sample.
void drawRow(ImageView picture, const Sample& row, Columns& c, uint32_t* out) {
  const int below = std::min(row.line + 1, picture.height - 1);
  const int inside = std::min(c.length, picture.width - c.first);
  lerpBytesBy(reinterpret_cast<uint8_t*>(c.line.data()),
              reinterpret_cast<const uint8_t*>(picture.row(row.line) + c.first),
              reinterpret_cast<const uint8_t*>(picture.row(below) + c.first), int16_t(row.weight * 128),
              size_t(inside) * 4, size_t(picture.width) * 4);
  if (inside < c.length) c.line[size_t(inside)] = c.line[size_t(inside - 1)];
  const int n = int(c.index.size());
  fx::gatherPixels(c.left.data(), c.line.data(), c.length, c.index.data(), n);
  fx::gatherPixels(c.right.data(), c.line.data() + 1, c.length - 1, c.index.data(), n);
  lerpBytes(reinterpret_cast<uint8_t*>(out), reinterpret_cast<const uint8_t*>(c.left.data()),
            reinterpret_cast<const uint8_t*>(c.right.data()), c.weights.data(), size_t(n) * 4);
}

}  // namespace

PanZoomSize PanZoomPictureSize(int width, int height) {
  return {int(std::lround(width * kPanZoomMargin)), int(std::lround(height * kPanZoomMargin))};
}

View DriftPath::at(double t) const {
  t = std::clamp(t, 0.0, 1.0);
  const auto mix = [t](double a, double b) { return a + (b - a) * t; };
  return {mix(from.x, to.x), mix(from.y, to.y), mix(from.width, to.width), mix(from.height, to.height)};
}

// Views are placed by the share of the room around them they leave on the
// left and above; the two ends take opposite shares along the pan's
// direction. Both ends lie inside the picture, and position and size move
// evenly, so every view between them does too.
DriftPath RandomDriftPath(int pictureWidth, int pictureHeight, int width, int height, uint32_t seed) {
  if (pictureWidth <= 0 || pictureHeight <= 0 || width <= 0 || height <= 0) return {};
  const double shape = double(width) / height;
  const double largestWidth = std::min(double(pictureWidth), pictureHeight * shape);
  const double largestHeight = largestWidth / shape;
  fx::Random random(seed);
  const bool zoomIn = random.below(2) == 0;
  const double angle = 2.0 * std::numbers::pi * double(random.below(1u << 16)) / double(1u << 16);
  const double dx = 0.5 * std::cos(angle), dy = 0.5 * std::sin(angle);
  const auto view = [&](double size, double shareX, double shareY) {
    const double w = largestWidth * size, h = largestHeight * size;
    return View{shareX * (pictureWidth - w), shareY * (pictureHeight - h), w, h};
  };
  return {view(zoomIn ? kZoomedOut : kZoomedIn, 0.5 - dx, 0.5 - dy),
          view(zoomIn ? kZoomedIn : kZoomedOut, 0.5 + dx, 0.5 + dy)};
}

void DrawView(ImageView picture, const View& view, ImageSpan out) {
  if (!picture.hasPixels() || picture.empty() || !out.hasPixels() || out.empty()) return;
  thread_local std::vector<Sample> columns, rows;
  thread_local Columns plan;
  sampleLines(view.x, view.width, out.width, picture.width, columns);
  sampleLines(view.y, view.height, out.height, picture.height, rows);
  plan.plan(columns);
  for (int y = 0; y < out.height; ++y) drawRow(picture, rows[size_t(y)], plan, out.row(y));
}

}  // namespace qv::xshow
