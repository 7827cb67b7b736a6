// Shared pieces of the effect families: the job one frame of an effect gets,
// the job of bounding what changed between two of its frames, the per-size
// maps a Transition keeps for its effect, and the row and scaling
// primitives every family draws with.
#pragma once

#include <cstdint>
#include <cstring>
#include <string_view>
#include <vector>

#include "platform/xshow/render/damage.h"
#include "platform/xshow/render/held_rows.h"
#include "platform/xshow/render/renderer.h"

// Pixel kernels get an AVX2 build beside the baseline one on x86-64; the
// loader picks the one the processor runs.
#if defined(__x86_64__) && defined(__GNUC__)
#define QV_PIXEL_KERNEL __attribute__((target_clones("avx2", "default")))
#else
#define QV_PIXEL_KERNEL
#endif

namespace qv::xshow::fx {

// A stretch [x0, x1) of one row of a level map along which the levels
// only rise (or stay) or only fall.
struct Stretch {
  int x0, x1;
  bool rising;
};

// The rows of a level map cut into stretches that only rise or only fall,
// so a frame finds where a row crosses its limit by binary search instead
// of reading every level.
struct Slopes {
  std::vector<uint32_t> first;  // first stretch of each map row, and the end
  std::vector<Stretch> stretches;
  void build(const uint16_t* levels, int rows, int width);
};

// The lowest and highest level of each block of kBlockPixels along the rows
// of a level map, so a frame copies the blocks a limit decides whole and
// selects pixel by pixel only in the others.
struct LevelBlocks {
  static constexpr int kBlockPixels = 64;
  int perRow = 0;
  std::vector<uint16_t> lowest, highest;
  void build(const uint16_t* levels, int rows, int width);
};

// Maps an effect builds once per frame size and reuses for every frame.
// Each family decides what its levels hold.
struct Maps {
  int width = -1;
  int height = -1;
  std::vector<uint16_t> levels;
  Slopes slopes;       // of the levels, for families that select by them
  LevelBlocks blocks;  // the same for families that select pixel by pixel

