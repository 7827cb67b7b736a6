// quorvane-install --uninstall and --purge as a process, over a table of
// homes: a plain one, one holding the user's own files, one that is the
// user's whole home, one behind a symbolic link, one never installed, one
// whose show runs. Each home is installed and then used by the platform's
// own writers (registry, switches, named mutexes, profiles, the backup), so
// every file the programs make is there to be found. Checked: what is left,
// that each file that went has its "removed" line, and the lines on what
// stayed and why. The uninstallation is given an empty assets folder: the
// list of installed files alone must name what was installed.
#include <QProcess>
#include <QProcessEnvironment>
#include <gtest/gtest.h>

#include <stdlib.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "installer/install_steps.h"
#include "platform/database/database_files.h"
#include "platform/profile/profile.h"
#include "platform/registry/registry.h"
#include "platform/system/layout_names.h"
#include "platform/system/named_mutex.h"
#include "platform/system/screensaver_params.h"
#include "tests/platform/system/scoped_env.h"
#include "tests/support/files_below.h"

namespace {

namespace fs = std::filesystem;
using qv::test::FilesBelow;

// Drives the real installer binary as a child process, once per Case row, inside a fresh temporary
// base folder. That folder holds a fake user home, XDG folders, stub program scripts, an empty
// assets folder and a link target. Each run first installs. It then writes what a used
// installation would hold through the platform's own registry, profile, mutex and database
// writers, may delete the installed-files list and may hold the show mutex, and finally runs
// --uninstall or --purge. The test then compares every file left under the home with the row's
// expectations and requires a removed line for each file that vanished. It also looks for each
// expected report line with its placeholders filled in, and checks whether the home itself went or
// stayed.
enum class Home { Plain, UsersWholeHome, Linked, LinkedWithSlash, NeverInstalled };
enum class Mode { Uninstall, Purge };

// One row of the table; with the defaults a row has no show running, keeps the installed-files
// list and expects the home to be there afterwards.
struct Case {
  const char* name;
  Home home;
  Mode mode;
  std::vector<std::string> userFiles;  // relative to the home, made before the installation
  bool showRuns = false;               // a show holds its mark during the uninstallation
  bool listLost = false;               // installed before the list of installed files was kept
  bool homeGoes = false;               // QUORVANE_HOME (a folder or a link) is not there after
  std::vector<std::string> left;       // besides the user's files; "settings" stands for all of them
  // Lines of the report: {home} is the folder the files are in, {link} QUORVANE_HOME when it is a link,
  // {base} the folder of the test's folders.
  std::vector<std::string> says;
};

// gtest calls this overload to print a parameter, so failure output names the row instead of
// dumping the struct's bytes.
void PrintTo(const Case& c, std::ostream* os) { *os << c.name; }

// What a used installation leaves of the user's, relative to the home.
const std::set<std::string> kSettings = {
    "Program Files/Quorvane/qvsaver.mdb",   "Program Files/Quorvane/qvsaver2.mdb",
    "Program Files/Quorvane/languages.ini", "Program Files/Quorvane/qvini.ini",
    "Program Files/Quorvane/settings.ini",  "registry/HKEY_LOCAL_MACHINE.reg",
    "registry/HKEY_CURRENT_USER.reg",       "system-parameters",
    "Windows/system.ini",                   "Windows/win.ini",
    "Windows/quorvane_Wallpaper.bmp",       "desktop/quorvane-wallpaper-1700000000000.bmp"};

// The mark file of the show mutex, relative to the home; ShowRunsUninstall expects this exact path
// to remain, so it has to agree with the file NamedMutex keeps for kShowMutex.
const char kShowMark[] = "run/m_quorvane%2Escr%20show.mutex";

// Each search resumes after the inserted text, so a replacement that itself contains mark is not
// expanded again; for example Replaced("{home}/a {home}", "{home}", "/t") gives "/t/a /t".
std::string Replaced(std::string text, const std::string& mark, const std::string& by) {
  for (std::size_t at = text.find(mark); at != std::string::npos; at = text.find(mark, at + by.size()))
    text.replace(at, mark.size(), by);
  return text;
}

class UninstallTest : public ::testing::TestWithParam<Case> {
 protected:
  void SetUp() override {
    // mkdtemp rewrites the XXXXXX suffix in place, so after the call the buffer names the created
    // folder; a null return means no folder was made.
    std::string pattern = (fs::temp_directory_path() / "qv_uninstall.XXXXXX").string();
    ASSERT_TRUE(::mkdtemp(pattern.data()));
    base_ = pattern;
    // no-assets stays empty, so the uninstall runs must rely on the installed-files list; target
    // is only used as the folder a linked home points to.
    for (const char* folder : {"user", "data", "config", "runtime", "programs", "no-assets", "target"})
      fs::create_directories(base_ / folder);
    // Each expected program becomes a shell script that exits 0 and is executable by its owner, so
    // --programs points at a complete set of executables without building them.
    for (const std::string& program : qv::install::ProgramFiles()) {
      std::ofstream(base_ / "programs" / program) << "#!/bin/sh\nexit 0\n";
      fs::permissions(base_ / "programs" / program, fs::perms::owner_all);
    }
    // home_ is what QUORVANE_HOME is set to and files_ is where the files really are; they differ
    // only for the linked homes, and the NeverInstalled folder is not created here.
    switch (GetParam().home) {
      case Home::Plain:
      case Home::NeverInstalled: home_ = files_ = base_ / "quorvane"; break;
      case Home::UsersWholeHome: home_ = files_ = base_ / "user"; break;
      case Home::Linked:
      case Home::LinkedWithSlash:
        home_ = base_ / "quorvane";
        files_ = base_ / "target";
        fs::create_directory_symlink(files_, home_);
        // The slash is added to the text of home_ only; LinkedWithSlashPurge then expects the
        // report to name the link as base/quorvane, without the slash.
        if (GetParam().home == Home::LinkedWithSlash) home_ += "/";
        break;
    }
  }
  void TearDown() override { fs::remove_all(base_); }

