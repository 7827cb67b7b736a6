// The password check and the close sequence, each step tried on its own.
#include "saver/close_sequence.h"

#include <QWidget>

#include "controls/registro.h"
#include "controls/varios.h"
#include "platform/system/cursor.h"
#include "platform/system/os.h"
#include "platform/system/screensaver_params.h"
#include "saver/screen_save_active.h"
#include "saver/try_step.h"

namespace qv::saver {

// Nothing is asked when the process does not guard the close. Otherwise the cursor is shown and
// the show paused before the question, so the password dialog is visible and the show is still
// while it waits.
bool PasswordCheckAllowsClose(const SaverProcess& process, uint64_t window, const ShowControls& show) {
  if (!process.guardsClose()) return true;
  try {
    sys::showCursor(true);
    TryStep(show.pause);
    const std::optional<bool> correct = sys::osServices().verifyScreenSavePassword(window);
    // An empty answer means the check could not be made, and it allows the close just as a right
    // password does; only an explicit false keeps the show running.
    if (!correct || *correct) return true;
    TryStep(show.resume);
    sys::showCursor(false);
    return false;
  } catch (...) {
    // An exception from the cursor call or the password service also lets the close go on, so a
    // failing check never traps the user inside the show.
    return true;
  }
}

namespace {

// The steps both sequences take: they touch files only, never the display.
void ClearRunningFlag(const SaverProcess& process) {
  // The running flag is cleared only under the same condition that enables the password check.
  if (process.guardsClose()) TryStep([] { sys::setScreenSaverRunningParam(false); });
}
void MarkShowEnded() { TryStep([] { WriteScreenSaveActive(QStringLiteral("0")); }); }
void SwitchSystemSaverOn() { TryStep([] { SetScreenSaveActive(true); }); }

}  // namespace

// Each step runs inside TryStep, so a failure in one step does not stop the later steps.
void RunCloseSequence(const SaverProcess& process, const std::vector<QWidget*>& windows,
                      const ShowControls& show) {
  ClearRunningFlag(process);
  TryStep([] { sys::showCursor(true); });
  MarkShowEnded();
  TryStep(show.stopMusic);
  TryStep(show.disablePictureTimer);
  // Every window leaves the topmost band before any window hides, because these are two separate
  // loops.
  for (QWidget* window : windows) TryStep([window] { PutWindowOnTop(window, false); });
  for (QWidget* window : windows) TryStep([window] { window->hide(); });
  TryStep(show.startEndSound);
  // Switching the system saver back on comes last, after every window is gone.
  SwitchSystemSaverOn();
}

// This keeps only the file steps: the cursor, the windows and the show controls all need the
// display.
void RunCloseSequenceWithoutDisplay(const SaverProcess& process) {
  ClearRunningFlag(process);
  MarkShowEnded();
  SwitchSystemSaverOn();
}

}  // namespace qv::saver
