// The manager's entry and the procedures other windows call: what the
// command line asks for, making quorvane.scr the desktop's screen saver,
// running it now, help, and undoing the changes of a session.
//
//   Main --"/I"--> EnsureDao, InstallAsScreenSaver --> end
//        --"/S"--> RunScreenSaver --> end
//        --else--> CheckDefaultSaver, start backup, first window
//                  --last window unloaded (WindowRegister::lastUnloaded)--> end
#pragma once

#include <QString>

#include "manager/core/program_state.h"

namespace qv::manager {

// The windows the normal start opens, by their register names.
inline const QString kConfigWindow = QStringLiteral("FrmConfig");
inline const QString kLauncherWindow = QStringLiteral("FrmManager");

enum class ManagerCommand { Install, RunNow, NormalStart };

// Only the first two characters count, compared after upper-casing.
ManagerCommand CommandFromCommandLine(const QString& commandLine);

// Runs the command. The normal start returns when its last window has
// unloaded (at once when it opened none). The answer is the exit code.
int Main(const QString& commandLine, ManagerContext& context);

QString CurrentUserName();
// 95, 2000, or 0 for an unknown family.
int WindowsFamily();

// Asks whether quorvane.scr should become the screen saver when it is not;
// asks nothing when the module is not installed.
void CheckDefaultSaver(ManagerContext& context);
// Names quorvane.scr as the screen saver in system.ini and the registry and
// switches the screen saver on, stopping at the first failure, which is
// reported. Writes nothing when the module is not installed.
bool InstallAsScreenSaver(ManagerContext& context);
// The database engine is linked into the programs: nothing to put in place.
void EnsureDao();
// Unloads every window, waits 400 ms and starts the screen saver; tells the
// user when it is missing (and then closes nothing).
void RunScreenSaver(ManagerContext& context);
void UnloadAllForms(ManagerContext& context);
// Opens help.html with the desktop's program for it; tells the user when
// the file is missing or nothing could show it.
void ShowHelp(ManagerContext& context);
// Cancel: unloads the configuration window (which closes the database),
// then puts the backup in place of the database. With no usable backup the
// database stays and the user is told the changes could not be undone.
void RestoreBackup(ManagerContext& context);

// A settings switch: "0" and numbers equal to 0 and "false" are false; other
// numbers, "true" and any other text are true.
bool IsTrueSetting(const QString& text);

}  // namespace qv::manager
