// Whether a program has a display for its windows, asked before the toolkit
// starts: Qt ends a program with an abort when the platform it picks cannot
// open its display (no DISPLAY in a terminal or on a Wayland session, a
// dead forwarded display over ssh). The programs draw on X, so they need an
// X server, unless QT_QPA_PLATFORM names another platform (offscreen, in
// the tests), which is then left to Qt.
#pragma once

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

// Readies the toolkit's platform for `program`. With a display nothing
// changes. Without one, Offscreen sets the offscreen platform and answers
// true; Refuse prints "<program>: needs an X display (<why>)" on the
// standard error and answers false, and the program ends with a non-zero
// code.
bool prepareDisplay(std::string_view program, WithoutDisplay without);

// For a program that never shows a window: the offscreen platform, whatever
// the session has.
void useOffscreenPlatform();

}  // namespace qv::sys
