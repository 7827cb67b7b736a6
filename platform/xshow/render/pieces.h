// Pictures cut into rectangular pieces and moved or scaled: the shared
// machinery of the expanding, squeezing and sliding effects. A layout is
// made per axis: up to two mappings from a source interval to a
// destination interval; the pieces are every x mapping crossed with every
// y mapping. Pieces are drawn together row by row, so each row of the
// output is written once while it is in cache.
#pragma once

#include <vector>

#include "platform/xshow/render/effect_kit.h"

namespace qv::xshow::fx {

struct Mapping {
  int dlo, dhi;  // destination [dlo, dhi), may reach outside the frame
  int slo, shi;  // source [slo, shi)
};

struct AxisLayout {
  Mapping m[2];
  int count = 0;
  void add(int dlo, int dhi, int slo, int shi) { m[count++] = {dlo, dhi, slo, shi}; }
};

using Pieces = std::vector<ScaledPiece>;

// Adds the pieces of src cut and placed by the two layouts into out.
void addPieces(Pieces& pieces, ImageView src, const AxisLayout& xs, const AxisLayout& ys, ImageSpan out);

// Draws the pieces, which do not overlap, into out.
void drawPieces(const Pieces& pieces, ImageSpan out);

// Draws the pieces placed by the layouts, with `from` in place everywhere
// outside them.
void drawPiecesOverOld(Job& job, const AxisLayout& xs, const AxisLayout& ys, const Pieces& pieces);

// Adds the rectangles the pieces placed by two pairs of layouts cover,
// where the pieces are drawn in two frames: each piece's two places.
void addPlaces(Damage& out, const AxisLayout& xsBefore, const AxisLayout& ysBefore, const AxisLayout& xs,
               const AxisLayout& ys);

}  // namespace qv::xshow::fx
