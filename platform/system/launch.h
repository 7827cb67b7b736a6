// Starting other programs without waiting for them, and opening a file or an
// address with the program the desktop associates with it.
#pragma once

#include <functional>
#include <string>
#include <vector>

class QObject;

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

// The same, watched to its end: whenFailed runs on this thread's event loop
// when xdg-open cannot be started or ends with an error (nothing on the
// desktop can show the file or address). A success is silent; once
// `context` is gone nothing is called and the child is reaped unwatched.
void openWithAssociatedProgramWatched(const std::string& pathOrUrl, QObject* context,
                                      std::function<void()> whenFailed);

}  // namespace qv::sys
