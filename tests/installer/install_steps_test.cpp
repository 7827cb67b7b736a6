// Installing into a temporary QUORVANE_HOME: the profile files come once,
// and an upgrade adds the keys a user's file lacks and keeps every value
// it holds.
#include "installer/install_steps.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <set>
#include <vector>

#include "installer/layout.h"
#include "platform/profile/profile.h"
#include "platform/system/folders.h"
#include "tests/platform/system/scoped_env.h"
#include "tests/platform/system/temp_home.h"
#include "tests/support/files_below.h"

namespace qv::install {
namespace {

namespace fs = std::filesystem;
using test::FilesBelow;

// The programs folder given here is never created; the assets hold schema.sql and a sounds folder
// with one .wav and one .py, and only the .wav may reach Windows/media.
TEST(InstallStepsTest, SampleSoundsGoToTheMediaFolderButNotTheScriptsThatMakeThem) {
  test::TempHome home;
  const fs::path assets = home.path() / "assets";
  fs::create_directories(assets / "sounds");
  fs::copy_file(QV_SOURCE_DIR "/assets/schema.sql", assets / "schema.sql");
  std::ofstream(assets / "sounds" / "start.wav") << "RIFF";
  std::ofstream(assets / "sounds" / "make-sounds.py") << "#";
  ASSERT_TRUE(Install({home.path() / "no-programs", assets}).ok());
  EXPECT_TRUE(fs::exists(home.path() / "Windows/media/start.wav"));
  EXPECT_FALSE(fs::exists(home.path() / "Windows/media/make-sounds.py"));
}

// A file whose place is taken by a folder cannot be installed: the
// installation says so and does not record it, although removing the
// temporary copy afterwards succeeds.
TEST(InstallStepsTest, AnAssetThatCannotTakeItsPlaceIsAProblemNotAnInstalledFile) {
  test::TempHome home;
  const fs::path assets = home.path() / "assets";
  fs::create_directories(assets / "sounds");
  fs::copy_file(QV_SOURCE_DIR "/assets/schema.sql", assets / "schema.sql");
  std::ofstream(assets / "sounds" / "start.wav") << "RIFF";
  // A folder, with a user file inside, already occupies the path start.wav would be installed at.
  const fs::path taken = home.path() / "Windows/media/start.wav";
  fs::create_directories(taken);
  std::ofstream(taken / "keep") << "mine";
  const InstallResult result = Install({home.path() / "no-programs", assets});
  EXPECT_FALSE(result.ok());
  // The failure must name start.wav among the problems and leave it out of the placed list.
  EXPECT_TRUE(std::any_of(result.problems.begin(), result.problems.end(),
                          [](const std::string& problem) { return problem.find("start.wav") != std::string::npos; }));
  EXPECT_TRUE(std::find(result.placed.begin(), result.placed.end(), fs::path("Windows/media/start.wav")) ==
              result.placed.end());
  // The user's file in the folder survives, and the ".start.wav.installing" temporary beside the
  // target is removed.
  EXPECT_TRUE(fs::exists(taken / "keep"));
  EXPECT_FALSE(fs::exists(taken.parent_path() / ".start.wav.installing"));
}

TEST(InstallStepsTest, AnUpgradeAddsMissingTextsAndKeepsTheUsersOwn) {
  test::TempHome home;
  const fs::path assets = home.path() / "assets";
  fs::create_directories(assets);
  fs::copy_file(QV_SOURCE_DIR "/assets/schema.sql", assets / "schema.sql");
  std::ofstream(assets / "languages.ini") << "[LANGUAGES]\ndefault=English\navailable=English|Spanish\n"
                                             "[English]\nOk.cap=OK\nNew.cap=New text\n";
  // The first install copies languages.ini whole, so New.cap is present before any user edit.
  InstallResult first = Install({home.path() / "no-programs", assets});
  ASSERT_TRUE(first.ok()) << first.problems.front();
  const fs::path installed = first.installFolder / "languages.ini";
  EXPECT_EQ(profile::readValue(installed, "English", "New.cap"), "New text");

  // The user chose Spanish, edited a text and lost a key; a comment of his stays too.
  std::ofstream(installed) << "; mine\n[LANGUAGES]\ndefault=Spanish\n[English]\nOk.cap=Fine\n";
  // The second install merges into the edited file: default stays Spanish and Ok.cap stays Fine,
  // while the lost available key and New.cap come back from the asset.
  ASSERT_TRUE(Install({home.path() / "no-programs", assets}).ok());
  EXPECT_EQ(profile::readValue(installed, "LANGUAGES", "default"), "Spanish");
  EXPECT_EQ(profile::readValue(installed, "LANGUAGES", "available"), "English|Spanish");
  EXPECT_EQ(profile::readValue(installed, "English", "Ok.cap"), "Fine");
  EXPECT_EQ(profile::readValue(installed, "English", "New.cap"), "New text");
  // The user's leading comment line must still be the first line after the merge.
  std::ifstream in(installed);
  std::string firstLine;
  std::getline(in, firstLine);
  EXPECT_EQ(firstLine, "; mine");
}

// The package's programs stay in its folder: the install folder and the
// system folder get links to them, recorded like copies; an installation
// of copies later replaces the links.
TEST(InstallStepsTest, ThePackagesProgramsAreLinkedAndACopyInstallationReplacesTheLinks) {
  test::TempHome home;
  const fs::path programs = home.path() / "package/lib/quorvane";
  const fs::path assets = home.path() / "package/share/quorvane";
  fs::create_directories(assets);
  fs::copy_file(QV_SOURCE_DIR "/assets/schema.sql", assets / "schema.sql");
  // makeFile takes a path relative to the home, hence fs::relative; each program's content is its
  // own name.
  for (const char* program : {"quorvane.scr", "Quorvane Screen Saver.exe", "quorvane-media.so"})
    home.makeFile(fs::relative(programs / program, home.path()).string(), program);
  // The four paths a linked install must create: quorvane.scr goes to both folders, the .exe only
  // to the install folder and the .so only to the system folder.
  const char* placed[] = {"Program Files/Quorvane/quorvane.scr", "Program Files/Quorvane/Quorvane Screen Saver.exe",
                          "Windows/System/quorvane.scr", "Windows/System/quorvane-media.so"};

  // The third member set to true asks for links; each placed path must be a symlink to the
  // same-named file in programs and appear in the installed list.
  const InstallResult linked = Install({programs, assets, true});
  ASSERT_TRUE(linked.ok()) << linked.problems.front();
  // An unreadable installed list becomes an empty vector, so the membership checks below fail
  // instead of dereferencing nothing.
  const std::vector<fs::path> list = ReadInstalledList(home.path()).value_or(std::vector<fs::path>{});
  for (const char* file : placed) {
    const fs::path path = home.path() / file;
    ASSERT_TRUE(fs::is_symlink(path)) << file;
    EXPECT_EQ(fs::read_symlink(path), programs / path.filename()) << file;
    EXPECT_NE(std::find(list.begin(), list.end(), file), list.end()) << file;
  }

  // Installing again without the link flag must turn every one of those paths into a regular file.
  ASSERT_TRUE(Install({programs, assets}).ok());
  for (const char* file : placed) {
    const fs::path path = home.path() / file;
    EXPECT_FALSE(fs::is_symlink(path)) << file;
    EXPECT_TRUE(fs::is_regular_file(path)) << file;
  }
}

// Each test gets a desktop folder beside the temporary home, named after it with ".desktop"; HOME,
// XDG_DATA_HOME and XDG_CONFIG_HOME point into it, so entries, icons, autostart and
// ~/.xscreensaver land there and the real user's folders are never touched.
class DesktopStepsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    fs::create_directories(programs);
    // Every name ProgramFiles returns gets a small shell script in programs, so install() finds
    // each program it copies.
    for (const std::string& name : ProgramFiles()) std::ofstream(programs / name) << "#!/bin/sh\n";
    fs::create_directories(desktop / "home");
    // The xscreensaver file lists one program, maze, in a backslash-continued programs entry; the
    // uninstall test compares the file back to this exact text.
    std::ofstream(desktop / "home/.xscreensaver") << "programs:\t\\\n  maze -root \\n\\\n\nlock: False\n";
  }
  InstallResult install() { return Install({programs, QV_SOURCE_DIR "/assets"}); }
  // The target is the Quorvane folder under the program files folder with the source tree's
  // assets, not from the package.
  DesktopTarget target() const { return {sys::programFilesFolder() / "Quorvane", QV_SOURCE_DIR "/assets", false}; }

