// Packed and system colours to pixels. System colours are looked up in the
// application palette by their Windows meaning (window, text, button face...).
#include "platform/xshow/widget/windows_color.h"

#include <QGuiApplication>
#include <QPalette>

namespace qv::xshow {
namespace {

QPalette::ColorRole roleOfSystemColour(uint32_t index) {
  switch (index) {
    case 5: return QPalette::Base;                // window background
    case 7: case 8: return QPalette::WindowText;  // menu text, window text
    case 13: case 2: return QPalette::Highlight;  // selection, active caption
    case 14: case 9: return QPalette::HighlightedText;
    case 15: return QPalette::Button;             // button face
    case 16: case 12: return QPalette::Dark;      // button shadow, workspace
    case 18: return QPalette::ButtonText;
    case 20: return QPalette::Light;              // button highlight
    case 21: return QPalette::Shadow;
    case 22: return QPalette::Midlight;
    case 23: return QPalette::ToolTipText;
    case 24: return QPalette::ToolTipBase;
    default: return QPalette::Window;             // desktop, menus, borders, ...
  }
}

}  // namespace

uint32_t framePixel(int32_t windowsColour) {
  const uint32_t value = uint32_t(windowsColour);
  if (value & 0x80000000u) {
    const QColor c = QGuiApplication::palette().color(roleOfSystemColour(value & 0xFFFFu));
    return 0xFF000000u | (uint32_t(c.red()) << 16) | (uint32_t(c.green()) << 8) | uint32_t(c.blue());
  }
  const uint32_t red = value & 0xFF, green = (value >> 8) & 0xFF, blue = (value >> 16) & 0xFF;
  return 0xFF000000u | (red << 16) | (green << 8) | blue;
}

}  // namespace qv::xshow
