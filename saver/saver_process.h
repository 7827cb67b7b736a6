// The process-wide values of the screen saver: set by the start-up and the
// run mode, read by the show, the password check and the close sequence.
#pragma once

#include <QString>

namespace qv::saver {

struct SaverProcess {
  QString installFolder;   // ends with "/"; empty when the registry names none
  QString title;           // "Quorvane Screen Saver 2.0"
  QString userName;        // owner of the active theme
  QString osFamily;        // "95", "NT" or "Unknown"; empty until the run mode
  int passwordFlag = 0;    // 1: the show asks for the password before closing

  // Password-protected show on the "95" family: the only case in which a
  // close is checked and the system keys are blocked.
  bool guardsClose() const { return passwordFlag == 1 && osFamily == QLatin1String("95"); }
};

// Start-up, in every mode: install folder from the registry (trimmed, "/"
// appended), the title from the build's version, the logged-on user.
SaverProcess StartUp();

// The install folder from the registry's "Path": trimmed, "/" appended;
// empty when the value is missing ("Not Found"), empty or not an absolute
// path, so that nothing is read, written or run from wherever the program
// happened to be started.
QString InstallFolderFromPath(const QString& registryPath);

// The file `name` in the install folder; empty when the folder is unknown.
inline QString InstallFile(const QString& installFolder, const QString& name) {
  return installFolder.isEmpty() ? QString() : installFolder + name;
}
QString SaverTitle();
QString OsFamilyFromPlatformId(int platformId);

// The password flag from its registry text: a whole number ("1", "001");
// a missing or non-numeric value gives 0 so that the show still starts.
int PasswordFlagFromText(const QString& text);

}  // namespace qv::saver
