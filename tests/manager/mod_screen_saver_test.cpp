// The manager's start and shared procedures on an emulated machine in a
// temporary folder: the command line, the screen-saver question and the
// install step, the first-run settings, run now, help and restoring.
#include "manager/core/mod_screen_saver.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <string>
#include <thread>

#include "controls/frm_messages.h"
#include "controls/registro.h"
#include "controls/varios.h"
#include "controls/window_register.h"
#include "manager/core/backup.h"
#include "platform/database/database_files.h"
#include "platform/system/os.h"
#include "tests/platform/system/scoped_env.h"
#include "tests/platform/system/temp_home.h"
#include "tests/qt_application.h"
#include "tests/support/scripted_dialogs.h"

namespace qv::manager {
namespace {

namespace fs = std::filesystem;

// OS services whose platform id 1 makes WindowsFamily() answer 95; the password calls give no
// answer and refuse any change.
class Family95 : public sys::OsServices {
 public:
  int platformId() const override { return 1; }
  std::optional<bool> verifyScreenSavePassword(uint64_t) override { return std::nullopt; }
  bool changeScreenSavePassword(uint64_t) override { return false; }
};

// Returns the whole file as a string; a missing file gives an empty string, which registryText
// relies on before any hive has been written.
std::string readFile(const fs::path& file) {
  std::ifstream in(file);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// Polls up to 100 times at 50 ms, about 5 seconds, for a file that a started process writes.
bool waitForFile(const fs::path& file) {
  for (int i = 0; i < 100 && !fs::exists(file); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(50));
  return fs::exists(file);
}

// Writes the script and adds owner read, write and execute, so it can be run as a program.
void makeExecutable(const fs::path& file, const std::string& script) {
  std::ofstream(file) << script;
  fs::permissions(file, fs::perms::owner_all, fs::perm_options::add);
}

// Each test runs in a temporary home that holds an install folder with the real language file and
// a database built from the schema, plus a module script in the system folder. Both windows are
// declared so that asking for one records its name.
class ModScreenSaverTest : public ::testing::Test {
 protected:
  void SetUp() override {
    install = home.path() / "Program Files" / "Quorvane";
    fs::create_directories(install);
    state = ProgramStateFor(QString::fromStdString(install.string()));
    state.languageName = "English";
    fs::copy_file(QV_SOURCE_DIR "/assets/languages.ini", install / "languages.ini");
    // A real database file built from the schema, so backup and restore have something to copy.
    db::createDatabaseFromSchema(QString::fromStdString((install / "qvsaver.mdb").string()),
                                 QV_SOURCE_DIR "/assets/schema.sql");
    // The installed screen saver leaves a mark when it runs.
    makeExecutable(SystemFolder().toStdString() + "quorvane.scr",
                   "#!/bin/sh\ntouch '" + (home.path() / "saver-ran").string() + "'\n");
    // Each factory records the window's name. With keepWindows false it returns null, so the
    // window is asked for but none stays loaded.
    for (const QString& name : {kConfigWindow, kLauncherWindow})
      windows.Declare(name, [this, name]() -> controls::Form* {
        opened << name;
        return keepWindows ? new controls::Form : nullptr;
      });
  }
  // Removes any OS services a test installed, such as a Family95 that lives on that test's stack,
  // so none carry over to later tests.
  void TearDown() override { sys::setOsServices(nullptr); }

  QString text(const char* key) { return ReadINI(LanguagesFile(state), "English", key, ""); }
  // Both hives joined as one text; tests compare it before and after a call to show that nothing
  // was written.
  QString registryText() {
    return QString::fromStdString(readFile(home.path() / "registry/HKEY_CURRENT_USER.reg") +
                                  readFile(home.path() / "registry/HKEY_LOCAL_MACHINE.reg"));
  }
  // The module script written in SetUp.
  QString module() { return SystemFolder() + "quorvane.scr"; }

  // Declared first, so it is destroyed last, after everything placed under it.
  test::TempHome home;
  // The autostart folder of a test user.
  test::ScopedEnv config{"XDG_CONFIG_HOME", (home.path() / "config").string()};
  fs::path autostart() const { return home.path() / "config/autostart/quorvane-idle.desktop"; }
  fs::path install;
  ProgramState state;
  test::ScriptedDialogs dialogs;
  controls::WindowRegister windows;
  ManagerContext context{state, dialogs, windows};
  QStringList opened;
  // Set by tests that need Show to leave a window loaded.
  bool keepWindows = false;
};

// Only the first two characters decide, and case does not matter: "/Screen now" counts as /S,
// while a leading space, a dash or an unknown letter gives a normal start.
TEST(CommandLineTest, OnlyTheFirstTwoCharactersCount) {
  const struct {
    const char* line;
    ManagerCommand command;
  } cases[] = {
      {"/I", ManagerCommand::Install},      {"/i", ManagerCommand::Install},
      {"/S", ManagerCommand::RunNow},       {"/s", ManagerCommand::RunNow},
      {"/Screen now", ManagerCommand::RunNow}, {"/d", ManagerCommand::NormalStart},
      {"/C", ManagerCommand::NormalStart},  {"-s", ManagerCommand::NormalStart},
      {"", ManagerCommand::NormalStart},    {" /s", ManagerCommand::NormalStart},
  };
  for (const auto& c : cases) EXPECT_EQ(CommandFromCommandLine(c.line), c.command) << c.line;
}

// "0", "00" and "False" are off; "-1", "true", "yes" and even an empty text are on.
TEST(SettingSwitchTest, NumbersAndWords) {
  const struct {
    const char* text;
    bool on;
  } cases[] = {{"0", false}, {"00", false}, {"1", true}, {"-1", true}, {"true", true},
               {"False", false}, {"yes", true}, {"", true}};
  for (const auto& c : cases) EXPECT_EQ(IsTrueSetting(c.text), c.on) << c.text;
}

// The stored value is upper-case and the check still accepts it, so case is ignored when comparing
// the paths.
TEST_F(ModScreenSaverTest, NoQuestionWhenQuorvaneIsAlreadyTheScreenSaver) {
  SetRegValue(reg::Root::CurrentUser, "Control Panel\\Desktop", "SCRNSAVE.EXE", reg::Kind::String,
              module().toUpper().replace("/", "/"));
  const QString before = registryText();
  CheckDefaultSaver(context);
  EXPECT_EQ(dialogs.count("question"), 0);
  EXPECT_EQ(registryText(), before);
}

// No answers are scripted, so each question gets No; nothing is written, and the next check asks
// again.
TEST_F(ModScreenSaverTest, AnsweringNoWritesNothingAndTheQuestionComesAgain) {
  const QString before = registryText();
  CheckDefaultSaver(context);
  CheckDefaultSaver(context);
  ASSERT_EQ(dialogs.count("question"), 2);
  EXPECT_EQ(dialogs.shown[0].title, "Quorvane Screen Saver 2.0");
  EXPECT_TRUE(dialogs.shown[0].text.startsWith("Quorvane Screen Saver 2.0 "));
  EXPECT_TRUE(dialogs.shown[0].text.contains('\n')) << "the text's \\n became a line break";
  EXPECT_EQ(dialogs.shown[0].look.icon, controls::MessageIcon::Question);
  EXPECT_FALSE(dialogs.shown[0].look.destructive) << "Yes deletes nothing: Enter may answer it";
  EXPECT_EQ(registryText(), before);
  EXPECT_FALSE(fs::exists(home.path() / "Windows/system.ini"));
  EXPECT_FALSE(fs::exists(autostart()));
}

// Yes writes the module's short path under both registry keys and into system.ini and adds the
// autostart entry, so a following check finds everything set and asks nothing.
TEST_F(ModScreenSaverTest, AnsweringYesInstallsTheScreenSaverEverywhere) {
  dialogs.answers = {true};
  CheckDefaultSaver(context);
  const QString path = ShortPath(module());
  EXPECT_EQ(GetRegValue(reg::Root::CurrentUser, "Control Panel\\Desktop\\", "SCRNSAVE.EXE"), path);
  EXPECT_EQ(GetRegValue(reg::Root::LocalMachine, "McAfee\\ScreenScan", "ActualScreenSaver"), path);
  EXPECT_EQ(ReadINI(WindowsFolder() + "system.ini", "boot", "scrnsave.exe", ""), path);
  // ... and the idle starter starts with the session.
  EXPECT_NE(readFile(autostart()).find("Exec=\"" + (install / "quorvane-idle").string() + "\""), std::string::npos)
      << readFile(autostart());
  dialogs.shown.clear();
  CheckDefaultSaver(context);
  EXPECT_EQ(dialogs.count("question"), 0);
}

// On this family the check reads system.ini, and the upper-case entry there counts as set.
TEST_F(ModScreenSaverTest, TheNinetyFiveFamilyReadsSystemIni) {
  Family95 family;
  sys::setOsServices(&family);
  EXPECT_EQ(WindowsFamily(), 95);
  WriteINI(WindowsFolder() + "system.ini", "boot", "scrnsave.exe", ShortPath(module()).toUpper());
  CheckDefaultSaver(context);
  EXPECT_EQ(dialogs.count("question"), 0);
}

// Without the module the check stays silent, and the install command returns 1 with a message that
// names the module's path.
TEST_F(ModScreenSaverTest, WithoutTheModuleNothingIsAskedAndNothingWritten) {
  fs::remove(module().toStdString());
  const QString before = registryText();
  CheckDefaultSaver(context);
  EXPECT_EQ(dialogs.count("question"), 0);
  EXPECT_EQ(Main("/I", context), 1);
  ASSERT_EQ(dialogs.count("message"), 1);
  EXPECT_TRUE(dialogs.shown[0].text.contains(module())) << dialogs.shown[0].text.toStdString();
  EXPECT_EQ(registryText(), before);
  EXPECT_FALSE(fs::exists(home.path() / "Windows/system.ini"));
}

// The hint's path ends in a language name, which becomes the state's language. The install step
// writes the registry with no dialog, no window and no autostart entry.
TEST_F(ModScreenSaverTest, TheInstallStepTakesItsLanguageFromTheInstallerHint) {
  WriteINI(InstallerHintFile(state), "LANGUAGES", "default", "/usr/share/languages/Spanish");
  EXPECT_EQ(Main("/i", context), 0);
  EXPECT_EQ(state.languageName, "Spanish");
  EXPECT_EQ(GetRegValue(reg::Root::CurrentUser, "Control Panel\\Desktop", "SCRNSAVE.EXE"), ShortPath(module()));
  EXPECT_TRUE(dialogs.shown.empty());
  EXPECT_TRUE(opened.isEmpty()) << "no window";
  EXPECT_FALSE(fs::exists(autostart())) << "the unattended step changed what the session starts";
}

// The installed language file names no language yet; a missing file is
// never created for the default (see the interface language's tests).
TEST_F(ModScreenSaverTest, TheFirstNormalStartWritesItsDefaultsTakesTheBackupAndOpensTheLauncher) {
  // An empty default makes the first start write English.
  WriteINI(LanguagesFile(state), "LANGUAGES", "default", "");
  EXPECT_EQ(Main("/d", context), 0);
  EXPECT_EQ(ReadINI(LanguagesFile(state), "LANGUAGES", "default", ""), "English");
  // The first start writes Mnu_HideSplash as 0 and makes the start backup qvsaver2.mdb, and the
  // launcher opens.
  EXPECT_EQ(ReadINI(SettingsFile(state), "SETTINGS", "Mnu_HideSplash", ""), "0");
  EXPECT_TRUE(fs::exists(install / "qvsaver2.mdb"));
  EXPECT_EQ(opened, QStringList{kLauncherWindow});
}

TEST_F(ModScreenSaverTest, HideSplashChoosesTheConfigurationWindow) {
  // "sí" is neither a zero nor "false", so it counts as on, like the other two values.
  for (const char* value : {"1", "true", "sí"}) {
    opened.clear();
    WriteINI(SettingsFile(state), "SETTINGS", "Mnu_HideSplash", value);
    // An empty command line is a normal start.
    Main("", context);
    EXPECT_EQ(opened, QStringList{kConfigWindow}) << value;
  }
}

// Without the database the start backup cannot be made, and this is reported once as
// MsgBackupFailed.
TEST_F(ModScreenSaverTest, AFailedStartBackupIsReported) {
  fs::remove(install / "qvsaver.mdb");
  Main("/d", context);
  ASSERT_EQ(dialogs.count("message"), 1);
  EXPECT_EQ(dialogs.shown.back().text, text("MsgBackupFailed"));
}

// A copy of the database killed before its end leaves a temporary file as
// large as the database; every start, whatever its command, removes those of
// dead processes and nothing else.
TEST_F(ModScreenSaverTest, EveryStartRemovesTheCopiesKilledBeforeTheirEnd) {
  // A child that exits at once and is then reaped gives a pid known to be dead; the test's parent
  // process gives a pid that is alive.
  const pid_t dead = ::fork();
  ASSERT_GE(dead, 0);
  if (dead == 0) ::_exit(0);
  ASSERT_EQ(::waitpid(dead, nullptr, 0), dead);
  const std::string deadPid = std::to_string(dead), livePid = std::to_string(::getppid());
  // Copies named after the database files with the dead pid, including a journal suffix.
  const fs::path stale[] = {install / ("qvsaver2.mdb.tmp-" + deadPid),
                            install / ("qvsaver2.mdb.tmp-" + deadPid + "-journal"),
                            install / ("qvsaver.mdb.tmp-" + deadPid)};
  // A live pid, another database's name and a suffix that is not a number must all survive.
  const fs::path kept[] = {install / ("qvsaver2.mdb.tmp-" + livePid), install / ("photos.mdb.tmp-" + deadPid),
                           install / "qvsaver2.mdb.tmp-notes"};
  // The files are made again before each command, so each command is checked on its own.
  for (const char* command : {"/S", "/I", "/d"}) {
    SCOPED_TRACE(command);
    for (const auto& file : stale) std::ofstream(file) << "partial copy";
    for (const auto& file : kept) std::ofstream(file) << "not ours to remove";
    dialogs.shown.clear();
    Main(command, context);
    for (const auto& file : stale) EXPECT_FALSE(fs::exists(file)) << file;
    for (const auto& file : kept) EXPECT_TRUE(fs::exists(file)) << file;
  }
}

// Running now unloads every window before starting the module, which leaves its mark file.
TEST_F(ModScreenSaverTest, RunNowClosesTheWindowsAndStartsTheScreenSaver) {
  keepWindows = true;
  windows.Show(kConfigWindow);
  RunScreenSaver(context);
  EXPECT_FALSE(windows.AnyLoaded());
  EXPECT_TRUE(waitForFile(home.path() / "saver-ran"));
  EXPECT_TRUE(dialogs.shown.empty());
}

// With the module missing, /S still returns 0, the window stays loaded, and the message names the
// path with an empty title.
TEST_F(ModScreenSaverTest, RunNowWithoutTheModuleNamesItsPathAndClosesNothing) {
  keepWindows = true;
  windows.Show(kConfigWindow);
  fs::remove(module().toStdString());
  EXPECT_EQ(Main("/S", context), 0);
  EXPECT_TRUE(windows.AnyLoaded());
  ASSERT_EQ(dialogs.count("message"), 1);
  EXPECT_EQ(dialogs.shown[0].text, QString(text("SCRNoExiste")).replace("[N]", module()));
  EXPECT_EQ(dialogs.shown[0].title, "") << "the message window keeps its own caption";
  windows.UnloadAll();
}

// Without help.html there is a NoHelpFile message and nothing is launched; with it, the opener
// receives exactly one argument, the file's path.
TEST_F(ModScreenSaverTest, HelpOpensWithTheDesktopsProgramOrSaysItIsMissing) {
  // A stand-in xdg-open on the PATH records the one argument it was given.
  const fs::path bin = home.path() / "bin";
  fs::create_directories(bin);
  makeExecutable(bin / "xdg-open", "#!/bin/sh\nprintf '%s|%s' \"$#\" \"$1\" > '" + (home.path() / "opened").string() + "'\n");
  const QByteArray path = qgetenv("PATH");
  // The bin folder goes first on PATH so this xdg-open is found before any other; the old PATH is
  // put back afterwards.
  qputenv("PATH", QByteArray::fromStdString(bin.string()) + ":" + path);
  ShowHelp(context);
  ASSERT_EQ(dialogs.count("message"), 1);
  EXPECT_EQ(dialogs.shown[0].text, text("NoHelpFile"));
  std::ofstream(install / "help.html") << "<html></html>";
  ShowHelp(context);
  qputenv("PATH", path);
  EXPECT_EQ(dialogs.count("message"), 1);
  ASSERT_TRUE(waitForFile(home.path() / "opened"));
  EXPECT_EQ(readFile(home.path() / "opened"), "1|" + (install / "help.html").string());
}

// Help that nothing on the desktop can show is told apart from a missing
// file, with the file's path; a program that opens it leaves no message.
TEST_F(ModScreenSaverTest, HelpThatNothingCanShowIsReportedWithItsPath) {
  // The help file exists in every case, so only the opener's outcome changes.
  std::ofstream(install / "help.html") << "<html></html>";
  const fs::path bin = home.path() / "bin";
  fs::create_directories(bin);
  // PATH holds only the bin folder, so removing the script leaves no opener at all.
  const test::ScopedEnv onlyBin{"PATH", bin.string()};
  const struct {
    const char* what;
    const char* xdgOpen;  // null: none on the PATH
    bool told;
  } cases[] = {
      {"no xdg-open", nullptr, true},
      {"no browser: xdg-open fails", "#!/bin/sh\nexit 3\n", true},
      {"opened", "#!/bin/sh\nexit 0\n", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    fs::remove(bin / "xdg-open");
    if (c.xdgOpen) makeExecutable(bin / "xdg-open", c.xdgOpen);
    dialogs.shown.clear();
    // While the opener runs, the help call keeps a watching child under the window register; the
    // count taken before shows when that child is gone.
    const qsizetype watching = windows.children().size();
    ShowHelp(context);
    // Until the watch on xdg-open has seen it end and gone.
    for (int i = 0; i < 500 && windows.children().size() > watching; ++i) {
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
      QCoreApplication::processEvents();
      // Delivers pending deferred deletions, so an object scheduled for deletion is gone before
      // the children are counted.
      QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    ASSERT_EQ(windows.children().size(), watching);
    if (!c.told) {
      EXPECT_TRUE(dialogs.shown.empty());
      continue;
    }
    ASSERT_EQ(dialogs.count("message"), 1);
    EXPECT_EQ(dialogs.shown[0].text,
              controls::MessageText(text("NoHelpViewer"), {{"[N]", state.installFolder + "help.html"}}));
    EXPECT_EQ(dialogs.shown[0].title, state.programTitle);
  }
}

// With a backup, the restore unloads the windows first, puts the backup in place of the database
// and removes qvsaver2.mdb. A second restore finds no backup, keeps the changed database and
// reports MsgRestoreFailed.
TEST_F(ModScreenSaverTest, RestoreBackupPutsTheBackupBackOrKeepsTheDatabaseAndSaysSo) {
  keepWindows = true;
  ASSERT_TRUE(TakeStartBackup(state.installFolder));
  windows.Show(kConfigWindow);
  // Appending makes the database differ from its backup.
  std::ofstream(install / "qvsaver.mdb", std::ios::app) << "changed";
  RestoreBackup(context);
  EXPECT_FALSE(windows.AnyLoaded()) << "the configuration window unloads first";
  EXPECT_FALSE(fs::exists(install / "qvsaver2.mdb"));
  EXPECT_TRUE(db::isDatabaseFile(QString::fromStdString((install / "qvsaver.mdb").string())));
  EXPECT_TRUE(dialogs.shown.empty());

  const std::string kept = readFile(install / "qvsaver.mdb");
  RestoreBackup(context);
  EXPECT_EQ(readFile(install / "qvsaver.mdb"), kept) << "no backup: the database stays";
  ASSERT_EQ(dialogs.count("message"), 1);
  EXPECT_EQ(dialogs.shown[0].text, text("MsgRestoreFailed"));
}

}  // namespace
}  // namespace qv::manager