  // Runs the installer in the test's folders; its stdout and stderr.
  std::string run(const QStringList& args) const {
    // Starts from the test's own environment and points HOME, both XDG folders and QUORVANE_HOME
    // into base_, so the child works only on the test's folders.
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    for (const auto& [name, value] : std::map<QString, fs::path>{{"HOME", base_ / "user"},
                                                                 {"XDG_DATA_HOME", base_ / "data"},
                                                                 {"XDG_CONFIG_HOME", base_ / "config"},
                                                                 {"QUORVANE_HOME", home_}})
      env.insert(name, QString::fromStdString(value.string()));
    // The memory backend keeps GSettings writes out of the real user settings, and without DISPLAY
    // no desktop session is reached.
    env.insert("GSETTINGS_BACKEND", "memory");
    env.insert("QV_DESKTOP_WALLPAPER", "none");
    // Leak reports of sanitized builds would land in the merged output that the checks search, so
    // leak detection is turned off.
    env.insert("ASAN_OPTIONS", "detect_leaks=0");
    env.remove("DISPLAY");
    QProcess process;
    process.setProcessEnvironment(env);
    // Merged channels put stdout and stderr into one stream, so a report line is found whichever
    // channel the installer prints it on.
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.start(QV_BIN_DIR "/quorvane-install", args);
    // -1 waits with no timeout; the exit code is never checked, only the text.
    process.waitForFinished(-1);
    return process.readAll().toStdString();
  }

  void install() const {
    const std::string output = run({"--programs", QString::fromStdString((base_ / "programs").string()), "--assets",
                                    QV_SOURCE_DIR "/assets"});
    // The settings database existing is taken as the sign that installation finished; the
    // installer's output is attached to explain a failure.
    ASSERT_TRUE(fs::exists(files_ / "Program Files/Quorvane/qvsaver.mdb")) << output;
  }

  // What the programs write while they are used, by their own writers.
  void use() const {
    // The variables point the in-process writers below at the test's home and runtime folder, the
    // same places the child process uses.
    qv::test::ScopedEnv quorvaneHome{"QUORVANE_HOME", home_.string()};
    qv::test::ScopedEnv runtime{"XDG_RUNTIME_DIR", (base_ / "runtime").string()};
    // The value is a string: the character 1 followed by a terminating zero.
    ASSERT_TRUE(qv::reg::setValue(qv::reg::Root::CurrentUser, "Control Panel\\Desktop", "ScreenSaveActive",
                                  qv::reg::Value{qv::reg::Kind::String, {'1', 0}}));
    ASSERT_TRUE(qv::sys::setScreenSaveActiveParam(true));
    // Each mutex is created and destroyed within one loop pass; creating it is what lets it leave
    // its files under the home for the uninstaller to meet.
    for (const std::string& mutex : {std::string(qv::names::kManagerMutex), std::string(qv::names::kShowMutex),
                                     qv::names::kIdleMutexPrefix + std::string(":0")})
      qv::sys::NamedMutex mark(mutex);
    const fs::path install = files_ / "Program Files/Quorvane";
    ASSERT_TRUE(qv::profile::writeValue(install / "settings.ini", "SETTINGS", "Mnu_HideSplash", "1"));
    ASSERT_TRUE(qv::profile::writeValue(files_ / "Windows/win.ini", "Desktop", "TileWallpaper", "0"));
    ASSERT_TRUE(qv::profile::writeValue(files_ / "Windows/system.ini", "boot", "scrnsave.exe", "quorvane.scr"));
    // qvsaver2.mdb, a copy of the database, is one of the settings files the uninstall rows expect
    // to survive.
    ASSERT_TRUE(qv::db::copyDatabase(QString::fromStdString((install / "qvsaver.mdb").string()),
                                     QString::fromStdString((install / "qvsaver2.mdb").string())));
    fs::create_directories(files_ / "desktop");
    // The gradient bitmaps sit in the install folder and are expected to be removed, while the two
    // wallpaper bitmaps count among the settings; two bytes of bitmap signature are enough
    // content.
    for (const fs::path& picture : {install / "gradient0.bmp", install / "gradient1.bmp",
                                    files_ / "Windows/quorvane_Wallpaper.bmp",
                                    files_ / "desktop/quorvane-wallpaper-1700000000000.bmp"})
      std::ofstream(picture) << "BM";
  }

