// Whether a program has a display for its windows, asked before the toolkit
// starts: Qt ends a program with an abort when the platform it picks cannot
// open its display (no DISPLAY in a terminal or on a Wayland session, a
// dead forwarded display over ssh). The programs draw on X, so they need an
// X server, unless QT_QPA_PLATFORM names another platform (offscreen, in
// the tests), which is then left to Qt. The check's trial connection is
// held while Qt connects: a server that resets when its last client leaves
// (Xvfb as xvfb-run starts it) would otherwise reset in between and turn
// Qt away.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace qv::sys {

// Why the X display cannot be opened ("DISPLAY is not set"); nullopt when it
// can, or when QT_QPA_PLATFORM names a platform other than X.
std::optional<std::string> displayProblem();

// What a program does when it has no display.
enum class WithoutDisplay {
  Refuse,     // say what it needs and end
  Offscreen,  // run on Qt's offscreen platform
};

// The trial connection to the X server (none when there is no X display);
// the program keeps it at least until its QApplication is made.
struct HeldDisplay {
  std::shared_ptr<void> connection;
};

// Readies the toolkit's platform for `program`. With a display nothing
// changes. Without one, Offscreen sets the offscreen platform; Refuse prints
// "<program>: needs an X display (<why>)" on the standard error and answers
// nullopt, and the program ends with a non-zero code.
[[nodiscard]] std::optional<HeldDisplay> prepareDisplay(std::string_view program, WithoutDisplay without);

// For a program that never shows a window: the offscreen platform, whatever
// the session has.
void useOffscreenPlatform();

}  // namespace qv::sys
