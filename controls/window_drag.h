// Dragging a borderless window by one of its controls. The drag begins only
// when the mouse, its left button held, has moved past the desktop's drag
// distance: a plain click on a panel or a label lying on it moves nothing
// and leaves the window manager out of it (asked to move the window on a
// press that is released at once, a window manager may wait for the next
// click to end the move, and swallow it). Once begun, the window manager
// moves the window when it will; otherwise (no window manager, as under a
// bare X server) the window follows the mouse until the button is released.
//
//   pressed --moved past the drag distance--> moving (window manager's or ours)
//   pressed / moving --button released--> done
#pragma once

class QWidget;

namespace qv::controls {

// Call while the left mouse button is down; `window` is dragged as above.
void DragWindowFromPress(QWidget* window);

}  // namespace qv::controls
