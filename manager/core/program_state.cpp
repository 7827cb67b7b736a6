// The program-wide values and the install folder's files.
#include "manager/core/program_state.h"

#include "manager/core/mod_screen_saver.h"
#include "platform/system/layout_names.h"
#include "qv_version.h"

namespace qv::manager {

// A trailing '/' is added when missing, so "/opt/q" becomes "/opt/q/". The file helpers below then
// append names with no separator, and the title comes from the version macros.
ProgramState ProgramStateFor(const QString& programFolder) {
  ProgramState state;
  state.installFolder = programFolder;
  if (!state.installFolder.endsWith(QLatin1Char('/'))) state.installFolder += QLatin1Char('/');
  state.programTitle = QStringLiteral("Quorvane Screen Saver %1.%2").arg(QV_VERSION_MAJOR).arg(QV_VERSION_MINOR);
  state.ownerName = CurrentUserName();
  return state;
}

// Each helper appends its name constant to installFolder, which ends with '/' as the state is
// built.
QString LanguagesFile(const ProgramState& state) { return state.installFolder + QLatin1String(names::kLanguagesFile); }
QString SettingsFile(const ProgramState& state) { return state.installFolder + QLatin1String(names::kSettingsFile); }
QString InstallerHintFile(const ProgramState& state) {
  return state.installFolder + QLatin1String(names::kInstallerHintFile);
}

}  // namespace qv::manager
