// Effects whose edge is a front with a shape, moving across the frame and
// uncovering the new picture in place behind it:
//   "Uneven shred"     ragged random edge (shreds of random thickness and
//                      random lead), seeded so a transition repeats;
//   "Triangular shred" a saw-tooth edge;
//   "Curved Reveal"    a round edge, its middle leading.
// A front moves along x (its shape is an offset per row) or along y (an
// offset per column); two fronts together uncover their union, e.g. "from
// bottom and right". "from horizon"/"from middle" fronts start on the middle
// line and go out both ways; "in to horizon"/"to centre" fronts come from
// both edges. The offsets are made once per size.
// Params: a = front along x, b = front along y (FrontKind); c = FrontShape.
#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/xshow/render/damage_kit.h"
#include "platform/xshow/render/effect_families.h"
#include "platform/xshow/render/effects_shred.h"
#include "platform/xshow/render/random.h"

namespace qv::xshow::fx {

namespace {

// Largest offset a shape gives along a motion length n.
int amplitude(int shape, int n) {
  switch (shape) {
    case kArc: return std::max(1, n / 3);
    case kSawTooth: return std::max(1, n / 8);
    default: return std::max(1, n / 6);
  }
}

// Offsets for the `count` lines across a front of amplitude r.
void makeOffsets(int shape, int count, int r, uint32_t seed, uint16_t* off) {
  Random rnd(seed);
  const double half = std::max(1.0, (count - 1) / 2.0);
  const int tooth = std::max(2, count / 6);
  for (int i = 0; i < count;) {
    if (shape == kArc) {
      const double u = (i - half) / half;  // -1 .. 1
      off[i++] = uint16_t(r * (1.0 - std::sqrt(std::max(0.0, 1.0 - u * u))));
    } else if (shape == kSawTooth) {
      const int phase = i % tooth;
      off[i++] = uint16_t(r * std::abs(2 * phase - tooth) / tooth);
    } else {  // kRagged: shreds of random thickness, each with its own lead
      const int thick = 1 + int(rnd.below(uint32_t(std::max(1, count / 90))));
      const int lead = int(rnd.below(uint32_t(r)));
      for (int k = 0; k < thick && i < count; ++k) off[i++] = uint16_t(lead);
    }
  }
}

// Distance of line `pos` from where a front of this kind starts, and the
// largest such distance, along a length n.
int distance(int kind, int n, int pos) {
  const int c = n / 2;
  switch (kind) {
    case kFrontEnd: return n - 1 - pos;
    case kFrontFromMiddle: return pos >= c ? pos - c : c - 1 - pos;
    case kFrontToMiddle: return std::min(pos, n - 1 - pos);
    default: return pos;  // kFrontStart
  }
}

int largestDistance(int kind, int n) {
  // Distances fall toward the start line and rise away from it: the largest
  // is at an end, or in the middle for fronts closing on it.
  return std::max({distance(kind, n, 0), distance(kind, n, n - 1), distance(kind, n, n / 2)});
}

// Where a front of this kind has reached, l lines past its start, as spans.
int frontSpans(int kind, int n, int l, int* xs) {
  l = std::clamp(l, 0, n);
  const int c = n / 2;
  switch (kind) {
    case kFrontEnd: xs[0] = n - l; xs[1] = n; return 2;
    case kFrontFromMiddle: xs[0] = c - l; xs[1] = c + l; return 2;
    case kFrontToMiddle:
      xs[0] = 0; xs[1] = l; xs[2] = std::max(l, n - l); xs[3] = n;
      return 4;
    default: xs[0] = 0; xs[1] = l; return 2;
  }
}

// Progress t as the distance a front covers, offsets included.
int reach(double t, int kind, int n, int r) { return int(t * (largestDistance(kind, n) + 1 + r)); }

// The offsets of the rows (of the front along x) then of the columns (of
// the front along y), made when the size is new.
void makeOffsetMaps(Maps& maps, int w, int h, int shape, uint32_t seed) {
  if (!maps.stale(w, h)) return;
  maps.levels.assign(size_t(h + w), 0);
  makeOffsets(shape, h, amplitude(shape, w), seed, maps.levels.data());
  makeOffsets(shape, w, amplitude(shape, h), seed ^ 0x9E3779B9u, maps.levels.data() + h);
  maps.blocks.build(maps.levels.data() + h, 1, w);
}

// The lines along a length n that a front of this kind, with these
// offsets across it, has changed between reaching `before` and `after`.
void addFrontChange(SpanRects& rects, int kind, int n, const uint16_t* offsets, int count, int before,
                    int after) {
  std::vector<int> was, is;
  int xs[4];
  for (int i = 0; i < count; ++i) {
    spansOf(xs, frontSpans(kind, n, before - offsets[i], xs), n, was);
    spansOf(xs, frontSpans(kind, n, after - offsets[i], xs), n, is);
    rects.addChanged(i, i + 1, was, is);
  }
}

}  // namespace

void drawFront(Job& job) {
  const int w = job.width(), h = job.height();
  const int kx = job.p.a, ky = job.p.b, shape = job.p.c;
  const int rx = amplitude(shape, w), ry = amplitude(shape, h);
  makeOffsetMaps(job.maps, w, h, shape, job.seed);
  const uint16_t* rowOff = job.maps.levels.data();
  const uint16_t* colOff = rowOff + h;
  const int px = kx == kFrontNone ? 0 : reach(job.t, kx, w, rx);
  const int py = ky == kFrontNone ? 0 : reach(job.t, ky, h, ry);
  int xs[4];
  for (int y = 0; y < h; ++y) {
    const int count = kx == kFrontNone ? 0 : frontSpans(kx, w, px - rowOff[y], xs);
    const int limit = ky == kFrontNone ? 0 : py - distance(ky, h, y);
    if (limit <= 0) {  // the front along y has not reached this row
      rowSpans(job, y, xs, count);
      continue;
    }
    rowSelectPerPixel(job, y, colOff, job.maps.blocks, 0, limit);
    if (limit > ry) continue;  // it has passed: the row is new already
    for (int i = 0; i < count; i += 2) {
      const int x0 = std::clamp(xs[i], 0, w), x1 = std::clamp(xs[i + 1], x0, w);
      copySpan(job.to, job.out, y, x0, x1);
    }
    if (count > 0) forgetRow(job, y);  // both fronts: neither record alone holds the row
  }
}

// The new picture shows where either front has reached: each row changes
// where the front along x moved, each column where the front along y did.
void damageFront(DamageJob& job) {
  const int w = job.w, h = job.h, kx = job.p.a, ky = job.p.b, shape = job.p.c;
  makeOffsetMaps(job.maps, w, h, shape, job.seed);
  const uint16_t* rowOff = job.maps.levels.data();
  if (kx != kFrontNone) {
    const int rx = amplitude(shape, w);
    SpanRects rows(job.out);
    addFrontChange(rows, kx, w, rowOff, h, reach(job.before, kx, w, rx), reach(job.t, kx, w, rx));
  }
  if (ky != kFrontNone) {
    const int ry = amplitude(shape, h);
    SpanRects columns(job.out, true);
    addFrontChange(columns, ky, h, rowOff + h, w, reach(job.before, ky, h, ry), reach(job.t, ky, h, ry));
  }
}

}  // namespace qv::xshow::fx
