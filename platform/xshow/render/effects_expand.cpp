// Expanding effects: the new picture, scaled, fills an area that grows.
//   "Expand from X"     the area grows from edge or corner X over the old
//                       picture, which stays in place.
//   "Expand out from"   the area grows from the middle outwards.
//   "Expand in to middle", "Quarters Expand"
//                       the new picture's halves (quarters) grow from the
//                       edges (corners) until they meet in the middle.
//   "Expand in from X"  the area grows from X and the old picture is squeezed
//                       into what is left ("from sides": into the middle).
// Params: a, b = growth along x and y (Growth); c = what the old picture does
// (OldPicture).
#include <algorithm>

#include "platform/xshow/render/damage_kit.h"
#include "platform/xshow/render/effect_families.h"
#include "platform/xshow/render/effects_expand.h"
#include "platform/xshow/render/pieces.h"

namespace qv::xshow::fx {

namespace {

// Where the new picture goes along one axis of length n when it has grown to e.
AxisLayout newLayout(int growth, int n, int e) {
  AxisLayout l;
  switch (growth) {
    case kGrowStart: l.add(0, e, 0, n); break;
    case kGrowEnd: l.add(n - e, n, 0, n); break;
    case kGrowMiddle: l.add((n - e) / 2, (n - e) / 2 + e, 0, n); break;
    case kGrowSides:
      l.add(0, e / 2, 0, n / 2);
      l.add(n - (e - e / 2), n, n / 2, n);
      break;
    default: l.add(0, n, 0, n); break;
  }
  return l;
}

// Where the old picture goes along the animated axis: into what the new one
// leaves, squeezed or pushed out whole.
AxisLayout oldLayout(int growth, int old, int n, int e) {
  AxisLayout l;
  const bool push = old == kPushed;
  switch (growth) {
    case kGrowStart: l.add(e, n, 0, push ? n - e : n); break;
    case kGrowEnd: l.add(0, n - e, push ? e : 0, n); break;
    default: l.add(e / 2, n - (e - e / 2), 0, n); break;  // kGrowSides
  }
  return l;
}

}  // namespace

void drawExpand(Job& job) {
  const int w = job.width(), h = job.height();
  const AxisLayout nx = newLayout(job.p.a, w, scaled(job.t, w));
  const AxisLayout ny = newLayout(job.p.b, h, scaled(job.t, h));
  Pieces pieces;
  if (job.p.c == kStays) {
    addPieces(pieces, job.to, nx, ny, job.out);
    drawPiecesOverOld(job, nx, ny, pieces);
    return;
  }
  AxisLayout full;
  if (job.p.a != kGrowFull) {  // old picture moves along x
    full.add(0, h, 0, h);
    addPieces(pieces, job.from, oldLayout(job.p.a, job.p.c, w, scaled(job.t, w)), full, job.out);
  } else {  // along y
    full.add(0, w, 0, w);
    addPieces(pieces, job.from, full, oldLayout(job.p.b, job.p.c, h, scaled(job.t, h)), job.out);
  }
  addPieces(pieces, job.to, nx, ny, job.out);
  drawPieces(pieces, job.out);
}

// Over the old picture that stays, the new one is scaled anew into its
// area in each frame; a squeezed or pushed old picture moves everywhere.
void damageExpand(DamageJob& job) {
  if (job.p.c != kStays) {
    damageWhole(job);
    return;
  }
  const auto xs = [&](double t) { return newLayout(job.p.a, job.w, scaled(t, job.w)); };
  const auto ys = [&](double t) { return newLayout(job.p.b, job.h, scaled(t, job.h)); };
  addPlaces(job.out, xs(job.before), ys(job.before), xs(job.t), ys(job.t));
}

}  // namespace qv::xshow::fx
