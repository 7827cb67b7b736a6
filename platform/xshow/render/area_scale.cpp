// Area scaling: the weights of each output line, the row pass (source rows
// added into their output row's sums as they come) and the column pass.
#include "platform/xshow/render/area_scale.h"

#include <algorithm>
#include <vector>

#if defined(__x86_64__)
#include <emmintrin.h>
#endif

namespace qv::xshow {
namespace {

constexpr int kOne = 256;  // a weight of 1

// For each of `length` output lines, the source lines it covers (from
// `first`, `count` of them) and their weights, the parts of the line each
// covers, in 1/256 summing to 256.
struct LineWeights {
  std::vector<int> first, count;
  std::vector<int> start;  // of each output line's weights in `weights`
  std::vector<uint16_t> weights;

  LineWeights(int sourceLength, int length) {
    // In units of 1/length of a source line: output line i covers
    // [i * sourceLength, (i + 1) * sourceLength), source line j [j * length, (j + 1) * length).
    const int64_t s = sourceLength, n = length;
    for (int64_t i = 0; i < n; ++i) {
      const int64_t lo = i * s, hi = (i + 1) * s;
      const int j0 = int(lo / n), j1 = int(std::min<int64_t>((hi + n - 1) / n, s));
      first.push_back(j0);
      count.push_back(j1 - j0);
      start.push_back(int(weights.size()));
      int sum = 0;
      size_t largest = weights.size();
      for (int j = j0; j < j1; ++j) {
        const int64_t overlap = std::min(hi, (j + 1) * n) - std::max(lo, j * n);
        weights.push_back(uint16_t((overlap * kOne + s / 2) / s));
        sum += weights.back();
        if (weights.back() > weights[largest]) largest = weights.size() - 1;
      }
      weights[largest] = uint16_t(weights[largest] + kOne - sum);  // exactly one in all
    }
  }
};

// Kernel: one source row added into the 16-bit sums of an output row
// (each channel times its weight; the weights of a row sum to 256), or
// starting them. Built for the baseline and for AVX2, whose 32-byte steps
// halve the pass where the processor has it.
[[gnu::always_inline]] inline void addWeightedBody(uint16_t* __restrict sums, const uint8_t* __restrict row,
                                                   uint16_t weight, int bytes, bool start) {
  if (start) {
    for (int b = 0; b < bytes; ++b) sums[b] = uint16_t(row[b] * weight);
  } else {
    for (int b = 0; b < bytes; ++b) sums[b] = uint16_t(sums[b] + row[b] * weight);
  }
}

using AddWeighted = void (*)(uint16_t*, const uint8_t*, uint16_t, int, bool);

void addWeightedPlain(uint16_t* sums, const uint8_t* row, uint16_t weight, int bytes, bool start) {
  addWeightedBody(sums, row, weight, bytes, start);
}

#if defined(__x86_64__)
__attribute__((target("avx2"))) void addWeightedAvx2(uint16_t* sums, const uint8_t* row, uint16_t weight,
                                                     int bytes, bool start) {
  addWeightedBody(sums, row, weight, bytes, start);
}
const AddWeighted addWeighted = __builtin_cpu_supports("avx2") ? addWeightedAvx2 : addWeightedPlain;
#else
const AddWeighted addWeighted = addWeightedPlain;
#endif

// The weights of one output pixel along x: three taps from `first` (the
// last one 0 where two cover it), so the loop below has a fixed shape,
// each weight times 256 (at most 65535) in all four channels.
struct ThreeTaps {
  int32_t first;
  uint16_t weight[3][4];
};

std::vector<ThreeTaps> threeTaps(const LineWeights& x) {
  std::vector<ThreeTaps> taps(x.first.size());
  for (size_t i = 0; i < taps.size(); ++i) {
    taps[i].first = x.first[i];
    for (int k = 0; k < x.count[i]; ++k) {
      const uint16_t w = uint16_t(std::min(65535, x.weights[size_t(x.start[i] + k)] * kOne));
      std::fill_n(taps[i].weight[k], 4, w);
    }
  }
  return taps;
}

// One output pixel from its three taps: the weighted sums of each channel,
// (sum * weight * 256) >> 16 a tap, back to one byte a channel.
inline uint32_t combinePlain(const uint16_t* in, const ThreeTaps& t) {
  uint32_t pixel = 0;
  for (int c = 0; c < 4; ++c) {
    uint32_t sum = 0;
    for (int k = 0; k < 3; ++k) sum += (uint32_t(in[4 * k + c]) * t.weight[k][c]) >> 16;
    pixel |= ((sum + kOne / 2) >> 8) << (8 * c);
  }
  return pixel;
}

#if defined(__x86_64__)
inline __m128i twoTaps(const uint16_t* a, const uint16_t* b) {
  return _mm_unpacklo_epi64(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(a)),
                            _mm_loadl_epi64(reinterpret_cast<const __m128i*>(b)));
}
#endif

// Kernel: the combined row (four 16-bit sums a pixel, two more pixels of
// zeros at the end) reduced along x into out's pixels, two at a time.
void combineColumns(uint32_t* __restrict out, const uint16_t* __restrict sums, const ThreeTaps* __restrict taps,
                    int width) {
  int i = 0;
#if defined(__x86_64__)
  const __m128i half = _mm_set1_epi16(kOne / 2);
  for (; i + 2 <= width; i += 2) {
    const ThreeTaps &t = taps[i], &u = taps[i + 1];
    const uint16_t* a = sums + size_t(t.first) * 4;
    const uint16_t* b = sums + size_t(u.first) * 4;
    __m128i acc = _mm_mulhi_epu16(twoTaps(a, b), twoTaps(&t.weight[0][0], &u.weight[0][0]));
    acc = _mm_add_epi16(acc, _mm_mulhi_epu16(twoTaps(a + 4, b + 4), twoTaps(&t.weight[1][0], &u.weight[1][0])));
    acc = _mm_add_epi16(acc, _mm_mulhi_epu16(twoTaps(a + 8, b + 8), twoTaps(&t.weight[2][0], &u.weight[2][0])));
    acc = _mm_srli_epi16(_mm_add_epi16(acc, half), 8);  // each channel now one byte
    _mm_storel_epi64(reinterpret_cast<__m128i*>(out + i), _mm_packus_epi16(acc, acc));
  }
#endif
  for (; i < width; ++i) out[i] = combinePlain(sums + size_t(taps[i].first) * 4, taps[i]);
}

}  // namespace

