// Colour values as the programs store them: a signed 32-bit number holding
// either an RGB colour packed as red + 256 * green + 65536 * blue, or, with the
// high bit set (0x80000000 + n), the desktop colour number n. Desktop colours
// follow the application palette, so the programs follow the desktop theme.
#pragma once

#include <QColor>
#include <cstdint>

#include "platform/system/translate_color.h"

namespace qv::controls {

using Color = int32_t;

// The desktop colour number n as a colour value (0x80000000 + n).
constexpr Color systemColor(int n) { return static_cast<Color>(0x80000000u | static_cast<uint32_t>(n)); }
constexpr bool isSystemColor(Color c) { return c < 0; }

// Desktop colour numbers the programs use.
namespace sys = ::qv::sys::syscolor;

// RGB colour value from its channels.
constexpr Color packRgb(int red, int green, int blue) { return red + 256 * green + 65536 * blue; }

// A desktop colour becomes the RGB value the current palette gives it (black
// for a number the table does not know); any other value stays as it is.
Color resolveColor(Color c);

// Any colour value (resolved first) as a QColor, and a QColor as an RGB value.
QColor toQColor(Color c);
Color fromQColor(const QColor& c);

}  // namespace qv::controls
