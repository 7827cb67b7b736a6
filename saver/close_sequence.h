// Closing a show: the password check that may refuse it, and the close
// sequence that undoes the run mode's preparations.
//
//   running --requestClose()--> PasswordCheckAllowsClose()
//      ^                           | refused: show resumed, cursor hidden
//      +---------------------------+
//                                  | allowed
//                                  v
//                          RunCloseSequence() --> process end
//
//   running --SIGTERM / SIGHUP / SIGINT--> RunCloseSequence() (no password check)
//   running --the display is lost (the process exits)--> RunCloseSequenceWithoutDisplay()
#pragma once

#include <cstdint>
#include <vector>

#include "saver/saver_process.h"
#include "saver/show_controls.h"

class QWidget;

namespace qv::saver {

// Only a password-protected show on the "95" family is checked: the cursor
// comes back, the show pauses and the user is asked. A wrong or cancelled
// password resumes the show and hides the cursor again. Any failure of the
// check lets the close go on.
bool PasswordCheckAllowsClose(const SaverProcess& process, uint64_t window, const ShowControls& show);

// Steps 1 to 9 of the close sequence, each tried on its own, once for the
// whole show: every monitor's window leaves the topmost band and hides in
// steps 6 and 7. The caller then unloads the windows and ends the process.
void RunCloseSequence(const SaverProcess& process, const std::vector<QWidget*>& windows,
                      const ShowControls& show);

// The steps of the close sequence that need no display, for a show whose X
// server went away: the running flag, the mark and the system's switch.
void RunCloseSequenceWithoutDisplay(const SaverProcess& process);

}  // namespace qv::saver
