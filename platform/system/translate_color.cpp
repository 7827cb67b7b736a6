// Desktop colour numbers mapped to palette roles. Without a GUI application
// (no palette to ask) the classic desktop scheme answers.
#include "platform/system/translate_color.h"

#include <QGuiApplication>
#include <QPalette>
#include <array>

namespace qv::sys {
namespace {

// Red goes in the low byte, then green, then blue: packRgb(212, 208, 200) is 212 + 53248 +
// 13107200 = 13160660. The top byte stays zero for channels 0 to 255, so such a result is never
// negative.
constexpr int32_t packRgb(int red, int green, int blue) { return red + 256 * green + 65536 * blue; }

// Maps one desktop colour number to the palette group and role that stand for it, plus the value
// used when no palette exists.
struct SystemColorEntry {
  int index;
  QPalette::ColorGroup group;
  QPalette::ColorRole role;
  int32_t classic;  // the colour of the classic desktop scheme
};

// One row per desktop colour number the programs can name.
constexpr std::array<SystemColorEntry, 28> kSystemColors{{
    {syscolor::kScrollBar, QPalette::Active, QPalette::Button, packRgb(212, 208, 200)},
    {syscolor::kDesktop, QPalette::Active, QPalette::Dark, packRgb(58, 110, 165)},
    {syscolor::kActiveCaption, QPalette::Active, QPalette::Highlight, packRgb(10, 36, 106)},
    {syscolor::kInactiveCaption, QPalette::Active, QPalette::Mid, packRgb(128, 128, 128)},
    {syscolor::kMenu, QPalette::Active, QPalette::Window, packRgb(212, 208, 200)},
    {syscolor::kWindow, QPalette::Active, QPalette::Base, packRgb(255, 255, 255)},
    {syscolor::kWindowFrame, QPalette::Active, QPalette::Shadow, packRgb(0, 0, 0)},
    {syscolor::kMenuText, QPalette::Active, QPalette::WindowText, packRgb(0, 0, 0)},
    {syscolor::kWindowText, QPalette::Active, QPalette::Text, packRgb(0, 0, 0)},
    {syscolor::kCaptionText, QPalette::Active, QPalette::HighlightedText, packRgb(255, 255, 255)},
    {syscolor::kActiveBorder, QPalette::Active, QPalette::Window, packRgb(212, 208, 200)},
    {syscolor::kInactiveBorder, QPalette::Inactive, QPalette::Window, packRgb(212, 208, 200)},
    {syscolor::kAppWorkspace, QPalette::Active, QPalette::Dark, packRgb(128, 128, 128)},
    {syscolor::kHighlight, QPalette::Active, QPalette::Highlight, packRgb(10, 36, 106)},
    {syscolor::kHighlightText, QPalette::Active, QPalette::HighlightedText, packRgb(255, 255, 255)},
    {syscolor::kButtonFace, QPalette::Active, QPalette::Button, packRgb(212, 208, 200)},
    {syscolor::kButtonShadow, QPalette::Active, QPalette::Dark, packRgb(128, 128, 128)},
    {syscolor::kGrayText, QPalette::Disabled, QPalette::Text, packRgb(128, 128, 128)},
    {syscolor::kButtonText, QPalette::Active, QPalette::ButtonText, packRgb(0, 0, 0)},
    {syscolor::kInactiveCaptionText, QPalette::Disabled, QPalette::WindowText, packRgb(212, 208, 200)},
    {syscolor::kButtonHighlight, QPalette::Active, QPalette::Light, packRgb(255, 255, 255)},
    {syscolor::kDarkShadow, QPalette::Active, QPalette::Shadow, packRgb(64, 64, 64)},
    {syscolor::kLight, QPalette::Active, QPalette::Midlight, packRgb(212, 208, 200)},
    {syscolor::kInfoText, QPalette::Active, QPalette::ToolTipText, packRgb(0, 0, 0)},
    {syscolor::kInfoBackground, QPalette::Active, QPalette::ToolTipBase, packRgb(255, 255, 225)},
    {syscolor::kHotLight, QPalette::Active, QPalette::Link, packRgb(0, 0, 128)},
    {syscolor::kGradientActiveCaption, QPalette::Active, QPalette::Highlight, packRgb(166, 202, 240)},
    {syscolor::kGradientInactiveCaption, QPalette::Active, QPalette::Mid, packRgb(192, 192, 192)},
}};

}  // namespace

// Non-negative values are already RGB. A negative one has the high bit set, and masking that bit
// off leaves the desktop number: 0x80000005 gives 5, kWindow, which reads Base of the Active
// group.
int32_t translateColor(int32_t colour) {
  if (colour >= 0) return colour;
  const int index = static_cast<int>(static_cast<uint32_t>(colour) & 0x7FFFFFFFu);
  // A linear search over the rows. Each number has one row, so the first match is the only one.
  // Number 25 has no row and, like any unknown number, falls through to 0.
  for (const SystemColorEntry& e : kSystemColors) {
    if (e.index != index) continue;
    // qGuiApp is null until a QGuiApplication exists, so the classic value answers then: kWindow
    // gives 255 + 256*255 + 65536*255 = 16777215.
    if (!qGuiApp) return e.classic;
    // Only red, green and blue are kept; the palette colour's alpha is dropped.
    const QColor c = QGuiApplication::palette().color(e.group, e.role);
    return packRgb(c.red(), c.green(), c.blue());
  }
  return 0;
}

}  // namespace qv::sys
