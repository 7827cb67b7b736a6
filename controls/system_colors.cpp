// Desktop colour numbers mapped to palette roles. Without a GUI application
// (no palette to ask) the classic desktop scheme answers.
#include "controls/system_colors.h"

#include <QGuiApplication>
#include <QPalette>
#include <array>

namespace qv::controls {
namespace {

struct SystemColorEntry {
  int index;
  QPalette::ColorGroup group;
  QPalette::ColorRole role;
  Color classic;  // the colour of the classic desktop scheme
};

// One row per desktop colour number the programs can name.
constexpr std::array<SystemColorEntry, 28> kSystemColors{{
    {sys::kScrollBar, QPalette::Active, QPalette::Button, packRgb(212, 208, 200)},
    {sys::kDesktop, QPalette::Active, QPalette::Dark, packRgb(58, 110, 165)},
    {sys::kActiveCaption, QPalette::Active, QPalette::Highlight, packRgb(10, 36, 106)},
    {sys::kInactiveCaption, QPalette::Active, QPalette::Mid, packRgb(128, 128, 128)},
    {sys::kMenu, QPalette::Active, QPalette::Window, packRgb(212, 208, 200)},
    {sys::kWindow, QPalette::Active, QPalette::Base, packRgb(255, 255, 255)},
    {sys::kWindowFrame, QPalette::Active, QPalette::Shadow, packRgb(0, 0, 0)},
    {sys::kMenuText, QPalette::Active, QPalette::WindowText, packRgb(0, 0, 0)},
    {sys::kWindowText, QPalette::Active, QPalette::Text, packRgb(0, 0, 0)},
    {sys::kCaptionText, QPalette::Active, QPalette::HighlightedText, packRgb(255, 255, 255)},
    {sys::kActiveBorder, QPalette::Active, QPalette::Window, packRgb(212, 208, 200)},
    {sys::kInactiveBorder, QPalette::Inactive, QPalette::Window, packRgb(212, 208, 200)},
    {sys::kAppWorkspace, QPalette::Active, QPalette::Dark, packRgb(128, 128, 128)},
    {sys::kHighlight, QPalette::Active, QPalette::Highlight, packRgb(10, 36, 106)},
    {sys::kHighlightText, QPalette::Active, QPalette::HighlightedText, packRgb(255, 255, 255)},
    {sys::kButtonFace, QPalette::Active, QPalette::Button, packRgb(212, 208, 200)},
    {sys::kButtonShadow, QPalette::Active, QPalette::Dark, packRgb(128, 128, 128)},
    {sys::kGrayText, QPalette::Disabled, QPalette::Text, packRgb(128, 128, 128)},
    {sys::kButtonText, QPalette::Active, QPalette::ButtonText, packRgb(0, 0, 0)},
    {sys::kInactiveCaptionText, QPalette::Disabled, QPalette::WindowText, packRgb(212, 208, 200)},
    {sys::kButtonHighlight, QPalette::Active, QPalette::Light, packRgb(255, 255, 255)},
    {sys::kDarkShadow, QPalette::Active, QPalette::Shadow, packRgb(64, 64, 64)},
    {sys::kLight, QPalette::Active, QPalette::Midlight, packRgb(212, 208, 200)},
    {sys::kInfoText, QPalette::Active, QPalette::ToolTipText, packRgb(0, 0, 0)},
    {sys::kInfoBackground, QPalette::Active, QPalette::ToolTipBase, packRgb(255, 255, 225)},
    {sys::kHotLight, QPalette::Active, QPalette::Link, packRgb(0, 0, 128)},
    {sys::kGradientActiveCaption, QPalette::Active, QPalette::Highlight, packRgb(166, 202, 240)},
    {sys::kGradientInactiveCaption, QPalette::Active, QPalette::Mid, packRgb(192, 192, 192)},
}};

}  // namespace

Color resolveColor(Color c) {
  if (!isSystemColor(c)) return c;
  const int index = static_cast<int>(static_cast<uint32_t>(c) & 0x7FFFFFFFu);
  for (const SystemColorEntry& e : kSystemColors) {
    if (e.index != index) continue;
    if (!qGuiApp) return e.classic;
    return fromQColor(QGuiApplication::palette().color(e.group, e.role));
  }
  return 0;
}

QColor toQColor(Color c) {
  c = resolveColor(c);
  return QColor(c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF);
}

Color fromQColor(const QColor& c) { return packRgb(c.red(), c.green(), c.blue()); }

}  // namespace qv::controls