  // True (and the size remembered) when the maps must be rebuilt for w x h.
  bool stale(int w, int h) {
    if (w == width && h == height) return false;
    width = w;
    height = h;
    return true;
  }
};

// Per-effect parameters; each family documents what a, b, c and d mean.
struct Params {
  int a = 0;
  int b = 0;
  int c = 0;
  int d = 0;
};

// One frame to draw: out already has the size of from and to, 0 < t < 1.
struct Job {
  ImageView from;
  ImageView to;
  ImageSpan out;
  double t;
  uint32_t seed;
  Maps& maps;
  Params p;
  // Set when out is the memory the frame is shown in and the effect draws
  // in place (Drawing::InPlace): what each row holds, kept up to date by
  // the row primitives, which write only the changes.
  HeldRows* held = nullptr;
  int width() const { return out.width; }
  int height() const { return out.height; }
};

using DrawFn = void (*)(Job&);

// Where the frames at progress `before` and t (0 <= before < t <= 1) of a
// w x h transition differ: out (reset to w x h) gets rectangles that hold
// every pixel that differs. Each family works it out from the geometry it
// draws by, sharing the maps its frames use.
struct DamageJob {
  int w, h;
  double before, t;
  uint32_t seed;
  Maps& maps;
  Params p;
  Damage& out;
};

using DamageFn = void (*)(DamageJob&);

// How an effect draws a frame over the one before it in the same memory.
// InPlace: every row goes through the primitives that keep Job::held
// (rowSpans, rowFromAround, rowSelectPerPixel, or forgetRow), because the
// effect uncovers the new picture in place or draws it over the old picture
// left in place; only the pixels that change are then written. Whole: the
// effect moves or blends pictures, and every frame is drawn whole.
enum class Drawing : uint8_t { Whole, InPlace };

struct Effect {
  std::string_view name;
  DrawFn draw;
  Params params;
  Drawing drawing;
};

// The effect table, indexed 0..kEffectCount-1.
const Effect& effectAt(int effect);

// The function that bounds the changes of an effect's family.
DamageFn damageOf(const Effect& effect);

inline void copyPixels(uint32_t* dst, const uint32_t* src, int n) {
  if (n > 0) std::memcpy(dst, src, size_t(n) * sizeof(uint32_t));
}

constexpr int kCacheLineBytes = 64;

// Rows ahead that row-by-row drawing prefetches the spans it copies.
constexpr int kPrefetchRows = 2;

// n pixels from s to d (which do not overlap), prefetching the line `ahead`
// bytes further on in s with each line copied. Forwards or backwards,
// whichever keeps reads from waiting on earlier writes.
void copyRun(uint32_t* d, const uint32_t* s, int n, size_t ahead);

// Pixels [x0, x1) of row y of out copied from src (x0 and x1 within the row),
// prefetching the same span kPrefetchRows below: spans that start anew on
// every row defeat the processor's own prefetcher, and the next rows mostly
// read the same span.
void copySpan(ImageView src, ImageSpan out, int y, int x0, int x1);

// Orders the stores that went past the cache (scaled rows) before any later
// store, so another thread that is handed the frame sees all of it: called
// once after a frame or a whole scaled picture is drawn.
void finishStreaming();

// Whole number nearest to v * n, for turning progress into pixels.
inline int scaled(double v, int n) { return int(v * n + 0.5); }

// Progress at t of the even (odd = false) and odd members of a group of
// strips that go one after the other: the even ones during the first 5/8,
// the odd ones during the last 5/8, so both move mid-way.
inline double evenFirst(bool odd, double t) {
  const double u = odd ? 1.6 * t - 0.6 : 1.6 * t;
  return u < 0 ? 0 : u > 1 ? 1 : u;
}

// The same with both moving all along, the odd ones a third behind.
inline double oddLags(bool odd, double t) {
  const double u = odd ? 1.5 * t - 0.5 : 1.5 * t;
  return u < 0 ? 0 : u > 1 ? 1 : u;
}

// The spans of `to` that rowSpans draws from xs (see there), clamped to
// [0, w) and to the span before, empty ones left out.
void spansOf(const int* xs, int count, int w, std::vector<int>& spans);

// Row y of out: `to` in [x0, x1) (clipped to the row), `from` elsewhere.
void rowSpan(Job& job, int y, int x0, int x1);

// Row y of out from `xs`, sorted interval ends x0 < x1 <= x2 < x3 ...:
// `to` inside each [x(2i), x(2i+1)), `from` in between.
void rowSpans(Job& job, int y, const int* xs, int count);

// Row y of out: `from` outside the spans xs (as for rowSpans), inside them
// nothing: the caller draws there, whole, after this call.
void rowFromAround(Job& job, int y, const int* xs, int count);

// Row y of out with `to` in the union of the pairs [xs[2i], xs[2i+1]), which
// may overlap and come in any order (xs is reordered).
void rowUnion(Job& job, int y, int* xs, int count);

// The spans of a map row where lo <= levels[x] < hi, found from the slopes
// of that map row; levels is the row's first level.
void levelSpans(const uint16_t* levels, const Slopes& slopes, int mapRow, int lo, int hi, std::vector<int>& xs);

// Row y of out: `to` where levels[x] < limit, `from` elsewhere, found from
// the slopes of that map row; levels is the row's first level.
void rowSelect(Job& job, int y, const uint16_t* levels, const Slopes& slopes, int mapRow, int limit);

// The same pixel by pixel, reading both pictures: for maps whose levels
// change every few pixels, where spans would be shorter than a cache line.
// Blocks the limit decides whole are copied from one picture.
void rowSelectPerPixel(Job& job, int y, const uint16_t* levels, const LevelBlocks& blocks,
                       int mapRow, int limit);

// Row y of out is no longer what the held record says (something else was
// drawn over it): its next frame is drawn whole.
void forgetRow(Job& job, int y);

// Whole rows [y0, y1) of out copied from src.
void copyRows(ImageView src, ImageSpan out, int y0, int y1);

// d[i] = s[index[i]] for n pixels from a row of sn pixels; the indices rise.
void gatherPixels(uint32_t* d, const uint32_t* s, int sn, const int32_t* index, int n);

// A source frame drawn nearest-neighbour into the rectangle
// [dx0, dx1) x [dy0, dy1) of out (which may reach outside out: it is clipped),
// taking the source rectangle [sx0, sx1) x [sy0, sy1).
struct Blit {
  const ImageView* src;
  int sx0, sy0, sx1, sy1;
  int dx0, dy0, dx1, dy1;
};
void drawScaled(const Blit& blit, ImageSpan out);

// A Blit prepared for drawing row by row, so several pieces can share one
// pass over out: clipped to out, with the source column of each destination
// column and the source row of each destination row.
class ScaledPiece {
 public:
  ScaledPiece(const Blit& blit, ImageSpan out);
  // True when the piece draws row y.
  bool covers(int y) const { return y >= y0_ && y < y1_; }
  int top() const { return y0_; }
  int bottom() const { return y1_; }
  // Draws row y (covered). Rows go top to bottom: a row that shows the same
  // source row as the one above is copied from out, so what another piece
  // draws must not overlap this one.
  void drawRow(ImageSpan out, int y) const;

 private:
  ImageView src_;
  int x0_ = 0, x1_ = 0, y0_ = 0, y1_ = 0;
  bool unscaled_ = false;
  bool downscaled_ = false;  // fewer columns than the source: rows written past the cache
  std::vector<int32_t> columns_, rows_;
};

// The whole of src scaled into [x0, x1) x [y0, y1) of out.
void drawScaledWhole(ImageView src, ImageSpan out, int x0, int y0, int x1, int y1);

}  // namespace qv::xshow::fx
