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
  const uint16_t* levels = nullptr;  // Levels: `to` where levels[x] < limit, `from` elsewhere
  int limit = 0;
};

using HeldRows = std::vector<HeldRow>;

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
