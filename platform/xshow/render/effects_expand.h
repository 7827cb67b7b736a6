// Parameter codes of the expanding effects (effects_expand.cpp).
#pragma once

namespace qv::xshow::fx {

// How the new picture's area grows along one axis.
enum Growth { kGrowStart = 0, kGrowMiddle = 1, kGrowEnd = 2, kGrowFull = 3, kGrowSides = 4 };
// What the old picture does meanwhile.
enum OldPicture { kStays = 0, kSqueezed = 1, kPushed = 2 };

}  // namespace qv::xshow::fx