bool AreaScalable(int width, int height, int outWidth, int outHeight) {
  const auto reducible = [](int from, int to) { return to >= 1 && to <= from && 2 * to > from; };
  return reducible(width, outWidth) && reducible(height, outHeight);
}

struct AreaScaler::Plan {
  Plan(int width, int height, Image& target)
      : xs(width, target.width), ys(height, target.height), taps(threeTaps(xs)), rowBytes(width * 4),
        sourceRows(height), out(target) {
    for (auto& s : sums) s.assign(size_t(width + 2) * 4, 0);
  }

  LineWeights xs, ys;
  std::vector<ThreeTaps> taps;
  int rowBytes, sourceRows;
  Image& out;
  // The sums of output rows `next` and next + 1: a source row on the
  // border between two output rows counts in both.
  std::vector<uint16_t> sums[2];
  int next = 0;    // the first output row not written yet
  int source = 0;  // the source row coming next
};

AreaScaler::AreaScaler(int width, int height, Image& out) : plan_(std::make_unique<Plan>(width, height, out)) {}

AreaScaler::~AreaScaler() = default;

void AreaScaler::addRow(const uint32_t* row) {
  Plan& p = *plan_;
  if (p.source == p.sourceRows) return;
  const int j = p.source++;
  const auto* bytes = reinterpret_cast<const uint8_t*>(row);
  for (int k = 0; k < 2 && p.next + k < p.out.height; ++k) {
    const size_t y = size_t(p.next + k);
    const int first = p.ys.first[y];
    if (j < first) break;
    addWeighted(p.sums[k].data(), bytes, p.ys.weights[size_t(p.ys.start[y] + j - first)], p.rowBytes, j == first);
  }
  if (p.next < p.out.height && j == p.ys.first[size_t(p.next)] + p.ys.count[size_t(p.next)] - 1) {
    combineColumns(p.out.row(p.next), p.sums[0].data(), p.taps.data(), p.out.width);
    std::swap(p.sums[0], p.sums[1]);
    ++p.next;
  }
}

bool ScaleDownByArea(const uint32_t* pixels, int width, int height, size_t stride, Image& out) {
  if (!AreaScalable(width, height, out.width, out.height)) return false;
  AreaScaler scaler(width, height, out);
  for (int y = 0; y < height; ++y) scaler.addRow(pixels + size_t(y) * stride);
  return true;
}

}  // namespace qv::xshow
