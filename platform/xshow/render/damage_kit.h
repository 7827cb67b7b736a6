// Shared shapes of the effects' damage: what changed between two frames of
// a transition as rectangles, from the geometry each family draws by.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/xshow/render/damage.h"
#include "platform/xshow/render/effect_kit.h"

namespace qv::xshow::fx {

// The whole frame: for effects that move or blend every pixel.
void damageWhole(DamageJob& job);

// Where a frame that shows a picture in a and one that shows it in b
// differ, for pictures uncovered in place: a \ b and b \ a.
void addChange(Damage& out, Rect a, Rect b);

// Both rectangles, or the one that holds the other.
void addUnion(Damage& out, Rect a, Rect b);

// Turns the changed spans of a frame's rows, given top to bottom, into
// rectangles: a span joins a rectangle above it (or beside it, in the same
// rows) while the unchanged pixels that adds cost less than presenting one
// more rectangle. With `columns` it is given the changed spans of columns,
// left to right, and does the same across.
class SpanRects {
 public:
  explicit SpanRects(Damage& out, bool columns = false) : out_(out), columns_(columns) {}
  ~SpanRects();
  SpanRects(const SpanRects&) = delete;
  SpanRects& operator=(const SpanRects&) = delete;

  // [x0, x1) changed in rows [y0, y1) (columns, with `columns`); y0 never
  // goes back.
  void add(int y0, int y1, int x0, int x1);
  // Each stretch that lies in exactly one of the sorted, disjoint span
  // lists changed in rows [y0, y1): a row drawn with `before`'s spans of
  // the new picture and then with `after`'s.
  void addChanged(int y0, int y1, const std::vector<int>& before, const std::vector<int>& after);

 private:
  struct Open {
    Rect rect;
    int64_t changed;  // pixels of the spans it holds
  };
  void close(size_t i);

  Damage& out_;
  bool columns_;
  std::vector<Open> open_;
};

}  // namespace qv::xshow::fx
