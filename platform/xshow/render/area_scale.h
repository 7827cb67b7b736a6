// Scaling a picture down by area: each pixel of the result is the average
// of the part of the source it covers, as a photograph should be reduced.
// Separable: rows are first combined into one row of 16-bit channels, which
// is then reduced along x. Weights are in 1/256, so each channel comes out
// within one step of the exact average. For reductions by less than half:
// the JPEG codec's own reduction by 2, 4 or 8 comes first.
#pragma once

#include <cstddef>
#include <cstdint>

#include "platform/xshow/render/renderer.h"

namespace qv::xshow {

// The width x height source (0xAARRGGBB pixels, `stride` pixels a row)
// scaled to out's size by area. Each side of out must be more than half
// and at most the whole of the source's (up to three source lines to an
// output line, which keeps the weights exact enough); false, and out left
// as it is, otherwise.
bool ScaleDownByArea(const uint32_t* pixels, int width, int height, size_t stride, Frame& out);

}  // namespace qv::xshow
