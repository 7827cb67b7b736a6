// Pictures cut into rectangular pieces and moved or scaled: the shared
// machinery of the expanding, squeezing and sliding effects. A layout is
// made per axis: up to two mappings from a source interval to a
// destination interval; the pieces are every x mapping crossed with every
// y mapping.
#pragma once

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

// Draws src cut and placed by the two layouts into out.
void drawPieces(const Frame& src, const AxisLayout& xs, const AxisLayout& ys, Frame& out);

// Copies `from` in place everywhere outside the destinations of the layouts.
void drawFromOutside(Job& job, const AxisLayout& xs, const AxisLayout& ys);

}  // namespace qv::xshow::fx
