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

bool PasswordCheckAllowsClose(const SaverProcess& process, uint64_t window, const ShowControls& show) {
  if (!process.guardsClose()) return true;
  try {
    sys::showCursor(true);
    TryStep(show.pause);
    const std::optional<bool> correct = sys::osServices().verifyScreenSavePassword(window);
    if (!correct || *correct) return true;
    TryStep(show.resume);
    sys::showCursor(false);
    return false;
  } catch (...) {
    return true;
  }
}

void RunCloseSequence(const SaverProcess& process, const std::vector<QWidget*>& windows,
                      const ShowControls& show) {
  if (process.guardsClose()) TryStep([] { sys::setScreenSaverRunningParam(false); });
  TryStep([] { sys::showCursor(true); });
  TryStep([] { WriteScreenSaveActive(QStringLiteral("0")); });
  TryStep(show.stopMusic);
  TryStep(show.disablePictureTimer);
  for (QWidget* window : windows) TryStep([window] { PutWindowOnTop(window, false); });
  for (QWidget* window : windows) TryStep([window] { window->hide(); });
  TryStep(show.startEndSound);
  TryStep([] { SetScreenSaveActive(true); });
}

}  // namespace qv::saver

namespace qv::saver {

void RunCloseSequenceWithoutDisplay(const SaverProcess& process) {
  if (process.guardsClose()) TryStep([] { sys::setScreenSaverRunningParam(false); });
  TryStep([] { WriteScreenSaveActive(QStringLiteral("0")); });
  TryStep([] { SetScreenSaveActive(true); });
}

}  // namespace qv::saver
