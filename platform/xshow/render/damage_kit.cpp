// Damage shapes shared by the effect families: rectangle differences and
// the joining of changed row spans into rectangles.
#include "platform/xshow/render/damage_kit.h"

#include <algorithm>

#include "platform/xshow/render/held_rows.h"

namespace qv::xshow::fx {

void damageWhole(DamageJob& job) { job.out.addWhole(); }

namespace {

// a \ b as up to four rectangles.
void addDifference(Damage& out, Rect a, Rect b) {
  if (a.empty()) return;
  const Rect i{std::max(a.x0, b.x0), std::max(a.y0, b.y0), std::min(a.x1, b.x1), std::min(a.y1, b.y1)};
  if (i.empty()) {
    out.add(a);
    return;
  }
  out.add({a.x0, a.y0, a.x1, i.y0});
  out.add({a.x0, i.y1, a.x1, a.y1});
  out.add({a.x0, i.y0, i.x0, i.y1});
  out.add({i.x1, i.y0, a.x1, i.y1});
}

}  // namespace

void addChange(Damage& out, Rect a, Rect b) {
  addDifference(out, a, b);
  addDifference(out, b, a);
}

namespace {

bool holds(Rect outer, Rect inner) {
  return inner.empty() || (outer.x0 <= inner.x0 && outer.y0 <= inner.y0 && outer.x1 >= inner.x1 && outer.y1 >= inner.y1);
}

}  // namespace

void addUnion(Damage& out, Rect a, Rect b) {
  if (holds(a, b)) {
    out.add(a);
    return;
  }
  if (!holds(b, a)) out.add(a);
  out.add(b);
}

SpanRects::~SpanRects() {
  while (!open_.empty()) close(open_.size() - 1);
}

void SpanRects::close(size_t i) {
  const Rect r = open_[i].rect;
  out_.add(columns_ ? Rect{r.y0, r.x0, r.y1, r.x1} : r);
  open_[i] = open_.back();
  open_.pop_back();
}

void SpanRects::add(int y0, int y1, int x0, int x1) {
  if (x1 <= x0 || y1 <= y0) return;
  for (size_t i = open_.size(); i-- > 0;) {
    if (open_[i].rect.y1 < y0) close(i);  // ended above these rows
  }
  // Joins the rectangle just above, or one it touches in these rows, that
  // grows least, when the pixels it then holds that did not change cost
  // less than one more rectangle (and a quarter of those that did, so a
  // shape's slant or raggedness is taken in).
  const int64_t area = int64_t(x1 - x0) * (y1 - y0);
  Open* best = nullptr;
  Rect bestRect;
  int64_t bestGrowth = 0;
  for (Open& o : open_) {
    const bool above = o.rect.y1 == y0;
    const bool beside = o.rect.y1 == y1 && x0 <= o.rect.x1 && x1 >= o.rect.x0;
    if (!above && !beside) continue;
    const Rect joined{std::min(o.rect.x0, x0), std::min(o.rect.y0, y0), std::max(o.rect.x1, x1),
                      std::max(o.rect.y1, y1)};
    const int64_t changed = o.changed + area;
    if (joined.area() - changed > kRectCostPixels + changed / 4) continue;
    const int64_t growth = joined.area() - o.rect.area();
    if (!best || growth < bestGrowth) best = &o, bestRect = joined, bestGrowth = growth;
  }
  if (best) {
    best->rect = bestRect;
    best->changed += area;
  } else {
    open_.push_back({{x0, y0, x1, y1}, area});
  }
}

void SpanRects::addChanged(int y0, int y1, const std::vector<int>& before, const std::vector<int>& after) {
  forEachStretch(before, after, [&](bool wasIn, bool isIn, int x0, int x1) {
    if (wasIn != isIn) add(y0, y1, x0, x1);
  });
}

}  // namespace qv::xshow::fx
