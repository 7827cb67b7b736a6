// Colours as the control's callers give them: red + 256 * green + 65536 *
// blue, or with the high bit set a desktop colour number (translated by the
// platform, following the application palette).
#pragma once

#include <cstdint>

namespace qv::xshow {

// The colour as a frame pixel, 0xFFRRGGBB.
uint32_t framePixel(int32_t windowsColour);

}  // namespace qv::xshow
