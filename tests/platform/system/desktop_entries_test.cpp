// Desktop entries, icons' places and the ~/.xscreensaver line, all in
// temporary XDG folders and a temporary $HOME.
#include "platform/system/desktop_entries.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <sstream>

#include "tests/platform/system/scoped_env.h"
#include "tests/platform/system/temp_home.h"

namespace qv::sys::desktop {
namespace {

std::string ReadAll(const fs::path& path) {
  std::ifstream in(path);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

class DesktopEntriesTest : public ::testing::Test {
 protected:
  test::TempHome home;
  // The fixture members are built in declaration order, so the temporary home exists before these
  // ScopedEnv members read its path; HOME and both XDG variables then point inside it for the
  // whole test.
  test::ScopedEnv userHome{"HOME", home.path().string()};
  test::ScopedEnv data{"XDG_DATA_HOME", (home.path() / "data").string()};
  test::ScopedEnv config{"XDG_CONFIG_HOME", (home.path() / "config").string()};
  // A folder with a blank, a dollar and a quote in its name.
  const fs::path install = home.path() / "Program Files/Quor$vane \"2\"";
};

TEST_F(DesktopEntriesTest, EveryEntryPassesTheValidator) {
  const struct {
    const char* name;
    std::string text;
  } entries[] = {
      {"quorvane-manager.desktop", ManagerEntry(install)},
      {"quorvane-language.desktop", LanguageEntry(install)},
      {"quorvane.desktop", ScreensaverEntry(install)},
      {"quorvane-idle.desktop", AutostartEntry(install)},
  };
  for (const auto& entry : entries) {
    const fs::path file = home.path() / entry.name;
    ASSERT_EQ(WriteFile(file, entry.text).outcome, Outcome::Written);
    // The path is wrapped in single quotes because the shell parses the command, and 2>&1 sends
    // the validator's complaints into the same pipe so they are read into output.
    const std::string command = "desktop-file-validate '" + file.string() + "' 2>&1";
    FILE* validator = ::popen(command.c_str(), "r");
    ASSERT_NE(validator, nullptr);
    std::string output;
    char buffer[512];
    while (std::fgets(buffer, sizeof buffer, validator)) output += buffer;
    // pclose returns the child's wait status, so 0 means the validator ran and exited with status
    // 0.
    const int status = ::pclose(validator);
    EXPECT_EQ(status, 0) << entry.name << ":\n" << output << entry.text;
    // A zero status alone is not enough here: the output must also contain no line with "error" in
    // it.
    EXPECT_EQ(output.find("error"), std::string::npos) << output;
  }
}

TEST_F(DesktopEntriesTest, ExecQuotesEveryArgument) {
  EXPECT_EQ(ExecArgument("/opt/Program Files/q"), "\"/opt/Program Files/q\"");
  // $ and " take a backslash inside the quotes, and every backslash is then doubled in the file.
  EXPECT_EQ(ExecArgument("/a$b\"c"), "\"/a\\\\$b\\\\\"c\"");
  // A percent sign starts a field code in an Exec line, so a literal one must be written as %%.
  EXPECT_EQ(ExecArgument("/100%"), "\"/100%%\"");
  // The screensaver entry runs quorvane.scr from the install folder, quoted, followed by a bare
  // -root argument.
  EXPECT_NE(ScreensaverEntry("/opt/q").find("\nExec=\"/opt/q/quorvane.scr\" -root\n"), std::string::npos);
}

TEST_F(DesktopEntriesTest, EntriesGoWhereTheXdgVariablesSay) {
  // The user places come from XDG_DATA_HOME and XDG_CONFIG_HOME as the fixture set them; icons are
  // expected to end with the 256x256 hicolor place.
  const Places user = UserPlaces();
  EXPECT_EQ(ManagerEntryPath(user), home.path() / "data/applications/quorvane-manager.desktop");
  EXPECT_EQ(ScreensaverEntryPath(user), home.path() / "data/applications/screensavers/quorvane.desktop");
  EXPECT_EQ(AutostartEntryPath(user), home.path() / "config/autostart/quorvane-idle.desktop");
  EXPECT_EQ(IconPaths(user).back(), home.path() / "data/icons/hicolor/256x256/apps/quorvane.png");
  const test::ScopedEnv dataDirs("XDG_DATA_DIRS", "/srv/share:/usr/share");
  const test::ScopedEnv configDirs("XDG_CONFIG_DIRS", std::nullopt);
  // Only the first folder of XDG_DATA_DIRS is used, and an unset XDG_CONFIG_DIRS falls back to
  // /etc/xdg.
  EXPECT_EQ(SystemPlaces().data, "/srv/share");
  EXPECT_EQ(SystemPlaces().config, "/etc/xdg");
  const test::ScopedEnv noData("XDG_DATA_HOME", std::nullopt);
  // With XDG_DATA_HOME unset, the data place falls back to $HOME/.local/share.
  EXPECT_EQ(UserPlaces().data, home.path() / ".local/share");
}

TEST_F(DesktopEntriesTest, WritingTheSameEntryAgainChangesNothing) {
  EXPECT_EQ(WriteAutostartEntry(install).outcome, Outcome::Written);
  // A second write with the same text must see the file already holds it and report Unchanged;
  // likewise a second removal reports Absent.
  EXPECT_EQ(WriteAutostartEntry(install).outcome, Outcome::Unchanged);
  EXPECT_EQ(RemoveFile(AutostartEntryPath(UserPlaces())).outcome, Outcome::Removed);
  EXPECT_EQ(RemoveFile(AutostartEntryPath(UserPlaces())).outcome, Outcome::Absent);
}

TEST_F(DesktopEntriesTest, XscreensaverEntryRunsTheCommandAsOneWord) {
  const struct {
    fs::path command;
    std::string entry;
  } cases[] = {
      {"/home/u/.local/share/quorvane/bin/quorvane", "\"Quorvane\"  /home/u/.local/share/quorvane/bin/quorvane -root"},
      {"/home/it's/bin/quorvane", "\"Quorvane\"  '/home/it'\\''s/bin/quorvane' -root"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(XscreensaverEntry(c.command), c.entry);
    // The text after the two blanks is the program line; it must be recognised as ours even with
    // an empty name.
    EXPECT_TRUE(IsOurXscreensaverProgram("", c.entry.substr(c.entry.find("  ") + 2), c.command)) << c.entry;
  }
  EXPECT_TRUE(IsOurXscreensaverProgram("Quorvane", "'/h/q/Program Files/Quorvane/quorvane.scr' -root", "/x/quorvane"))
      << "the line of an earlier installation";
  // A program that is only named quorvane, in another folder and with no Quorvane name, is not
  // ours.
  EXPECT_FALSE(IsOurXscreensaverProgram("", "/usr/libexec/xscreensaver/quorvane -root", "/x/quorvane"));
}

class XscreensaverFileTest : public DesktopEntriesTest {
 protected:
  const fs::path file = home.path() / ".xscreensaver";
  const fs::path backup = home.path() / ".xscreensaver.quorvane-backup";
  const fs::path command = home.path() / "bin/quorvane";
  const fs::path defaults = home.path() / "XScreenSaver";
  const fs::path noDefaults = home.path() / "none";
  void SetUp() override {
    // The system's defaults resource has two programs, maze and sproingies, written as
    // backslash-continued lines.
    std::ofstream(defaults) << "*programs:\t\\\n  maze --root \\n\\\n- GL: sproingies --root \\n\n\n";
  }
};

TEST_F(XscreensaverFileTest, AMissingFileIsMadeFromTheSystemsListOrNotAtAll) {
  // Without a readable defaults file, no ~/.xscreensaver is created, because the result could not
  // hold xscreensaver's own list.
  EXPECT_EQ(AddToXscreensaver(command, noDefaults).outcome, Outcome::Absent);
  EXPECT_FALSE(fs::exists(file)) << "a file was made without xscreensaver's list";

  const Step made = AddToXscreensaver(command, defaults);
  EXPECT_EQ(made.outcome, Outcome::Written);
  EXPECT_TRUE(made.made);
  const std::string text = ReadAll(file);
  EXPECT_NE(text.find("maze --root"), std::string::npos) << text;
  EXPECT_NE(text.find("sproingies --root"), std::string::npos) << text;
  // Ours comes third, after the two programs copied from the defaults.
  EXPECT_EQ(XscreensaverProgramNumber(command), 3);
  EXPECT_FALSE(fs::exists(backup)) << "a backup of nothing";

  const Step removal = RemoveFromXscreensaver(command, defaults);
  EXPECT_EQ(removal.outcome, Outcome::Removed);
  EXPECT_TRUE(removal.made);
  // Since made is true, removal deletes the whole file rather than leaving a copy of the defaults.
  EXPECT_FALSE(fs::exists(file)) << "the file Quorvane made and nobody changed stayed";
}

TEST_F(XscreensaverFileTest, AnExistingFileGainsOursOnceWithABackupAndLosesItAgain) {
  const std::string original = "selected: 1\nprograms:\t\\\n  maze -root \\n\\\n  qix -root \\n\\\n\nlock: True\n";
  std::ofstream(file) << original;
  // The file is made owner-only (0600), so the backup must keep those permissions instead of using
  // the default file mode.
  fs::permissions(file, fs::perms::owner_read | fs::perms::owner_write);
  EXPECT_EQ(AddToXscreensaver(command, defaults).outcome, Outcome::Written);
  EXPECT_EQ(ReadAll(backup), original);
  EXPECT_EQ(fs::status(backup).permissions() & fs::perms::all, fs::perms::owner_read | fs::perms::owner_write)
      << "the backup is more readable than the file";
  EXPECT_EQ(XscreensaverProgramNumber(command), 3) << "not appended";
  // Adding again finds ours already present, writes nothing and keeps the first backup untouched.
  EXPECT_EQ(AddToXscreensaver(command, defaults).outcome, Outcome::Unchanged);
  EXPECT_EQ(ReadAll(backup), original) << "the backup no longer holds the file before Quorvane";
  EXPECT_EQ(fs::status(file).permissions() & fs::perms::all, fs::perms::owner_read | fs::perms::owner_write);

  const Step removal = RemoveFromXscreensaver(command, defaults);
  EXPECT_EQ(removal.outcome, Outcome::Removed);
  // The file existed before, so made is false and removal restores the original text instead of
  // deleting the file.
  EXPECT_FALSE(removal.made);
  EXPECT_EQ(ReadAll(file), original);
  EXPECT_EQ(RemoveFromXscreensaver(command, defaults).outcome, Outcome::Absent);
}

}  // namespace
}  // namespace qv::sys::desktop
