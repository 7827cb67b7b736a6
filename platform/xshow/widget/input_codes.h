// The numbers the transition control's input events carry, in the form its
// callers know from Windows controls: key codes are virtual-key codes, the
// shift state is 1 Shift + 2 Ctrl + 4 Alt, buttons are 1 left, 2 right,
// 4 middle (a mask for moves, one button for presses).
#pragma once

#include <Qt>

class QKeyEvent;

namespace qv::xshow {

int virtualKeyCode(const QKeyEvent& event);
int shiftState(Qt::KeyboardModifiers modifiers);
int buttonCode(Qt::MouseButtons buttons);

}  // namespace qv::xshow
