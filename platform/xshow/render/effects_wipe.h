// Parameter codes of the rectangular reveals (effects_wipe.cpp).
#pragma once

namespace qv::xshow::fx {

// Where a growing extent sits along one axis.
enum Anchor { kStart = 0, kMiddle = 1, kEnd = 2, kFull = 3 };
// Which side of the rectangle shows the new picture.
enum RectMode { kInside = 0, kOutside = 1, kQuarters = 2 };

}  // namespace qv::xshow::fx
