// The screen saver's process-wide values and how start-up reads them.
#include "saver/saver_process.h"

#include "controls/registro.h"
#include "platform/system/user.h"
#include "qv_version.h"

namespace qv::saver {

// For example, " /opt/qv " is trimmed and becomes "/opt/qv/". "qv/x" and "Not Found" give empty,
// since neither starts with "/".
QString InstallFolderFromPath(const QString& registryPath) {
  QString folder = registryPath.trimmed();
  if (!folder.startsWith(QLatin1Char('/'))) return {};  // also "Not Found"
  if (!folder.endsWith(QLatin1Char('/'))) folder += QLatin1Char('/');
  return folder;
}

QString SaverTitle() {
  return QStringLiteral("Quorvane Screen Saver %1.%2").arg(QV_VERSION_MAJOR).arg(QV_VERSION_MINOR);
}

QString OsFamilyFromPlatformId(int platformId) {
  switch (platformId) {
    case 1: return QStringLiteral("95");
    case 2: return QStringLiteral("NT");
    default: return QStringLiteral("Unknown");
  }
}

// toInt's ok flag decides: " 1 " gives 1, while "abc" or "" give 0. Any other number is kept and
// just leaves guardsClose() false.
int PasswordFlagFromText(const QString& text) {
  bool ok = false;
  const int flag = text.trimmed().toInt(&ok);
  return ok ? flag : 0;
}

// The OS family and the password flag keep their defaults here; PrepareRun fills them.
SaverProcess StartUp() {
  SaverProcess process;
  process.installFolder = InstallFolderFromPath(
      GetRegValue(reg::Root::LocalMachine, QStringLiteral("Software\\Quorvane\\Quorvane Screen Saver"),
                  QStringLiteral("Path")));
  process.title = SaverTitle();
  process.userName = QString::fromStdString(sys::userName());
  return process;
}

}  // namespace qv::saver
