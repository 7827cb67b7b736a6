// Mouse buttons, modifier keys and keys as the windows' events report them:
// buttons 1 left, 2 right, 4 middle; shift 1, control 2, alt 4; keys by
// their virtual key codes (65 for A, 46 for Delete, 13 for Enter).
#pragma once

#include <Qt>
#include <QtGlobal>

namespace qv::controls {

qint16 ButtonCode(Qt::MouseButtons buttons);
qint16 ShiftCode(Qt::KeyboardModifiers modifiers);
// The virtual key code of a Qt key; 0 for a key that has none.
qint16 VirtualKeyCode(int qtKey);

}  // namespace qv::controls
