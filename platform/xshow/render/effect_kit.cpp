// Row and scaling primitives shared by the effect families.
#include "platform/xshow/render/effect_kit.h"

#include <algorithm>

#if defined(__x86_64__) && defined(__GNUC__)
#include <immintrin.h>
#endif

namespace qv::xshow::fx {

void rowSpan(Job& job, int y, int x0, int x1) {
  const int w = job.width();
  x0 = std::clamp(x0, 0, w);
  x1 = std::clamp(x1, x0, w);
  const int xs[2] = {x0, x1};
  rowSpans(job, y, xs, 2);
}

void spansOf(const int* xs, int count, int w, std::vector<int>& spans) {
  spans.clear();
  int x = 0;
  for (int i = 0; i + 1 < count; i += 2) {
    const int x0 = std::clamp(xs[i], x, w);
    const int x1 = std::clamp(xs[i + 1], x0, w);
    if (x0 < x1) spans.insert(spans.end(), {x0, x1});
    x = x1;
  }
}

namespace {

// Row y of out: `from` outside `spans`; inside them `to` (spansAreTo) or
// nothing, left for the caller to draw. Over a row the held record
// describes, only what changes is written.
void rowAround(Job& job, int y, const std::vector<int>& spans, bool spansAreTo) {
  HeldRow* held = job.held ? &(*job.held)[size_t(y)] : nullptr;
  if (held && held->kind == HeldRow::Kind::Spans) {
    const bool heldTo = held->spansAreTo;
    forEachStretch(held->spans, spans, [&](bool wasIn, bool isIn, int x0, int x1) {
      if (!isIn && wasIn) copySpan(job.from, job.out, y, x0, x1);
      if (isIn && spansAreTo && !(wasIn && heldTo)) copySpan(job.to, job.out, y, x0, x1);
    });
  } else {
    int x = 0;
    for (size_t i = 0; i < spans.size(); i += 2) {
      copySpan(job.from, job.out, y, x, spans[i]);
      if (spansAreTo) copySpan(job.to, job.out, y, spans[i], spans[i + 1]);
      x = spans[i + 1];
    }
    copySpan(job.from, job.out, y, x, job.width());
  }
  if (held) {
    held->kind = HeldRow::Kind::Spans;
    held->spansAreTo = spansAreTo;
    held->spans.assign(spans.begin(), spans.end());
  }
}

void rowAroundSpans(Job& job, int y, const int* xs, int count, bool spansAreTo) {
  thread_local std::vector<int> spans;
  spansOf(xs, count, job.width(), spans);
  rowAround(job, y, spans, spansAreTo);
}

}  // namespace

void rowSpans(Job& job, int y, const int* xs, int count) { rowAroundSpans(job, y, xs, count, true); }

void rowFromAround(Job& job, int y, const int* xs, int count) { rowAroundSpans(job, y, xs, count, false); }

void forgetRow(Job& job, int y) {
  if (job.held) (*job.held)[size_t(y)].kind = HeldRow::Kind::Unknown;
}

namespace {

// Eight pixels as one vector, for loads and stores at any pixel address.
typedef uint32_t EightPixelsAligned __attribute__((vector_size(32)));
typedef EightPixelsAligned EightPixels __attribute__((aligned(4), may_alias));

constexpr int kLinePixels = kCacheLineBytes / int(sizeof(uint32_t));

// Pixels from d to the next cache line boundary: vector stores that start
// there do not straddle two lines.
inline int pixelsToLine(const uint32_t* d) {
  const uintptr_t offset = reinterpret_cast<uintptr_t>(d) % kCacheLineBytes;
  return int((kCacheLineBytes - offset) % kCacheLineBytes / sizeof(uint32_t));
}

// Pixels from the start of p's cache line to p.
inline int lineOffset(const uint32_t* p) {
  return int(reinterpret_cast<uintptr_t>(p) % kCacheLineBytes / sizeof(uint32_t));
}

// Sixteen pixels (one cache line's worth) from s to d, at any addresses.
inline void copyLine(uint32_t* __restrict d, const uint32_t* __restrict s) {
  *reinterpret_cast<EightPixels*>(d) = *reinterpret_cast<const EightPixels*>(s);
  *reinterpret_cast<EightPixels*>(d + 8) = *reinterpret_cast<const EightPixels*>(s + 8);
}

// Kernel: copies n pixels a cache line at a time, prefetching the line
// `ahead` bytes further on in src with each. The stores are lined up with
// d's cache lines (a store across two lines costs two): the first line's
// worth is copied as it falls, then copying goes on from d's next line
// boundary, writing a few pixels twice. The prefetched addresses are only
// computed, never read, so they may lie past the frame.
QV_PIXEL_KERNEL void copyPrefetching(uint32_t* __restrict d, const uint32_t* __restrict s, int n,
                                     size_t ahead) {
  const uintptr_t next = reinterpret_cast<uintptr_t>(s) + ahead;
  int i = 0;
  if (n >= kLinePixels) {
    copyLine(d, s);
    i = kLinePixels - lineOffset(d);  // d + i: the first line boundary past d
  }
  for (; i + kLinePixels <= n; i += kLinePixels) {
    __builtin_prefetch(reinterpret_cast<const void*>(next + size_t(i) * sizeof(uint32_t)), 0, 2);
    copyLine(d + i, s + i);
  }
  if (i < n && n >= kLinePixels) {
    copyLine(d + n - kLinePixels, s + n - kLinePixels);  // the last pixels, some again
    return;
  }
  for (; i < n; ++i) d[i] = s[i];
}

// The same from the end backwards: see copyRun.
QV_PIXEL_KERNEL void copyBackwardPrefetching(uint32_t* __restrict d, const uint32_t* __restrict s,
                                             int n, size_t ahead) {
  const uintptr_t next = reinterpret_cast<uintptr_t>(s) + ahead;
  int i = n;
  if (n >= kLinePixels) {
    copyLine(d + n - kLinePixels, s + n - kLinePixels);
    i = n - ((lineOffset(d + n) + kLinePixels - 1) % kLinePixels + 1);  // the last boundary before d + n
  }
  for (; i >= kLinePixels; i -= kLinePixels) {
    __builtin_prefetch(reinterpret_cast<const void*>(next + size_t(i - kLinePixels) * sizeof(uint32_t)), 0, 2);
    copyLine(d + i - kLinePixels, s + i - kLinePixels);
  }
  if (i > 0 && n >= kLinePixels) {
    copyLine(d, s);  // the first pixels, some again
    return;
  }
  for (; i > 0; --i) d[i - 1] = s[i - 1];
}

// Asks for the cache lines of the `bytes` bytes at p.
void prefetchLines(const uint32_t* p, size_t bytes) {
  const uintptr_t start = reinterpret_cast<uintptr_t>(p);
  for (uintptr_t line = start; line < start + bytes; line += kCacheLineBytes) {
    __builtin_prefetch(reinterpret_cast<const void*>(line), 0, 2);
  }
}

}  // namespace

void finishStreaming() {
#if defined(__x86_64__) && defined(__GNUC__)
  _mm_sfence();
#endif
}

void copyRun(uint32_t* d, const uint32_t* s, int n, size_t ahead) {
  // The processor first compares a read with the writes still in flight by
  // the low 12 bits of their addresses. When the source lies just below the
  // destination in that sense (within the last 2 KiB of a 4 KiB step), each
  // read seems to depend on a write made a moment before and waits for it;
  // copying from the end turns those writes into later ones.
  constexpr uintptr_t kPage = 4096, kWritesInFlight = 2048;
  const uintptr_t gap = (reinterpret_cast<uintptr_t>(s) - reinterpret_cast<uintptr_t>(d)) % kPage;
  if (gap >= kPage - kWritesInFlight) {
    copyBackwardPrefetching(d, s, n, ahead);
  } else {
    copyPrefetching(d, s, n, ahead);
  }
}

void copySpan(ImageView src, ImageSpan out, int y, int x0, int x1) {
  if (x1 <= x0) return;
  const size_t ahead = size_t(kPrefetchRows) * size_t(src.width) * sizeof(uint32_t);
  copyRun(out.row(y) + x0, src.row(y) + x0, x1 - x0, ahead);
}

void Slopes::build(const uint16_t* levels, int rows, int width) {
  first.clear();
  stretches.clear();
  for (int r = 0; r < rows; ++r) {
    first.push_back(uint32_t(stretches.size()));
    const uint16_t* row = levels + size_t(r) * size_t(width);
    int start = 0, direction = 0;  // 0 while the stretch is still flat
    for (int x = 1; x < width; ++x) {
      const int step = row[x] > row[x - 1] ? 1 : row[x] < row[x - 1] ? -1 : 0;
      if (step == 0) continue;
      if (direction != 0 && step != direction) {
        stretches.push_back({start, x, direction > 0});
        start = x;
        direction = 0;
      } else {
        direction = step;
      }
    }
    if (width > 0) stretches.push_back({start, width, direction >= 0});
  }
  first.push_back(uint32_t(stretches.size()));
}

void levelSpans(const uint16_t* levels, const Slopes& slopes, int mapRow, int lo, int hi, std::vector<int>& xs) {
  xs.clear();
  for (uint32_t k = slopes.first[size_t(mapRow)]; k < slopes.first[size_t(mapRow) + 1]; ++k) {
    const Stretch& s = slopes.stretches[k];
    const uint16_t* begin = levels + s.x0;
    const uint16_t* end = levels + s.x1;
    const int first = begin[0], last = end[-1];
    const int least = s.rising ? first : last, most = s.rising ? last : first;
    if (most < lo || least >= hi) continue;  // no level of the stretch in [lo, hi)
    // Rising: from the first level at lo to the first at hi; falling: from
    // the first level below hi to the first below lo. Ends the stretch
    // reaches whole need no search.
    int x0, x1;
    if (s.rising) {
      x0 = least >= lo ? s.x0 : int(std::lower_bound(begin, end, lo) - levels);
      x1 = most < hi ? s.x1 : int(std::lower_bound(begin, end, hi) - levels);
    } else {
      const auto atOrAbove = [](int limit) { return [limit](uint16_t v) { return v >= limit; }; };
      x0 = most < hi ? s.x0 : int(std::partition_point(begin, end, atOrAbove(hi)) - levels);
      x1 = least >= lo ? s.x1 : int(std::partition_point(begin, end, atOrAbove(lo)) - levels);
    }
    if (x0 >= x1) continue;
    if (!xs.empty() && xs.back() == x0) {
      xs.back() = x1;  // continues the span before
    } else {
      xs.push_back(x0);
      xs.push_back(x1);
    }
  }
}

void rowSelect(Job& job, int y, const uint16_t* levels, const Slopes& slopes, int mapRow, int limit) {
  thread_local std::vector<int> xs;
  levelSpans(levels, slopes, mapRow, 0, limit, xs);
  rowSpans(job, y, xs.data(), int(xs.size()));
}

namespace {

// Kernel: d = level < limit ? b : a, with restrict parameters so it vectorises.
QV_PIXEL_KERNEL void selectPixels(uint32_t* __restrict d, const uint32_t* __restrict a,
                                  const uint32_t* __restrict b, const uint16_t* __restrict levels,
                                  int n, int32_t limit) {
  for (int x = 0; x < n; ++x) {
    const uint32_t m = 0u - uint32_t(int32_t(levels[x]) < limit);  // all ones: new picture
    d[x] = (b[x] & m) | (a[x] & ~m);
  }
}

}  // namespace

void LevelBlocks::build(const uint16_t* levels, int rows, int width) {
  perRow = (width + kBlockPixels - 1) / kBlockPixels;
  lowest.assign(size_t(rows) * size_t(perRow), 0);
  highest.assign(size_t(rows) * size_t(perRow), 0);
  for (int r = 0; r < rows; ++r) {
    const uint16_t* row = levels + size_t(r) * size_t(width);
    for (int b = 0; b < perRow; ++b) {
      const uint16_t* begin = row + b * kBlockPixels;
      const uint16_t* end = row + std::min(width, (b + 1) * kBlockPixels);
      // A plain reduction, which the compiler turns into vector min and max.
      uint16_t lo = UINT16_MAX, hi = 0;
      for (const uint16_t* level = begin; level < end; ++level) {
        lo = std::min(lo, *level);
        hi = std::max(hi, *level);
      }
      lowest[size_t(r) * size_t(perRow) + size_t(b)] = lo;
      highest[size_t(r) * size_t(perRow) + size_t(b)] = hi;
    }
  }
}

void rowSelectPerPixel(Job& job, int y, const uint16_t* levels, const LevelBlocks& blocks,
                       int mapRow, int limit) {
  const int w = job.width(), n = LevelBlocks::kBlockPixels;
  const uint16_t* lowest = blocks.lowest.data() + size_t(mapRow) * size_t(blocks.perRow);
  const uint16_t* highest = blocks.highest.data() + size_t(mapRow) * size_t(blocks.perRow);
  // What a block shows: 0 the old picture, 1 the new one, 2 both.
  auto kind = [&](int b) { return limit <= lowest[b] ? 0 : limit > highest[b] ? 1 : 2; };
  // When the row holds this map's choice at another limit, only blocks with
  // a level between the two limits change; the others are left (3).
  HeldRow* held = job.held ? &(*job.held)[size_t(y)] : nullptr;
  const bool sameMap = held && held->kind == HeldRow::Kind::Levels && held->mapRow == mapRow;
  const int lo = sameMap ? std::min(limit, held->limit) : 0;
  const int hi = sameMap ? std::max(limit, held->limit) : 0;
  auto action = [&](int b) { return sameMap && (lowest[b] >= hi || highest[b] < lo) ? 3 : kind(b); };
  for (int b = 0; b < blocks.perRow;) {
    const int k = action(b);
    int e = b + 1;
    while (e < blocks.perRow && action(e) == k) ++e;
    const int x0 = b * n, x1 = std::min(w, e * n);
    if (k == 2) {
      selectPixels(job.out.row(y) + x0, job.from.row(y) + x0, job.to.row(y) + x0, levels + x0,
                   x1 - x0, limit);
    } else if (k != 3) {
      copySpan(k == 1 ? job.to : job.from, job.out, y, x0, x1);
    }
    b = e;
  }
  if (held) {
    held->kind = HeldRow::Kind::Levels;
    held->mapRow = mapRow;
    held->limit = limit;
  }
}

void rowUnion(Job& job, int y, int* xs, int count) {
  // Insertion sort of the pairs by start (a handful per row), then merge.
  for (int i = 2; i + 1 < count; i += 2) {
    for (int j = i; j >= 2 && xs[j] < xs[j - 2]; j -= 2) {
      std::swap(xs[j], xs[j - 2]);
      std::swap(xs[j + 1], xs[j - 1]);
    }
  }
  int n = 0;
  for (int i = 0; i + 1 < count; i += 2) {
    if (xs[i + 1] <= xs[i]) continue;
    if (n > 0 && xs[i] <= xs[n - 1]) {
      xs[n - 1] = std::max(xs[n - 1], xs[i + 1]);
    } else {
      xs[n++] = xs[i];
      xs[n++] = xs[i + 1];
    }
  }
  rowSpans(job, y, xs, n);
}

void copyRows(ImageView src, ImageSpan out, int y0, int y1) {
  y0 = std::max(y0, 0);
  y1 = std::min(y1, out.height);
  if (y1 > y0) copyPixels(out.row(y0), src.row(y0), (y1 - y0) * out.width);
}

namespace {

// Source index for each destination index d in [d0, d1) of a span of dn
// destination pixels starting at dstart that shows sn source pixels from
// sstart: nearest neighbour in 16.16 fixed point.
void indexTable(std::vector<int32_t>& table, int d0, int d1, int dstart, int dn,
                int sstart, int sn) {
  table.resize(size_t(std::max(d1 - d0, 0)));
  const int64_t step = (int64_t(sn) << 16) / std::max(dn, 1);
  int64_t pos = int64_t(d0 - dstart) * step + step / 2;
  for (int d = d0; d < d1; ++d, pos += step) {
    table[size_t(d - d0)] = sstart + std::clamp(int(pos >> 16), 0, sn - 1);
  }
}

// d[i] = s[index[i]], nearest-neighbour resampling of one row of sn pixels.
void gatherRowPlain(uint32_t* __restrict d, const uint32_t* __restrict s, int /*sn*/,
                    const int32_t* __restrict index, int n, bool /*stream*/ = false) {
  for (int i = 0; i < n; ++i) d[i] = s[index[i]];
}

#if defined(__x86_64__) && defined(__GNUC__)
// Blocks of eight source pixels one shuffle may draw from.
constexpr int kMaxBlocks = 4;

// The same with AVX2, eight pixels at a time. The indices rise, so eight
// pixels that come from at most 32 neighbouring source pixels (scaling down
// by up to 4, or up) are up to four loads shuffled into place; wider steps
// are read one by one. Both are faster here than the gather instruction.
__attribute__((target("avx2"))) void gatherRowAvx2(uint32_t* __restrict d,
                                                   const uint32_t* __restrict s, int sn,
                                                   const int32_t* __restrict index, int n,
                                                   bool /*stream*/ = false) {
  int i = 0;
  for (; i + 8 <= n; i += 8) {
    const int32_t base = index[i];
    const int blocks = (index[i + 7] - base) / 8 + 1;
    if (blocks > kMaxBlocks || base + 8 * blocks > sn) {
      gatherRowPlain(d + i, s, sn, index + i, 8);
      continue;
    }
    const __m256i local = _mm256_sub_epi32(
        _mm256_loadu_si256(reinterpret_cast<const __m256i*>(index + i)), _mm256_set1_epi32(base));
    const __m256i block = _mm256_srli_epi32(local, 3);
    __m256i pixels = _mm256_permutevar8x32_epi32(
        _mm256_loadu_si256(reinterpret_cast<const __m256i*>(s + base)), local);
    for (int k = 1; k < blocks; ++k) {
      const __m256i more = _mm256_permutevar8x32_epi32(
          _mm256_loadu_si256(reinterpret_cast<const __m256i*>(s + base + 8 * k)), local);
      pixels = _mm256_blendv_epi8(pixels, more, _mm256_cmpeq_epi32(block, _mm256_set1_epi32(k)));
    }
    _mm256_storeu_si256(reinterpret_cast<__m256i*>(d + i), pixels);
  }
  gatherRowPlain(d + i, s, sn, index + i, n - i);
}

// The same with AVX-512, sixteen pixels at a time from a window of 32 or
// 64 source pixels: one or two two-register shuffles, stored a whole cache
// line at a time. With `stream` the lines go past the cache: a row scaled
// down reads more source lines than it writes, and writing through the
// cache would fetch each line of out only to overwrite it and push out
// source lines still to be read. A row scaled up reads few source lines and
// is better kept in the cache.
__attribute__((target("avx512f"))) void gatherRowAvx512(uint32_t* __restrict d,
                                                       const uint32_t* __restrict s, int sn,
                                                       const int32_t* __restrict index, int n,
                                                       bool stream) {
  int i = std::min(n, pixelsToLine(d));
  gatherRowAvx2(d, s, sn, index, i);
  for (; i + 16 <= n; i += 16) {
    const int32_t base = index[i];
    const int32_t span = index[i + 15] - base;
    const int32_t window = span < 32 ? 32 : 64;
    if (span >= 64 || base + window > sn) {
      gatherRowAvx2(d + i, s, sn, index + i, 16);
      continue;
    }
    const __m512i local = _mm512_sub_epi32(_mm512_loadu_si512(index + i), _mm512_set1_epi32(base));
    const uint32_t* w = s + base;
    __m512i pixels = _mm512_permutex2var_epi32(_mm512_loadu_si512(w), local, _mm512_loadu_si512(w + 16));
    if (window == 64) {
      const __m512i far = _mm512_permutex2var_epi32(_mm512_loadu_si512(w + 32), local,
                                                    _mm512_loadu_si512(w + 48));
      pixels = _mm512_mask_blend_epi32(_mm512_cmpge_epi32_mask(local, _mm512_set1_epi32(32)), pixels,
                                       far);
    }
    if (stream) {
      _mm512_stream_si512(reinterpret_cast<__m512i*>(d + i), pixels);
    } else {
      _mm512_store_si512(reinterpret_cast<__m512i*>(d + i), pixels);
    }
  }
  gatherRowAvx2(d + i, s, sn, index + i, n - i);
}

using GatherRow = void (*)(uint32_t*, const uint32_t*, int, const int32_t*, int, bool);
const GatherRow gatherRow = __builtin_cpu_supports("avx512f")  ? gatherRowAvx512
                            : __builtin_cpu_supports("avx2") ? gatherRowAvx2
                                                             : gatherRowPlain;
#else
constexpr auto gatherRow = gatherRowPlain;
#endif

}  // namespace

ScaledPiece::ScaledPiece(const Blit& blit, ImageSpan out) : src_(*blit.src) {
  const int dw = blit.dx1 - blit.dx0;
  const int dh = blit.dy1 - blit.dy0;
  const int sw = blit.sx1 - blit.sx0;
  const int sh = blit.sy1 - blit.sy0;
  if (dw <= 0 || dh <= 0 || sw <= 0 || sh <= 0) return;
  x0_ = std::max(blit.dx0, 0);
  x1_ = std::min(blit.dx1, out.width);
  y0_ = std::max(blit.dy0, 0);
  y1_ = std::min(blit.dy1, out.height);
  if (x0_ >= x1_ || y0_ >= y1_) {
    y1_ = y0_;  // nothing to draw
    return;
  }
  indexTable(columns_, x0_, x1_, blit.dx0, dw, blit.sx0, sw);
  indexTable(rows_, y0_, y1_, blit.dy0, dh, blit.sy0, sh);
  unscaled_ = sw == dw;
  downscaled_ = sw > dw;
}

void gatherPixels(uint32_t* d, const uint32_t* s, int sn, const int32_t* index, int n) {
  gatherRow(d, s, sn, index, n, false);
}

void ScaledPiece::drawRow(ImageSpan out, int y) const {
  const int n = x1_ - x0_;
  uint32_t* dst = out.row(y) + x0_;
  const int sy = rows_[size_t(y - y0_)];
  if (y > y0_ && sy == rows_[size_t(y - y0_ - 1)]) {
    // Same source row as above; ahead 0 asks for nothing new.
    copyPrefetching(dst, out.row(y - 1) + x0_, n, 0);
    return;
  }
  const uint32_t* src = src_.row(sy);
  // Each row starts a new stream in the source: ask for a later one early.
  const int ahead = y - y0_ + kPrefetchRows;
  const int later = ahead < y1_ - y0_ ? rows_[size_t(ahead)] : sy;
  const ptrdiff_t laterBytes = ptrdiff_t(later - sy) * src_.width * ptrdiff_t(sizeof(uint32_t));
  if (unscaled_) {
    copyRun(dst, src + columns_[0], n, size_t(laterBytes));
    return;
  }
  if (later != sy) {
    const uint32_t* first = src + columns_.front();
    prefetchLines(first + laterBytes / ptrdiff_t(sizeof(uint32_t)),
                  size_t(columns_.back() - columns_.front() + 1) * sizeof(uint32_t));
  }
  gatherRow(dst, src, src_.width, columns_.data(), n, downscaled_);
}

void drawScaled(const Blit& blit, ImageSpan out) {
  const ScaledPiece piece(blit, out);
  for (int y = piece.top(); y < piece.bottom(); ++y) piece.drawRow(out, y);
  finishStreaming();
}

void drawScaledWhole(ImageView src, ImageSpan out, int x0, int y0, int x1, int y1) {
  drawScaled({&src, 0, 0, src.width, src.height, x0, y0, x1, y1}, out);
}

}  // namespace qv::xshow::fx
