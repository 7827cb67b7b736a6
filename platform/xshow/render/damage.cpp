// The damage list: rectangles clipped to their frame.
#include "platform/xshow/render/damage.h"

#include <algorithm>

namespace qv::xshow {

void Damage::reset(int width, int height) {
  width_ = std::max(width, 0);
  height_ = std::max(height, 0);
  rects_.clear();
}

void Damage::add(Rect r) {
  r.x0 = std::max(r.x0, 0);
  r.y0 = std::max(r.y0, 0);
  r.x1 = std::min(r.x1, width_);
  r.y1 = std::min(r.y1, height_);
  if (!r.empty()) rects_.push_back(r);
}

}  // namespace qv::xshow
