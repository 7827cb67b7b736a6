// The look the programs' windows share: gradient panels and buttons drawn
// from the desktop's window colour to its button face, vertically, with
// the same edges, captions in the desktop's button text colour (the
// highlight colour under the mouse) so they read as enabled.
#pragma once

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

}  // namespace qv::controls
