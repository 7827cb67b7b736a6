// Qt's mouse buttons, modifiers and keys to the codes events carry.
#include "controls/input_codes.h"

#include <array>
#include <utility>

namespace qv::controls {

// Each pressed button adds its own bit, so left and right held together give 3; buttons other than
// these three add nothing.
qint16 ButtonCode(Qt::MouseButtons b) {
  return static_cast<qint16>(((b & Qt::LeftButton) ? 1 : 0) | ((b & Qt::RightButton) ? 2 : 0) |
                             ((b & Qt::MiddleButton) ? 4 : 0));
}

// Each held modifier adds its own bit, so Shift with Alt gives 5; the Meta and keypad modifiers
// add nothing.
qint16 ShiftCode(Qt::KeyboardModifiers m) {
  return static_cast<qint16>(((m & Qt::ShiftModifier) ? 1 : 0) | ((m & Qt::ControlModifier) ? 2 : 0) |
                             ((m & Qt::AltModifier) ? 4 : 0));
}

qint16 VirtualKeyCode(int key) {
  // Qt's codes here are the character codes, e.g. Key_A is 65 and Key_0 is 48.
  if ((key >= Qt::Key_A && key <= Qt::Key_Z) || (key >= Qt::Key_0 && key <= Qt::Key_9))
    return static_cast<qint16>(key);  // the same numbers as the letters and digits
  // Function keys run on from 112: F1 gives 112, F12 gives 123, F24 gives 135.
  if (key >= Qt::Key_F1 && key <= Qt::Key_F24) return static_cast<qint16>(112 + (key - Qt::Key_F1));
  // Return and Enter both give 13, so the keypad's Enter reads as Enter.
  static constexpr std::array<std::pair<int, qint16>, 20> kCodes{{
      {Qt::Key_Backspace, 8}, {Qt::Key_Tab, 9},     {Qt::Key_Return, 13}, {Qt::Key_Enter, 13},
      {Qt::Key_Shift, 16},    {Qt::Key_Control, 17}, {Qt::Key_Alt, 18},   {Qt::Key_Pause, 19},
      {Qt::Key_Escape, 27},   {Qt::Key_Space, 32},   {Qt::Key_PageUp, 33}, {Qt::Key_PageDown, 34},
      {Qt::Key_End, 35},      {Qt::Key_Home, 36},    {Qt::Key_Left, 37},  {Qt::Key_Up, 38},
      {Qt::Key_Right, 39},    {Qt::Key_Down, 40},    {Qt::Key_Insert, 45}, {Qt::Key_Delete, 46},
  }};
  for (const auto& [qtKey, code] : kCodes)
    if (qtKey == key) return code;
  // Every other key, such as punctuation or Meta, gives 0.
  return 0;
}

}  // namespace qv::controls
