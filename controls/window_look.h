// The look the programs' windows share: gradient panels and buttons drawn
// from the desktop's window colour to its button face, vertically, with
// the same edges, captions in the desktop's button text colour (the
// highlight colour under the mouse) so they read as enabled.
#pragma once

#include <QComboBox>

#include "controls/qvbutton.h"
#include "controls/qvbutton_definition.h"

namespace qv::controls {

inline QVButtonDefinition WindowLook(int tipo) {
  return {{"Tipo", tipo},         {"BeginColor", 0x80000005}, {"EndColor", 0x8000000F},
          {"GradDirection", 1},   {"ColorPrimerLinea", 1},    {"CtrlEffect", 6},
          {"CtrlEffectHover", 1}, {"MousePointer", 1},        {"Text_Color", 0x80000012},
          {"Text_ColorHover", 0x8000000D}};
}

// The look of the windows' push buttons.
inline QVButtonDefinition PushButtonLook() { return WindowLook(tipo::kPushButton); }

// A push button that Enter presses wherever the focus is in its window
// (unless on another button).
inline QVButtonDefinition DefaultButtonLook() {
  QVButtonDefinition look = PushButtonLook();
  look.set("Default", true);
  return look;
}

// A push button that Escape presses wherever the focus is in its window.
inline QVButtonDefinition CancelButtonLook() {
  QVButtonDefinition look = PushButtonLook();
  look.set("Cancel", true);
  return look;
}

// A drop-down list that opens as a scrolling list of `rows` entries, also
// under styles that would open it as a menu as tall as all its entries.
inline void ScrollingDropDown(QComboBox* combo, int rows) {
  if (!combo) return;
  combo->setMaxVisibleItems(rows);
  combo->setStyleSheet(QStringLiteral("QComboBox { combobox-popup: 0; }"));
}

}  // namespace qv::controls
