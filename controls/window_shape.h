// Shaped windows: a borderless window cut to an outline. Under X the
// outline is the window's shape and nothing outside it shows. A Wayland
// compositor takes a window's mask only as the part that takes input, and
// Qt paints the whole window there, so the window gets a transparent
// background and a cover over its controls, painted last, that clears what
// lies outside the outline: the desktop shows through there.
#pragma once

#include <QRegion>

class QWidget;

namespace qv::controls {

// Cuts `window` to `outline` (in its own coordinates); called before the
// window is first shown, and again whenever the outline changes.
void ShapeWindow(QWidget* window, const QRegion& outline);

}  // namespace qv::controls
