// Parameter codes of the bar effects (effects_bars.cpp).
#pragma once

namespace qv::xshow::fx {

// When the even and odd bands move.
enum BarSchedule { kOddLags = 0, kEvenFirst = 1, kTogether = 2 };

}  // namespace qv::xshow::fx