  test::TempHome home;
  // Members are initialized in declaration order, so desktop must stay below home and above the
  // ScopedEnv members and programs that are built from it.
  const fs::path desktop = home.path().parent_path() / (home.path().filename().string() + ".desktop");
  test::ScopedEnv userHome{"HOME", (desktop / "home").string()};
  test::ScopedEnv data{"XDG_DATA_HOME", (desktop / "data").string()};
  test::ScopedEnv config{"XDG_CONFIG_HOME", (desktop / "config").string()};
  const fs::path programs = desktop / "build";
  // The desktop folder lies outside the temporary home, so it is removed here.
  void TearDown() override { fs::remove_all(desktop); }
};

TEST_F(DesktopStepsTest, EntriesAndIconsGoToTheXdgFolders) {
  ASSERT_TRUE(install().ok());
  Report report;
  InstallMenuEntries(target(), report);
  InstallHostEntries(target(), report);
  InstallAutostartEntry(target(), report);
  EXPECT_TRUE(report.problems.empty()) << report.problems.front();
  // The data root must hold exactly the two menu entries, the screensaver entry and the two icon
  // sizes.
  EXPECT_EQ(FilesBelow(desktop / "data"),
            (std::set<std::string>{"applications/quorvane-manager.desktop", "applications/quorvane-language.desktop",
                                   "applications/screensavers/quorvane.desktop",
                                   "icons/hicolor/48x48/apps/quorvane.png",
                                   "icons/hicolor/256x256/apps/quorvane.png"}));
  EXPECT_EQ(FilesBelow(desktop / "config"), std::set<std::string>{"autostart/quorvane-idle.desktop"});
  // Seven lines: five data files, the autostart entry, and the ~/.xscreensaver edit.
  EXPECT_EQ(report.done.size(), 7u) << "one line per file written and one for ~/.xscreensaver";

  // Installing host entries a second time must not add another line: the first and last occurrence
  // of quorvane.scr coincide only if it appears once or not at all.
  Report again;
  InstallHostEntries(target(), again);
  std::ifstream in(desktop / "home/.xscreensaver");
  const std::string text(std::istreambuf_iterator<char>(in), {});
  EXPECT_EQ(text.find("quorvane.scr"), text.rfind("quorvane.scr")) << text;
}

