// The manager's program-wide values, set once at start and read by every
// window: where the program lives, its title, whose themes it edits, which
// language its texts come from and the last folders pictures and textures
// came from. Windows get them with the dialog service and the window
// register in one ManagerContext.
#pragma once

#include <QString>

namespace qv::controls {
class Dialogs;
class WindowRegister;
}  // namespace qv::controls

namespace qv::manager {

struct ProgramState {
  QString installFolder;      // the program's own folder, ending with "/"
  QString programTitle;       // "Quorvane Screen Saver 2.0": the title of messages
  QString ownerName;          // the user whose themes are edited
  QString languageName;       // the section of languages.ini the texts come from
  QString lastPictureFolder;  // where the image browser opens for pictures
  QString lastTextureFolder;  // where it opens for textures ("" until the first)
};

// The values that follow from the program's folder and the logged-on user.
ProgramState ProgramStateFor(const QString& programFolder);

// Files of the install folder.
QString LanguagesFile(const ProgramState& state);  // languages.ini
QString SettingsFile(const ProgramState& state);   // settings.ini
QString InstallerHintFile(const ProgramState& state);  // qvini.ini

struct ManagerContext {
  ProgramState& state;
  controls::Dialogs& dialogs;
  controls::WindowRegister& windows;
};

}  // namespace qv::manager
