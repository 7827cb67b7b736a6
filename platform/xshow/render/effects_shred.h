// Parameter codes of the front effects (effects_shred.cpp).
#pragma once

namespace qv::xshow::fx {

// Where a front starts and which way it goes.
enum FrontKind {
  kFrontNone = 0,
  kFrontStart = 1,       // from the left / top edge
  kFrontEnd = 2,         // from the right / bottom edge
  kFrontFromMiddle = 3,  // from the middle line out both ways
  kFrontToMiddle = 4,    // from both edges in to the middle line
};
// The shape of its edge.
enum FrontShape { kRagged = 0, kSawTooth = 1, kArc = 2 };

}  // namespace qv::xshow::fx