// From the package, the user's screensaver entry would hide the package's,
// whose command is the only one mate-screensaver runs.
TEST_F(DesktopStepsTest, ThePackagesProgramsLeaveTheScreensaverEntryToThePackage) {
  ASSERT_TRUE(install().ok());
  DesktopTarget fromPackage = target();
  fromPackage.fromPackage = true;
  Report report;
  // From the package, no user screensaver entry is written, yet ~/.xscreensaver still gets a
  // program line that runs bin/quorvane with -root.
  InstallHostEntries(fromPackage, report);
  EXPECT_TRUE(report.problems.empty()) << report.problems.front();
  EXPECT_FALSE(fs::exists(desktop / "data/applications/screensavers/quorvane.desktop"));
  std::ifstream in(desktop / "home/.xscreensaver");
  const std::string text(std::istreambuf_iterator<char>(in), {});
  EXPECT_NE(text.find("bin/quorvane -root"), std::string::npos) << "xscreensaver still lists it: " << text;
}

TEST_F(DesktopStepsTest, UninstallKeepsTheUsersDataOnlyAndASecondRunFindsNothing) {
  ASSERT_TRUE(install().ok());
  Report report;
  InstallMenuEntries(target(), report);
  InstallHostEntries(target(), report);
  InstallAutostartEntry(target(), report);
  // A settings.ini is written so the install folder holds user data beside the database.
  profile::writeValue(target().installFolder / "settings.ini", "SETTINGS", "Mnu_HideSplash", "1");
  std::set<std::string> userData;
  // User data is every .mdb, .ini or .reg file below the home after installing; the settings
  // database qvsaver.mdb must be among them.
  for (const std::string& file : FilesBelow(home.path())) {
    const fs::path path(file);
    if (path.extension() == ".mdb" || path.extension() == ".ini" || path.extension() == ".reg") userData.insert(file);
  }
  ASSERT_TRUE(userData.count("Program Files/Quorvane/qvsaver.mdb"));

  Report removal;
  // An uninstall without purge must leave exactly the user data below the home, empty both XDG
  // roots down to their folders, leave no backup named after Quorvane, and restore ~/.xscreensaver
  // to its starting text.
  Uninstall(target(), false, removal);
  EXPECT_TRUE(removal.problems.empty()) << removal.problems.front();
  EXPECT_FALSE(removal.done.empty());
  EXPECT_EQ(FilesBelow(home.path()), userData);
  EXPECT_TRUE(FilesBelow(desktop / "data").empty());
  EXPECT_TRUE(FilesBelow(desktop / "config").empty());
  for (const char* root : {"data", "config"})
    EXPECT_TRUE(fs::is_empty(desktop / root)) << "a folder of ours stayed in " << root << ": "
                                              << fs::directory_iterator(desktop / root)->path();
  EXPECT_FALSE(fs::exists(desktop / "home/.xscreensaver.quorvane-backup")) << "the backup names Quorvane";
  std::ifstream in(desktop / "home/.xscreensaver");
  const std::string text(std::istreambuf_iterator<char>(in), {});
  EXPECT_EQ(text, "programs:\t\\\n  maze -root \\n\\\n\nlock: False\n");

  Report second;
  // A second uninstall finds nothing left to remove: no done lines and no problems.
  Uninstall(target(), false, second);
  EXPECT_TRUE(second.done.empty()) << second.done.front();
  EXPECT_TRUE(second.problems.empty());

  Report purge;
  // A purge reports "removed <path>" for each user data file and takes the home folder itself
  // away.
  Uninstall(target(), true, purge);
  for (const std::string& file : userData)
    EXPECT_NE(std::find(purge.done.begin(), purge.done.end(), "removed " + (home.path() / file).string()),
              purge.done.end())
        << file;
  EXPECT_FALSE(fs::exists(home.path()));
}

}  // namespace
}  // namespace qv::install
