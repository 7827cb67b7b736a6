// Parameter codes of the angle effects (effects_angle.cpp).
#pragma once

namespace qv::xshow::fx {

enum AngleKind { kSweepAnticlockwise = 0, kSweepClockwise = 1, kStarburst = 2 };
constexpr int kAngleKinds = 3;

}  // namespace qv::xshow::fx
