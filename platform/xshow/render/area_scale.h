// Scaling a picture down by area: each pixel of the result is the average
// of the part of the source it covers, as a photograph should be reduced.
// Separable: rows are first combined into one row of 16-bit channels, which
// is then reduced along x. Weights are in 1/256, so each channel comes out
// within one step of the exact average. For reductions by less than half:
// the JPEG codec's own reduction by 2, 4 or 8 comes first.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>

#include "platform/xshow/render/renderer.h"

namespace qv::xshow {

// Whether a width x height picture can be scaled to outWidth x outHeight:
// each side more than half and at most the whole of the source's (up to
// three source lines to an output line, which keeps the weights exact
// enough).
bool AreaScalable(int width, int height, int outWidth, int outHeight);

// Scales a width x height source given a row at a time, from the top, into
// `out`, whose size must be AreaScalable from the source's; each output
// row is written as soon as its last source row is in. Rows past the
// source's height are ignored.
class AreaScaler {
 public:
  AreaScaler(int width, int height, Image& out);
  ~AreaScaler();
  AreaScaler(const AreaScaler&) = delete;
  AreaScaler& operator=(const AreaScaler&) = delete;

  // The next source row: `width` 0xAARRGGBB pixels.
  void addRow(const uint32_t* row);

 private:
  struct Plan;
  std::unique_ptr<Plan> plan_;
};

// The width x height source (0xAARRGGBB pixels, `stride` pixels a row)
// scaled to out's size by area; false, and out left as it is, when out's
// size is not AreaScalable from it.
bool ScaleDownByArea(const uint32_t* pixels, int width, int height, size_t stride, Image& out);

}  // namespace qv::xshow
