// Drawing pictures cut into pieces by two axis layouts, row by row.
#include "platform/xshow/render/pieces.h"

#include <algorithm>

#include "platform/xshow/render/damage_kit.h"

namespace qv::xshow::fx {

namespace {

// Each piece tests its own rows, so this call leaves untouched any row that no piece covers.
void drawPieceRow(const Pieces& pieces, ImageSpan out, int y) {
  for (const ScaledPiece& piece : pieces) {
    if (piece.covers(y)) piece.drawRow(out, y);
  }
}

}  // namespace

// Pieces are added with the y mappings in the outer loop and the x mappings in the inner one; each
// piece pairs one x mapping's and one y mapping's source and destination intervals. For example,
// two x mappings and two y mappings give four pieces.
void addPieces(Pieces& pieces, ImageView src, const AxisLayout& xs, const AxisLayout& ys, ImageSpan out) {
  for (int j = 0; j < ys.count; ++j) {
    for (int i = 0; i < xs.count; ++i) {
      const Mapping& mx = xs.m[i];
      const Mapping& my = ys.m[j];
      pieces.emplace_back(Blit{&src, mx.slo, my.slo, mx.shi, my.shi, mx.dlo, my.dlo, mx.dhi, my.dhi},
                          out);
    }
  }
}

// All pieces are drawn for one row before moving to the next row, rather than one piece at a time.
void drawPieces(const Pieces& pieces, ImageSpan out) {
  for (int y = 0; y < out.height; ++y) drawPieceRow(pieces, out, y);
}

void drawPiecesOverOld(Job& job, const AxisLayout& xs, const AxisLayout& ys, const Pieces& pieces) {
  const int h = job.height();
  // At most two x mappings give at most four boundaries.
  int spans[4];
  int n = 0;
  for (int i = 0; i < xs.count; ++i) {
    spans[n++] = xs.m[i].dlo;
    spans[n++] = xs.m[i].dhi;
  }
  // rowFromAround needs the spans left to right: {50, 80, 0, 30} becomes {0, 30, 50, 80}.
  if (n == 4 && spans[0] > spans[2]) {
    std::swap(spans[0], spans[2]);
    std::swap(spans[1], spans[3]);
  }
  for (int y = 0; y < h; ++y) {
    bool covered = false;
    // A row is covered when any y mapping's destination holds it.
    for (int j = 0; j < ys.count; ++j) covered |= y >= ys.m[j].dlo && y < ys.m[j].dhi;
    // Rows the pieces cover get `from` only around them.
    rowFromAround(job, y, spans, covered ? n : 0);
    drawPieceRow(pieces, job.out, y);
  }
}

void addPlaces(Damage& out, const AxisLayout& xsBefore, const AxisLayout& ysBefore, const AxisLayout& xs,
               const AxisLayout& ys) {
  const auto place = [](const AxisLayout& x, const AxisLayout& y, int i, int j) {
    return Rect{x.m[i].dlo, y.m[j].dlo, x.m[i].dhi, y.m[j].dhi};
  };
  for (int j = 0; j < ys.count; ++j) {
    // The places before are read at the current layouts' indices, so the layouts before need at
    // least as many mappings.
    for (int i = 0; i < xs.count; ++i) addUnion(out, place(xsBefore, ysBefore, i, j), place(xs, ys, i, j));
  }
}

}  // namespace qv::xshow::fx
