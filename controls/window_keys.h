// The keyboard of a window. Tab walks its controls in the order the eye
// reads them: rows from the top down, left to right within a row, into each
// container at the container's place. Enter presses the window's default
// button and Escape its Cancel button, as a click would, wherever the focus
// is, unless the focused control uses the key itself (a focused button takes
// Enter for itself, an open list its Escape). A window built from a control
// table declares those two buttons in the table ("Default", "Cancel": see
// DefaultButtonLook and CancelButtonLook); the builder applies all of it.
#pragma once

#include <functional>
#include <span>

#include "controls/control_list.h"

class QWidget;

namespace qv::controls {

struct ControlDecl;

// Chains the focusable controls inside `container` in the order above.
void OrderTabStopsByPlace(QWidget* container);

// What Enter and Escape do in `window` (an empty function: nothing).
void UseWindowKeys(QWidget* window, std::function<void()> enter, std::function<void()> escape);

// Escape closes `window`, for a window without buttons.
void CloseOnEscape(QWidget* window);

// The tab order of `form` and the buttons its table declares "Default" and
// "Cancel"; BuildControls applies it to every window it builds.
void UseTableKeyboard(QWidget* form, std::span<const ControlDecl> table, const ControlList& controls);

}  // namespace qv::controls
