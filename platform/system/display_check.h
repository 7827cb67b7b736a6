// Whether a program has a display for its windows, and which of the
// session's displays it draws on, decided before the toolkit starts: Qt ends
// a program with an abort when the platform it picks cannot open its display
// (no DISPLAY in a terminal, a Wayland session without Xwayland, a dead
// forwarded display over ssh, Qt's Wayland platform not installed).
//
// The programs draw on X where the session has it (an X session, or the
// Xwayland of a Wayland one): the show's presentation is written for X.
// Without X they draw on Wayland through Qt's Wayland platform, except where
// they work inside a window of another program named by its X window id,
// which only X has. QT_QPA_PLATFORM, when it lists X or Wayland ("wayland",
// "wayland;xcb"), names the displays to try, in its order; when it names
// another platform (offscreen, in the tests) the choice is left to Qt.
//
// The check's trial connection to the X server is held while Qt connects: a
// server that resets when its last client leaves (Xvfb as xvfb-run starts
// it) would otherwise reset in between and turn Qt away.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace qv::sys {

// What a program's windows need of the session.
enum class DisplayNeed {
  Any,         // X, else Wayland
  X,           // X only: it works inside another program's X window
  FullScreen,  // as Any, but Wayland first in a sway session, whose Xwayland
               // puts every full-screen X window on the focused output
};

// Why no display can be opened ("needs a display (X: DISPLAY is not set;
// Wayland: WAYLAND_DISPLAY is not set)"); nullopt when one can, or when
// QT_QPA_PLATFORM names a platform other than X and Wayland.
std::optional<std::string> displayProblem(DisplayNeed need = DisplayNeed::Any);

// What a program does when it has no display.
enum class WithoutDisplay {
  Refuse,     // say what it needs and end
  Offscreen,  // run on Qt's offscreen platform
};

// The trial connection to the X server (none when the program draws on
// Wayland or offscreen); the program keeps it at least until its
// QApplication is made.
struct HeldDisplay {
  std::shared_ptr<void> connection;
};

// Readies the toolkit's platform for `program`: the display chosen as above
// is set in QT_QPA_PLATFORM (the programs it starts inherit the choice).
// Without one, Offscreen sets the offscreen platform; Refuse prints
// "<program>: <what displayProblem() says>" on the standard error and
// answers nullopt, and the program ends with a non-zero code.
[[nodiscard]] std::optional<HeldDisplay> prepareDisplay(std::string_view program, WithoutDisplay without,
                                                        DisplayNeed need = DisplayNeed::Any);

// For a program that never shows a window: the offscreen platform, whatever
// the session has.
void useOffscreenPlatform();

}  // namespace qv::sys
