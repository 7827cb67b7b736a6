// Starting other programs without waiting for them, and opening a file or an
// address with the program the desktop associates with it.
#pragma once

#include <string>
#include <vector>

namespace qv::sys {

// How the started program should show its window. It reaches the child as
// the environment variable QV_WINDOW_STATE=normal|minimized|hidden.
enum class WindowState { Normal, Minimized, Hidden };

// Starts program with args as its argument vector (never through a shell) and
// returns at once; the child is reaped when it ends. A program named with a
// "/" is resolved without regard to case, a bare name is looked up in PATH.
// False when it cannot be started (missing, not executable).
bool startProgram(const std::string& program, const std::vector<std::string>& args,
                  WindowState state);

// xdg-open with pathOrUrl as its one argument. A local path is resolved
// without regard to case first.
bool openWithAssociatedProgram(const std::string& pathOrUrl);

}  // namespace qv::sys
