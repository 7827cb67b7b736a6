// Parameter codes of the sliding effects (effects_slide.cpp).
#pragma once

namespace qv::xshow::fx {

// Where the new picture comes from along one axis.
enum SlideFrom { kSlideStill = 0, kSlideFromStart = 1, kSlideFromEnd = 2, kSlideHalves = 3 };

}  // namespace qv::xshow::fx
