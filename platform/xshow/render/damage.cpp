// The damage list: rectangles clipped to their frame, and joined into bands
// for presenting.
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
  // Clipping can leave a rectangle empty, for example one wholly outside the frame, and such a
  // rectangle is not kept.
  if (!r.empty()) rects_.push_back(r);
}

void Damage::fitBands(int bands) {
  if (bands <= 0 || int(rects_.size()) <= bands) return;
  // The band height is rounded up: a height of 100 in 3 bands gives rows 0-34, 34-68 and 68-100. A
  // rectangle that crosses bands is cut into one part per band.
  const int bandHeight = (height_ + bands - 1) / bands;
  std::vector<Rect> parts, fitted;
  for (int y0 = 0; y0 < height_; y0 += bandHeight) {
    const int y1 = std::min(height_, y0 + bandHeight);
    parts.clear();
    for (const Rect& r : rects_) {
      if (r.y0 < y1 && r.y1 > y0) parts.push_back({r.x0, std::max(r.y0, y0), r.x1, std::min(r.y1, y1)});
    }
    std::sort(parts.begin(), parts.end(), [](const Rect& a, const Rect& b) { return a.x0 < b.x0; });
    const size_t first = fitted.size();
    // A 34-row band joins parts up to 120 pixels apart, since 4096 / 34 is 120. Overlapping parts
    // always join, because their gap is negative.
    const int64_t gapLimit = kRectCostPixels / (y1 - y0);
    for (const Rect& p : parts) {
      Rect* last = fitted.size() > first ? &fitted.back() : nullptr;
      if (last && p.x0 - last->x1 <= gapLimit) {
        *last = {last->x0, std::min(last->y0, p.y0), std::max(last->x1, p.x1), std::max(last->y1, p.y1)};
      } else {
        fitted.push_back(p);
      }
    }
  }
  rects_.swap(fitted);
}

}  // namespace qv::xshow
