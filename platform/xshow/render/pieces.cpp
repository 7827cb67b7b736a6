// Drawing pictures cut into pieces by two axis layouts.
#include "platform/xshow/render/pieces.h"

#include <algorithm>

namespace qv::xshow::fx {

void drawPieces(const Frame& src, const AxisLayout& xs, const AxisLayout& ys, Frame& out) {
  for (int j = 0; j < ys.count; ++j) {
    for (int i = 0; i < xs.count; ++i) {
      const Mapping& mx = xs.m[i];
      const Mapping& my = ys.m[j];
      drawScaled({&src, mx.slo, my.slo, mx.shi, my.shi, mx.dlo, my.dlo, mx.dhi, my.dhi}, out);
    }
  }
}

void drawFromOutside(Job& job, const AxisLayout& xs, const AxisLayout& ys) {
  const int h = job.height();
  int spans[4];
  int n = 0;
  for (int i = 0; i < xs.count; ++i) {
    spans[n++] = xs.m[i].dlo;
    spans[n++] = xs.m[i].dhi;
  }
  if (n == 4 && spans[0] > spans[2]) {
    std::swap(spans[0], spans[2]);
    std::swap(spans[1], spans[3]);
  }
  for (int y = 0; y < h; ++y) {
    bool covered = false;
    for (int j = 0; j < ys.count; ++j) covered |= y >= ys.m[j].dlo && y < ys.m[j].dhi;
    // Rows the pieces cover get `from` only around them; the pieces come after.
    const int w = job.width();
    int x = 0;
    for (int k = 0; covered && k < n; k += 2) {
      const int x0 = std::clamp(spans[k], x, w);
      copySpan(job.from, job.out, y, x, x0);
      x = std::clamp(spans[k + 1], x0, w);
    }
    copySpan(job.from, job.out, y, x, w);
  }
}

}  // namespace qv::xshow::fx
