// Stored colour values to RGB, as the desktop translates them: a value is
// either an RGB colour packed as red + 256 * green + 65536 * blue, or, with
// the high bit set (0x80000000 + n), desktop colour number n. Desktop colours
// follow the application palette, so the programs follow the desktop theme.
#pragma once

#include <cstdint>

namespace qv::sys {

// Desktop colour numbers the programs use.
namespace syscolor {
constexpr int kScrollBar = 0, kDesktop = 1, kActiveCaption = 2, kInactiveCaption = 3, kMenu = 4,
              kWindow = 5, kWindowFrame = 6, kMenuText = 7, kWindowText = 8, kCaptionText = 9,
              kActiveBorder = 10, kInactiveBorder = 11, kAppWorkspace = 12, kHighlight = 13,
              kHighlightText = 14, kButtonFace = 15, kButtonShadow = 16, kGrayText = 17,
              kButtonText = 18, kInactiveCaptionText = 19, kButtonHighlight = 20,
              kDarkShadow = 21, kLight = 22, kInfoText = 23, kInfoBackground = 24,
              kHotLight = 26, kGradientActiveCaption = 27, kGradientInactiveCaption = 28;
}  // namespace syscolor

// The packed RGB value of a colour value: a desktop colour becomes what the
// current palette gives it (the classic desktop scheme when there is no
// application yet, black for a number the table does not know); any other
// value stays as it is.
int32_t translateColor(int32_t colour);

}  // namespace qv::sys
