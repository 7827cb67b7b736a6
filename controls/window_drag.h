// Dragging a borderless window by one of its controls when the window
// manager will not move it (none is running, as under a bare X server):
// the window follows the mouse until the button is released.
#pragma once

class QWidget;

namespace qv::controls {

// Call while a mouse button is down on `pressed`; `window` then follows the
// mouse until the button comes up.
void FollowMouseUntilRelease(QWidget* pressed, QWidget* window);

}  // namespace qv::controls
