// Colour values of the controls, resolved by the platform's colour
// translation.
#include "controls/system_colors.h"

namespace qv::controls {

Color resolveColor(Color c) { return ::qv::sys::translateColor(c); }

QColor toQColor(Color c) {
  c = resolveColor(c);
  return QColor(c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF);
}

Color fromQColor(const QColor& c) { return packRgb(c.red(), c.green(), c.blue()); }

}  // namespace qv::controls
