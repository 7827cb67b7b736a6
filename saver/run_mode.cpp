// The run mode's preparation of the machine and the instance rule.
#include "saver/run_mode.h"

#include "controls/registro.h"
#include "controls/varios.h"
#include "platform/system/cursor.h"
#include "platform/system/os.h"
#include "platform/system/screensaver_params.h"
#include "saver/screen_save_active.h"
#include "saver/try_step.h"

namespace qv::saver {
namespace {

// Picks the Desktop value that holds the password flag for this OS family. Any other family,
// "Unknown" included, gives an empty name.
QString PasswordValueName(const QString& osFamily) {
  if (osFamily == QLatin1String("95")) return QStringLiteral("ScreenSaveUsePassword");
  if (osFamily == QLatin1String("NT")) return QStringLiteral("ScreenSaverIsSecure");
  return {};
}

int ReadPasswordFlag(const QString& osFamily) {
  const QString name = PasswordValueName(osFamily);
  // With no value name, no flag is read and the flag stays 0, so guardsClose() is false.
  if (name.isEmpty()) return 0;
  return PasswordFlagFromText(GetRegValue(reg::Root::CurrentUser, QStringLiteral("Control Panel\\Desktop"), name));
}

}  // namespace

InstanceDecision DecideInstance(bool otherInstanceRunning, const QString& screenSaveActive) {
  // With no other instance, the mark is reset whatever it reads. With another instance, only a
  // mark of exactly "1" ends this start; any other text, empty or "0", lets it go on.
  if (!otherInstanceRunning) return InstanceDecision::ResetMarkAndGo;
  return screenSaveActive == QLatin1String("1") ? InstanceDecision::EndAtOnce : InstanceDecision::Go;
}

// The order matters. The OS family is set before the password flag is read, because
// ReadPasswordFlag chooses its value name by family. guardsClose() needs both before the
// system-keys step.
bool PrepareRun(SaverProcess& process, bool otherInstanceRunning) {
  const InstanceDecision decision = DecideInstance(otherInstanceRunning, ReadScreenSaveActive());
  if (decision == InstanceDecision::EndAtOnce) return false;
  // The stale mark is cleared first; the later write sets "1" for this show.
  if (decision == InstanceDecision::ResetMarkAndGo) TryStep([] { WriteScreenSaveActive(QStringLiteral("0")); });
  TryStep([] { SetScreenSaveActive(false); });
  TryStep([&] { process.osFamily = OsFamilyFromPlatformId(sys::osServices().platformId()); });
  TryStep([&] { process.passwordFlag = ReadPasswordFlag(process.osFamily); });
  TryStep([] { WriteScreenSaveActive(QStringLiteral("1")); });
  if (process.guardsClose()) TryStep([] { sys::setScreenSaverRunningParam(true); });
  TryStep([] { sys::showCursor(false); });
  return true;
}

}  // namespace qv::saver
