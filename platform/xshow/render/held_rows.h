// What each row of a frame drawn in place holds, as the effects that choose
// between the old and the new picture at the same place drew it: the spans
// of the new picture, or the level map and limit that chose pixel by pixel.
// The next frame of the same transition, drawn into the same memory, then
// rewrites only the pixels that change sides.
#pragma once

#include <algorithm>
#include <cstdint>
#include <vector>

namespace qv::xshow::fx {

struct HeldRow {
  enum class Kind : uint8_t { Unknown, Spans, Levels };
  Kind kind = Kind::Unknown;
  // Spans: `from` in place outside these sorted, disjoint, non-empty
  // [x0, x1); inside them `to` in place (spansAreTo) or something else.
  std::vector<int> spans;
  bool spansAreTo = true;
  // Levels: `to` where the level map's row mapRow is below limit, `from`
  // elsewhere. A transition's level maps stay as they are while its frames
  // keep their size, so the row's number names its levels.
  int mapRow = -1;
  int limit = 0;
};

using HeldRows = std::vector<HeldRow>;

// What the memory a transition drew into last holds, row by row, and which
// memory that is, at which size. The rows describe only that memory at that
// size, and only while nothing else drew there.
struct HeldFrame {
  const uint32_t* at = nullptr;
  int width = 0;
  int height = 0;
  HeldRows rows;

  // About to draw into `pixels` at w x h: the rows stay known when that is
  // the memory and the size they describe and the caller says it still
  // holds the frame drawn last; otherwise every row is unknown.
  void drawingInto(const uint32_t* pixels, int w, int h, bool holdsLastFrame);
  // Nothing is kept: the effect does not draw in place.
  void drop();
};

// Every row unknown: the memory holds something else.
void forgetAll(HeldRows& rows, int height);

// Every row one whole picture: none of the new one, or all of it.
void holdWhole(HeldRows& rows, int height, int width, bool isNew);

// Calls stretch(inBefore, inAfter, x0, x1) for each stretch between the
// boundaries of the sorted, disjoint spans `before` and `after`, saying
// whether it lies in each.
template <typename Stretch>
void forEachStretch(const std::vector<int>& before, const std::vector<int>& after, Stretch stretch) {
  size_t i = 0, j = 0;
  bool inBefore = false, inAfter = false;
  int x = 0;
  while (i < before.size() || j < after.size()) {
    const int next = i == before.size()  ? after[j]
                     : j == after.size() ? before[i]
                                         : std::min(before[i], after[j]);
    if (next > x) stretch(inBefore, inAfter, x, next);
    x = next;
    if (i < before.size() && before[i] == next) inBefore = !inBefore, ++i;
    if (j < after.size() && after[j] == next) inAfter = !inAfter, ++j;
  }
}

}  // namespace qv::xshow::fx
