// Where a frame of a transition differs from the frame before it: a short
// list of rectangles that together hold every pixel that changed (and a few
// that did not, where one rectangle is cheaper than several). The control
// repaints and presents only these, so the display copies only them.
#pragma once

#include <cstdint>
#include <vector>

namespace qv::xshow {

// The pixels [x0, x1) x [y0, y1).
struct Rect {
  int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
  bool empty() const { return x1 <= x0 || y1 <= y0; }
  int64_t area() const { return empty() ? 0 : int64_t(x1 - x0) * (y1 - y0); }
};

// Presenting one more rectangle costs a display about as much as copying
// this many pixels more (a request, and a copy set up per row).
constexpr int64_t kRectCostPixels = 4096;

class Damage {
 public:
  // No rectangles, in a frame of width x height.
  void reset(int width, int height);
  // Adds r clipped to the frame; nothing when that leaves nothing.
  void add(Rect r);
  void addWhole() { add({0, 0, width_, height_}); }
  // Joins the rectangles, when there are more than `bands`, band by band:
  // the frame's rows cut into that many bands, each band's parts joined
  // where the gap between them costs less than one more rectangle. A
  // display's region of many rectangles that overlap across rows is cut
  // into many more; these keep to their bands and stay few.
  void fitBands(int bands);

  const std::vector<Rect>& rects() const { return rects_; }
  bool empty() const { return rects_.empty(); }
  int width() const { return width_; }
  int height() const { return height_; }

 private:
  int width_ = 0, height_ = 0;
  std::vector<Rect> rects_;
};

}  // namespace qv::xshow