  // User files are made before installation, so they are already in the home the installer finds,
  // and every row's expected set includes them.
  void makeUserFiles() const {
    for (const std::string& file : GetParam().userFiles) {
      fs::create_directories((files_ / file).parent_path());
      std::ofstream(files_ / file) << "mine";
    }
  }

  fs::path base_;
  fs::path home_;   // QUORVANE_HOME
  fs::path files_;  // where its files are: the folder the link names for a linked home
};

TEST_P(UninstallTest, RemovesOnlyWhatQuorvaneMadeAndSaysWhatStays) {
  const Case& c = GetParam();
  makeUserFiles();
  if (c.home != Home::NeverInstalled) {
    ASSERT_NO_FATAL_FAILURE(install());
    ASSERT_NO_FATAL_FAILURE(use());
  }
  // Removing the list after use mimics an installation made before the list was kept; such rows
  // get the real assets folder instead of the empty one.
  if (c.listLost) fs::remove(files_ / "Program Files/Quorvane/installed-files.txt");
  // before is taken after the list is dropped and before the uninstaller runs, so the removed-line
  // check covers exactly the files present at that moment.
  const std::set<std::string> before = FilesBelow(files_);
  std::optional<qv::sys::NamedMutex> show;
  // The mutex is created under the same variables as in use(), so it marks the same file, and the
  // optional keeps it held until the test ends, across the uninstaller run.
  if (c.showRuns) {
    qv::test::ScopedEnv quorvaneHome{"QUORVANE_HOME", home_.string()};
    qv::test::ScopedEnv runtime{"XDG_RUNTIME_DIR", (base_ / "runtime").string()};
    show.emplace(qv::names::kShowMutex);
  }

  const QString assets = QString::fromStdString(c.listLost ? QV_SOURCE_DIR "/assets" : (base_ / "no-assets").string());
  const std::string report = run({c.mode == Mode::Purge ? "--purge" : "--uninstall", "--assets", assets});

  // Expected leftovers are the user's files plus the row's left list, where the word settings
  // expands to the whole kSettings set.
  std::set<std::string> expected(c.userFiles.begin(), c.userFiles.end());
  for (const std::string& file : c.left) {
    if (file == "settings")
      expected.insert(kSettings.begin(), kSettings.end());
    else
      expected.insert(file);
  }
  EXPECT_EQ(FilesBelow(files_), expected) << report;
  // Every file that disappeared needs its own line, removed and its absolute path, ending in a
  // newline, so a path that is only the prefix of a longer one does not count.
  for (const std::string& file : before) {
    if (expected.count(file)) continue;
    EXPECT_NE(report.find("removed " + (files_ / file).string() + "\n"), std::string::npos)
        << file << " went without a word:\n" << report;
  }
  // Placeholders are filled in the order {home}, {link}, {base}; for an unlinked home {home} and
  // {link} become the same path.
  for (const std::string& line : c.says)
    EXPECT_NE(report.find(Replaced(Replaced(Replaced(line, "{home}", files_.string()), "{link}", home_.string()),
                                   "{base}", base_.string())),
              std::string::npos)
        << line << "\n" << report;
  // In every row the whole report must be free of the word cannot.
  EXPECT_EQ(report.find("cannot"), std::string::npos) << report;
  // symlink_status does not follow a final link, so for LinkedPurge the home counts as gone only
  // if the link itself was removed.
  EXPECT_EQ(fs::exists(fs::symlink_status(home_)), !c.homeGoes) << report;
  // Neither the installation nor the uninstallation may leave anything in the redirected XDG data
  // or config folders.
  EXPECT_TRUE(FilesBelow(base_ / "data").empty() && FilesBelow(base_ / "config").empty());
}

// Shared report line for the uninstall rows that keep the settings database.
const std::string kKeptDatabase =
    "kept {home}/Program Files/Quorvane/qvsaver.mdb: the settings database; --purge removes it";

// Uninstall rows keep every settings file and purge rows keep none. A home still holding anything
// the installer did not make is kept, and its line counts and names those entries; only a purge of
// a home holding nothing else removes the folder or the link. The last argument names each
// instantiation after its Case name.
INSTANTIATE_TEST_SUITE_P(
    Homes, UninstallTest,
    ::testing::Values(
        Case{.name = "PlainUninstall", .home = Home::Plain, .mode = Mode::Uninstall, .left = {"settings"},
             .says = {"removed {home}/Program Files/Quorvane/quorvane.scr\n",
                      "removed {home}/Program Files/Quorvane/gradient0.bmp\n", kKeptDatabase,
                      "kept {home}/registry/HKEY_CURRENT_USER.reg: the registry; --purge removes it"}},
        Case{.name = "PlainPurge", .home = Home::Plain, .mode = Mode::Purge, .homeGoes = true,
             .says = {"removed {home}/Program Files/Quorvane/qvsaver.mdb\n", "removed the empty folder {home}\n"}},
        Case{.name = "NotesUninstall", .home = Home::Plain, .mode = Mode::Uninstall, .userFiles = {"notes/thesis.txt"},
             .left = {"settings"},
             .says = {kKeptDatabase,
                      "kept QUORVANE_HOME {home}: it holds 1 folder that Quorvane did not make (notes)"}},
        Case{.name = "NotesPurge", .home = Home::Plain, .mode = Mode::Purge, .userFiles = {"notes/thesis.txt"},
             .says = {"kept QUORVANE_HOME {home}: it holds 1 folder that Quorvane did not make (notes)"}},
        Case{.name = "UsersWholeHomePurge", .home = Home::UsersWholeHome, .mode = Mode::Purge,
             .userFiles = {".bashrc", "Documents/letter.txt", "Program Files/Other/app", "Windows/Fonts/arial.ttf"},
             .says = {"kept {home}/Program Files: it holds 1 folder that Quorvane did not make (Other)",
                      "kept {home}/Windows: it holds 1 folder that Quorvane did not make (Fonts)",
                      "kept QUORVANE_HOME {home}: it holds 1 file and 1 folder that Quorvane did not make (.bashrc, "
                      "Documents)"}},
        Case{.name = "LinkedUninstall", .home = Home::Linked, .mode = Mode::Uninstall, .left = {"settings"},
             .says = {kKeptDatabase,
                      "kept QUORVANE_HOME {link} (a link to {home}): the folder still holds what is kept above"}},
        Case{.name = "LinkedPurge", .home = Home::Linked, .mode = Mode::Purge, .homeGoes = true,
             .says = {"removed {home}/registry/HKEY_CURRENT_USER.reg\n", "removed the link {link} to {home}\n",
                      "kept {home}, the folder the link named: Quorvane did not make it; it is empty"}},
        Case{.name = "LinkedWithSlashPurge", .home = Home::LinkedWithSlash, .mode = Mode::Purge, .homeGoes = true,
             .says = {"removed the link {base}/quorvane to {home}\n"}},
        Case{.name = "NeverInstalledUninstall", .home = Home::NeverInstalled, .mode = Mode::Uninstall,
             .homeGoes = true,
             .says = {"nothing of Quorvane is left to remove",
                      "there is no QUORVANE_HOME {home}: nothing was installed"}},
        Case{.name = "NeverInstalledPurge", .home = Home::NeverInstalled, .mode = Mode::Purge, .homeGoes = true,
             .says = {"nothing of Quorvane is left to remove",
                      "there is no QUORVANE_HOME {home}: nothing was installed"}},
        Case{.name = "UserLocksUninstall", .home = Home::Plain, .mode = Mode::Uninstall,
             .userFiles = {"build.lock", "run/my-script.sh"}, .left = {"settings"},
             .says = {"kept {home}/run: it holds 1 file that Quorvane did not make (my-script.sh)",
                      "kept QUORVANE_HOME {home}: it holds 1 file that Quorvane did not make (build.lock)"}},
        Case{.name = "UserLocksPurge", .home = Home::Plain, .mode = Mode::Purge,
             .userFiles = {"build.lock", "run/my-script.sh"},
             .says = {"kept {home}/run: it holds 1 file that Quorvane did not make (my-script.sh)"}},
        Case{.name = "ShowRunsUninstall", .home = Home::Plain, .mode = Mode::Uninstall, .showRuns = true,
             .left = {"settings", kShowMark},
             .says = {"kept {home}/" + std::string(kShowMark) +
                      ": the mark of a running program, in use by a running program"}},
        Case{.name = "ListLostUninstall", .home = Home::Plain, .mode = Mode::Uninstall, .listLost = true,
             .left = {"settings"},
             .says = {"removed {home}/Program Files/Quorvane/backgrounds/bricks_red.jpg\n",
                      "removed {home}/Windows/media/start.wav\n"}}),
    [](const ::testing::TestParamInfo<Case>& info) { return std::string(info.param.name); });

}  // namespace
