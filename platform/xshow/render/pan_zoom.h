// Pan and zoom: a picture prepared a little larger than the frame is shown
// through a view, the part of it that fills the frame, which drifts and
// zooms slowly along a straight path chosen per picture. Every view of a
// path lies inside the picture and has the frame's shape, so a frame shows
// nothing but the picture, undistorted.
//
// Frames are resampled bilinearly in 8-bit fixed point: per frame a table
// of the source column and weight of each frame column; per frame row the
// two source rows blended by the row's weight, then the columns gathered
// and blended by theirs. Every step is a vectorised row kernel.
#pragma once

#include <cstdint>

#include "platform/xshow/render/image.h"

namespace qv::xshow {

// How much larger than the frame, a side, a picture for pan and zoom is
// prepared: the room the drift moves in without enlarging the picture.
inline constexpr double kPanZoomMargin = 1.08;

// The size a picture for pan and zoom in a width x height frame is prepared at.
struct PanZoomSize {
  int width = 0, height = 0;
};
PanZoomSize PanZoomPictureSize(int width, int height);

// The part of a picture shown in the whole frame, in picture pixels.
struct View {
  double x = 0, y = 0, width = 0, height = 0;
  bool operator==(const View&) const = default;
};

// A straight drift: the view moves and changes size evenly from `from` (at
// progress 0) to `to` (at 1).
struct DriftPath {
  View from, to;
  View at(double t) const;  // t clamped to [0, 1]
};

// A path for a pictureWidth x pictureHeight picture in a width x height
// frame: the largest view of the frame's shape the picture holds, zoomed in
// or out by about 6 %, while it pans across the room the zoom leaves in a
// direction, and zooming in or out, drawn from `seed`.
DriftPath RandomDriftPath(int pictureWidth, int pictureHeight, int width, int height, uint32_t seed);

// The view of the picture resampled bilinearly into the whole of out. Pixels
// beyond the picture's edge repeat the edge; the view of a path never needs them.
void DrawView(ImageView picture, const View& view, ImageSpan out);

}  // namespace qv::xshow
