// The manager's start and its shared procedures.
#include "manager/core/mod_screen_saver.h"

#include <QCoreApplication>
#include <QThread>

#include <functional>

#include "controls/dialogs.h"
#include "controls/frm_messages.h"
#include "controls/registro.h"
#include "controls/varios.h"
#include "controls/window_register.h"
#include "manager/core/backup.h"
#include "manager/language/interface_language.h"
#include "manager/language/language_text.h"
#include "platform/system/desktop_entries.h"
#include "platform/system/launch.h"
#include "platform/system/layout_names.h"
#include "platform/system/named_mutex.h"
#include "platform/system/os.h"
#include "platform/system/user.h"

namespace qv::manager {
namespace {

using controls::Mensaje;

// Pause between unloading the windows and starting the screen saver program.
constexpr int kPauseBeforeRunMs = 400;
const QString kDesktopKey = QStringLiteral("Control Panel\\Desktop");
// Key under LocalMachine to which InstallAsScreenSaver also writes the module path, as
// "ActualScreenSaver".
const QString kScreenScanKey = QStringLiteral("McAfee\\ScreenScan");

QString systemIni() { return WindowsFolder() + QLatin1String(names::kSystemIni); }
// Short path of the module in the system folder; an empty result is treated everywhere as "not
// installed".
QString installedModule() { return ShortPath(SystemFolder() + QStringLiteral("Quorvane.scr")); }

void tellInstallFailed(ManagerContext& context, const QString& where) {
  Mensaje(context.dialogs, LanguageText(context.state, "MsgInstallFailed"), context.state.programTitle,
          {{"[N]", where}});
}

// The screen saver named for the desktop now, lower case.
QString currentScreenSaver() {
  // Family 95 keeps the name in system.ini and the others in the registry. Both are lower-cased so
  // the comparison with installedModule() ignores case.
  if (WindowsFamily() == 95) return ReadINI(systemIni(), "boot", "scrnsave.exe", QString()).toLower();
  return GetRegValue(reg::Root::CurrentUser, kDesktopKey + "\\", "SCRNSAVE.EXE").toLower();
}

// The default-saver question comes before the backup, and a failed backup only warns. The launcher
// opens unless Mnu_HideSplash reads as true or no launcher is declared: the default "0" opens the
// launcher.
void normalStart(ManagerContext& context) {
  CheckDefaultSaver(context);
  if (!TakeStartBackup(context.state.installFolder))
    Mensaje(context.dialogs, LanguageText(context.state, "MsgBackupFailed"), context.state.programTitle);
  const QString hideSplash = ReadINI(SettingsFile(context.state), "SETTINGS", "Mnu_HideSplash", "0");
  const bool launcher = !IsTrueSetting(hideSplash) && context.windows.Declared(kLauncherWindow);
  context.windows.Show(launcher ? kLauncherWindow : kConfigWindow);
}

}  // namespace

ManagerCommand CommandFromCommandLine(const QString& commandLine) {
  // "/install" gives "/I" (Install), "/s5" gives "/S" (RunNow), and "", "/c" or any other text
  // gives NormalStart.
  const QString argument = commandLine.left(2).toUpper();
  if (argument == QLatin1String("/I")) return ManagerCommand::Install;
  if (argument == QLatin1String("/S")) return ManagerCommand::RunNow;
  return ManagerCommand::NormalStart;
}

int Main(const QString& commandLine, ManagerContext& context) {
  // The mutex is held for all of Main and released when it returns.
  const sys::NamedMutex running(names::kManagerMutex);
  const ManagerCommand command = CommandFromCommandLine(commandLine);
  ProgramState& state = context.state;
  // This runs for every command, before anything opens the database.
  RemoveStaleCopies(state.installFolder);
  // Install takes its language from qvini.ini instead, so it skips the start language and the
  // translations.
  if (command != ManagerCommand::Install) {
    state.languageName = StartLanguage(state);
    UseQtTranslations(state);
  }
  switch (command) {
    case ManagerCommand::RunNow:
      RunScreenSaver(context);
      return 0;
    case ManagerCommand::Install:
      // The "default" key is reduced to its last path part; a missing key gives "English".
      state.languageName = LastPathPart(ReadINI(InstallerHintFile(state), "LANGUAGES", "default", "English"));
      EnsureDao();
      return InstallAsScreenSaver(context) ? 0 : 1;
    case ManagerCommand::NormalStart:
      break;
  }
  normalStart(context);
  // When no window was opened there is no event loop to wait for, so the program ends with 0.
  if (!context.windows.AnyLoaded()) return 0;
  // Connected before exec, so unloading the last window quits the loop and Main returns exec's
  // code.
  QObject::connect(&context.windows, &controls::WindowRegister::lastUnloaded, QCoreApplication::instance(),
                   &QCoreApplication::quit);
  return QCoreApplication::exec();
}

QString CurrentUserName() { return QString::fromStdString(sys::userName()).trimmed(); }

int WindowsFamily() {
  // platformId 1 gives 95, 2 gives 2000, and any other value gives 0.
  switch (sys::osServices().platformId()) {
    case 1: return 95;
    case 2: return 2000;
    default: return 0;
  }
}

void CheckDefaultSaver(ManagerContext& context) {
  const QString target = installedModule().toLower();
  if (target.isEmpty() || target == currentScreenSaver()) return;
  const QString question = context.state.programTitle + QLatin1Char(' ') +
                           controls::MessageText(LanguageText(context.state, "NoEsDefault"), {});
  // A declined question or a failed install writes no autostart entry.
  if (!context.dialogs.Question(question, context.state.programTitle, {}) || !InstallAsScreenSaver(context)) return;
  // The user asked for Quorvane as the screen saver: in a session without a
  // screen-saver daemon the idle starter is what starts it, so it starts with
  // the session from now on. The unattended install step never does this.
  sys::desktop::WriteAutostartEntry(context.state.installFolder.toStdString());
}

bool InstallAsScreenSaver(ManagerContext& context) {
  const QString path = installedModule();
  if (path.isEmpty()) {
    Mensaje(context.dialogs, LanguageText(context.state, "SCRNoExiste"), context.state.programTitle,
            {{"[N]", SystemFolder() + QLatin1String(names::kSaverProgram)}});
    return false;
  }
  // The steps run in this order and stop at the first one that fails. Writes already made stay,
  // and the message names the failed step's place through [N].
  const struct {
    std::function<bool()> write;
    QString where;
  } steps[] = {
      {[&] { return WriteINI(systemIni(), "boot", "scrnsave.exe", path); }, systemIni()},
      {[&] { return SetRegValue(reg::Root::CurrentUser, kDesktopKey, "SCRNSAVE.EXE", reg::Kind::String, path); },
       "HKEY_CURRENT_USER\\" + kDesktopKey},
      {[&] {
         return SetRegValue(reg::Root::LocalMachine, kScreenScanKey, "ActualScreenSaver", reg::Kind::String, path);
       },
       "HKEY_LOCAL_MACHINE\\" + kScreenScanKey},
      {[] { return SetScreenSaveActive(true); }, QStringLiteral("ScreenSaveActive")},
  };
  for (const auto& step : steps) {
    if (!step.write()) {
      tellInstallFailed(context, step.where);
      return false;
    }
  }
  return true;
}

// Left empty on purpose; Install calls it before InstallAsScreenSaver.
void EnsureDao() {}

void RunScreenSaver(ManagerContext& context) {
  const QString path = SystemFolder() + QLatin1String(names::kSaverProgram);
  // Windows are unloaded only when the program file exists.
  if (FileExists(path)) {
    UnloadAllForms(context);
    QThread::msleep(kPauseBeforeRunMs);
    // When the start fails, control falls through to the same message as a missing file, even
    // though the windows are already unloaded.
    if (sys::startProgram(path.toStdString(), {}, sys::WindowState::Normal)) return;
  }
  Mensaje(context.dialogs, LanguageText(context.state, "SCRNoExiste"), QString(), {{"[N]", path}});
}

void UnloadAllForms(ManagerContext& context) { context.windows.UnloadAll(); }

// A help file nothing on the desktop can show (no xdg-open, no browser) is
// told apart from a missing one, with its path, so the user can open it.
void ShowHelp(ManagerContext& context) {
  const QString help = context.state.installFolder + QStringLiteral("help.html");
  if (!FileExists(help)) {
    Mensaje(context.dialogs, LanguageText(context.state, "NoHelpFile"), context.state.programTitle);
    return;
  }
  // ManagerContext is copied, but it holds references, so state, dialogs and windows must still
  // exist when the callback runs; the callback runs only when nothing could show the file.
  sys::openWithAssociatedProgramWatched(help.toStdString(), &context.windows, [context, help] {
    Mensaje(context.dialogs, LanguageText(context.state, "NoHelpViewer"), context.state.programTitle,
            {{"[N]", help}});
  });
}

void RestoreBackup(ManagerContext& context) {
  // Unloading first closes the database, so the rename can replace it.
  context.windows.Unload(kConfigWindow);
  if (!RestoreFromBackup(context.state.installFolder))
    Mensaje(context.dialogs, LanguageText(context.state, "MsgRestoreFailed"), context.state.programTitle);
}

// " 0 " and "0.0" give false, and so does "FALSE". "2" gives true, and "" gives true too, because
// it is neither a number nor "false".
bool IsTrueSetting(const QString& text) {
  const QString t = text.trimmed();
  bool isNumber = false;
  const double n = t.toDouble(&isNumber);
  if (isNumber) return n != 0;
  return t.compare(QLatin1String("false"), Qt::CaseInsensitive) != 0;
}

}  // namespace qv::manager
