// The angle maps of the angle effects (diagonal sweeps, starburst): per pixel
// the fraction of the turn at which it changes, 16 bits, and the slopes a
// frame selects by. They depend on the kind and the frame size only, so one
// process-wide cache serves every transition: a map is built once per size
// (ahead of time with PrepareTransitionMaps, off the UI thread), not on the
// first frame of each transition. The cache keeps the maps of the last few
// sizes; a map in use stays alive while a frame draws with it.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/xshow/render/effect_kit.h"

namespace qv::xshow::fx {

struct AngleMap {
  std::vector<uint16_t> levels;
  Slopes slopes;
};

// The map of `kind` (AngleKind) at w x h, built now when the cache lacks it.
// Safe to call from any thread; two callers never build the same map twice.
std::shared_ptr<const AngleMap> angleMap(int kind, int w, int h);

}  // namespace qv::xshow::fx
