// Colours as the control's callers give them: red + 256 * green + 65536 *
// blue, or with the high bit set a desktop colour number.
#include "platform/xshow/widget/windows_color.h"

#include "platform/system/translate_color.h"

namespace qv::xshow {

uint32_t framePixel(int32_t windowsColour) {
  const uint32_t value = uint32_t(sys::translateColor(windowsColour));
  const uint32_t red = value & 0xFF, green = (value >> 8) & 0xFF, blue = (value >> 16) & 0xFF;
  return 0xFF000000u | (red << 16) | (green << 8) | blue;
}

}  // namespace qv::xshow
