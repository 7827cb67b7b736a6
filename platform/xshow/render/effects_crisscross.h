// Parameter codes of the criss-cross effects (effects_crisscross.cpp).
#pragma once

namespace qv::xshow::fx {

// Where a band is uncovered from: its start edge (left/top), its end edge
// (right/bottom) or both at once, meeting in the middle.
enum BandSides { kFromStart = 0, kFromEnd = 1, kFromBoth = 2 };
constexpr int bands(int even, int odd) { return even | (odd << 2); }
enum CrossSchedule { kLagging = 0, kBounce = 1 };

}  // namespace qv::xshow::fx
