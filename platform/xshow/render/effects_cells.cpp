// Effects that uncover the new picture in place cell by cell, in a seeded
// random order: "Speckle appear from X" with small cells whose order leans
// from edge X across the frame, "Random squares appear" with large squares
// in no order. Each cell's turn (16 bits) is made once per size, spread
// along the row; a frame selects small cells pixel by pixel and copies runs
// of large ones.
// Params: a = edge the speckle leans from (CellOrder).
#include <algorithm>

#include "platform/xshow/render/damage_kit.h"
#include "platform/xshow/render/effect_families.h"
#include "platform/xshow/render/effects_cells.h"
#include "platform/xshow/render/random.h"

namespace qv::xshow::fx {

namespace {

int cellSize(int order, int w, int h) {
  if (order == kAnyOrder) return std::max(2, std::max(w, h) / 16);  // squares
  return std::max(1, (w + h) / 600);                                 // speckle
}

// Position 0..1 of cell (i, j) of (nx, ny) along the lean of `order`.
double lean(int order, int i, int j, int nx, int ny) {
  const double u = (i + 0.5) / nx, v = (j + 0.5) / ny;
  switch (order) {
    case kFromRight: return 1.0 - u;
    case kFromLeft: return u;
    case kFromBottom: return 1.0 - v;
    case kFromTop: return v;
    default: return 0.0;
  }
}

bool leansAcrossRows(int order) { return order == kFromBottom || order == kFromTop; }

// Turn = 60% lean + 40% noise for speckle, all noise for squares. The turns
// are new with every transition (its seed) and made once per size; the
// lean part is worked out only for rows that change it.
void makeTurns(Maps& maps, int w, int h, int order, uint32_t seed, int cell) {
  const int nx = (w + cell - 1) / cell, ny = (h + cell - 1) / cell;
  const double noise = order == kAnyOrder ? 1.0 : 0.4;
  Random rnd(seed);
  std::vector<double> leanPart(size_t(nx), 0.0);
  std::vector<uint16_t>& turns = maps.levels;
  turns.resize(size_t(ny) * size_t(w));
  for (int j = 0; j < ny; ++j) {
    if (j == 0 || leansAcrossRows(order)) {
      for (int i = 0; i < nx; ++i) leanPart[size_t(i)] = (1.0 - noise) * lean(order, i, j, nx, ny);
    }
    uint16_t* row = turns.data() + size_t(j) * size_t(w);
    for (int i = 0; i < nx; ++i) {
      const double r = rnd.below(65536) / 65536.0;
      const double turn = leanPart[size_t(i)] + noise * r;
      const uint16_t level = uint16_t(std::min(65535.0, turn * 65536.0));
      const int x1 = std::min(w, (i + 1) * cell);
      for (int x = i * cell; x < x1; ++x) row[x] = level;
    }
  }
}

// Cells narrower than a cache line share lines between both pictures:
// selecting pixel by pixel beats copying such short spans.
bool selectsPerPixel(int cell) { return cell * int(sizeof(uint32_t)) < kCacheLineBytes; }

// The turns of every cell row, with the blocks or slopes a frame selects
// by, made when the size is new.
void makeTurnMaps(Maps& maps, int w, int h, int order, uint32_t seed, int cell) {
  if (!maps.stale(w, h)) return;
  makeTurns(maps, w, h, order, seed, cell);
  const int cellRows = (h + cell - 1) / cell;
  if (selectsPerPixel(cell)) {
    maps.blocks.build(maps.levels.data(), cellRows, w);
  } else {
    maps.slopes.build(maps.levels.data(), cellRows, w);
  }
}

// The blocks of cell row j that hold a turn in [before, after), as spans.
void addTurnedBlocks(SpanRects& rects, const LevelBlocks& blocks, int j, int w, int y0, int y1, int before,
                     int after) {
  const uint16_t* lowest = blocks.lowest.data() + size_t(j) * size_t(blocks.perRow);
  const uint16_t* highest = blocks.highest.data() + size_t(j) * size_t(blocks.perRow);
  const int n = LevelBlocks::kBlockPixels;
  for (int b = 0; b < blocks.perRow;) {
    const auto turns = [&](int k) { return lowest[k] < after && highest[k] >= before; };
    if (!turns(b)) {
      ++b;
      continue;
    }
    int e = b + 1;
    while (e < blocks.perRow && turns(e)) ++e;
    rects.add(y0, y1, b * n, std::min(w, e * n));
    b = e;
  }
}

}  // namespace

void drawCells(Job& job) {
  const int w = job.width(), h = job.height();
  const int cell = cellSize(job.p.a, w, h);
  const bool perPixel = selectsPerPixel(cell);
  makeTurnMaps(job.maps, w, h, job.p.a, job.seed, cell);
  const int limit = int(job.t * 65536.0);
  for (int y = 0; y < h; ++y) {
    const int cellRow = y / cell;
    const uint16_t* turns = job.maps.levels.data() + size_t(cellRow) * size_t(w);
    if (perPixel) {
      rowSelectPerPixel(job, y, turns, job.maps.blocks, cellRow, limit);
    } else {
      rowSelect(job, y, turns, job.maps.slopes, cellRow, limit);
    }
  }
}

// The cells whose turn came between the two frames.
void damageCells(DamageJob& job) {
  const int w = job.w, h = job.h, cell = cellSize(job.p.a, w, h);
  makeTurnMaps(job.maps, w, h, job.p.a, job.seed, cell);
  const int before = int(job.before * 65536.0), after = int(job.t * 65536.0);
  SpanRects rects(job.out);
  std::vector<int> xs;
  for (int j = 0; j * cell < h; ++j) {
    const int y0 = j * cell, y1 = std::min(h, y0 + cell);
    if (selectsPerPixel(cell)) {
      addTurnedBlocks(rects, job.maps.blocks, j, w, y0, y1, before, after);
      continue;
    }
    levelSpans(job.maps.levels.data() + size_t(j) * size_t(w), job.maps.slopes, j, before, after, xs);
    for (size_t i = 0; i < xs.size(); i += 2) rects.add(y0, y1, xs[i], xs[i + 1]);
  }
}

}  // namespace qv::xshow::fx
