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
    const std::string command = "desktop-file-validate '" + file.string() + "' 2>&1";
    FILE* validator = ::popen(command.c_str(), "r");
    ASSERT_NE(validator, nullptr);
    std::string output;
    char buffer[512];
    while (std::fgets(buffer, sizeof buffer, validator)) output += buffer;
    const int status = ::pclose(validator);
    EXPECT_EQ(status, 0) << entry.name << ":\n" << output << entry.text;
    EXPECT_EQ(output.find("error"), std::string::npos) << output;
  }
}

TEST_F(DesktopEntriesTest, ExecQuotesEveryArgument) {
  EXPECT_EQ(ExecArgument("/opt/Program Files/q"), "\"/opt/Program Files/q\"");
  // $ and " take a backslash inside the quotes, and every backslash is then doubled in the file.
  EXPECT_EQ(ExecArgument("/a$b\"c"), "\"/a\\\\$b\\\\\"c\"");
  EXPECT_EQ(ExecArgument("/100%"), "\"/100%%\"");
  EXPECT_NE(ScreensaverEntry("/opt/q").find("\nExec=\"/opt/q/quorvane.scr\" -root\n"), std::string::npos);
}

TEST_F(DesktopEntriesTest, EntriesGoWhereTheXdgVariablesSay) {
  const Places user = UserPlaces();
  EXPECT_EQ(ManagerEntryPath(user), home.path() / "data/applications/quorvane-manager.desktop");
  EXPECT_EQ(ScreensaverEntryPath(user), home.path() / "data/applications/screensavers/quorvane.desktop");
  EXPECT_EQ(AutostartEntryPath(user), home.path() / "config/autostart/quorvane-idle.desktop");
  EXPECT_EQ(IconPaths(user).back(), home.path() / "data/icons/hicolor/256x256/apps/quorvane.png");
  const test::ScopedEnv dataDirs("XDG_DATA_DIRS", "/srv/share:/usr/share");
  const test::ScopedEnv configDirs("XDG_CONFIG_DIRS", std::nullopt);
  EXPECT_EQ(SystemPlaces().data, "/srv/share");
  EXPECT_EQ(SystemPlaces().config, "/etc/xdg");
  const test::ScopedEnv noData("XDG_DATA_HOME", std::nullopt);
  EXPECT_EQ(UserPlaces().data, home.path() / ".local/share");
}

TEST_F(DesktopEntriesTest, WritingTheSameEntryAgainChangesNothing) {
  EXPECT_EQ(WriteAutostartEntry(install).outcome, Outcome::Written);
  EXPECT_EQ(WriteAutostartEntry(install).outcome, Outcome::Unchanged);
  EXPECT_EQ(RemoveFile(AutostartEntryPath(UserPlaces())).outcome, Outcome::Removed);
  EXPECT_EQ(RemoveFile(AutostartEntryPath(UserPlaces())).outcome, Outcome::Absent);
}

TEST(XscreensaverTextTest, OurProgramJoinsEachShapeOfListOnceAndLeavesCleanly) {
  const char* lists[] = {
      // as xscreensaver writes it
      "mode:\t\trandom\nprograms:\t\t\t\t\t\t\t      \\\n"
      "\t\t\t\tmaze -root\t\t\t\t    \\n\\\n"
      "  GL: \t\t\t\tsuperquadrics -root\t\t\t    \\n\\\n\n\npointerHysteresis:\t10\n",
      // one program on the same line
      "programs: maze -root\nlock: False\n",
      // no list at all, no final newline
      "mode: one",
  };
  for (const char* list : lists) {
    const std::string with = WithOurProgram(list, "/opt/Program Files/Quorvane");
    EXPECT_TRUE(HasOurProgram(with)) << list;
    EXPECT_NE(with.find("\"Quorvane\"  '/opt/Program Files/Quorvane/quorvane.scr' -root"), std::string::npos) << with;
    EXPECT_EQ(WithOurProgram(with, "/opt/Program Files/Quorvane"), with) << "added twice";
    EXPECT_FALSE(HasOurProgram(WithoutOurProgram(with))) << with;
  }
  EXPECT_EQ(WithoutOurProgram(WithOurProgram(lists[0], "/q")), lists[0]);
  EXPECT_NE(WithOurProgram(lists[0], "/q").find("\\\n  \"Quorvane\""), std::string::npos)
      << "not the first program of the list";
}

TEST_F(DesktopEntriesTest, XscreensaverChangesOnlyWhenItExistsWithABackupFirst) {
  const fs::path file = home.path() / ".xscreensaver";
  EXPECT_EQ(AddToXscreensaver(install).outcome, Outcome::Absent);
  EXPECT_FALSE(fs::exists(file)) << "a file was created";

  const std::string original = "programs:\t\\\n  maze -root \\n\\\n\nlock: True\n";
  std::ofstream(file) << original;
  fs::permissions(file, fs::perms::owner_read | fs::perms::owner_write);
  EXPECT_EQ(AddToXscreensaver(install).outcome, Outcome::Written);
  EXPECT_EQ(ReadAll(home.path() / ".xscreensaver.quorvane-backup"), original);
  EXPECT_EQ(fs::status(home.path() / ".xscreensaver.quorvane-backup").permissions() & fs::perms::all,
            fs::perms::owner_read | fs::perms::owner_write) << "the backup is more readable than the file";
  EXPECT_EQ(AddToXscreensaver(install).outcome, Outcome::Unchanged);
  const std::string added = ReadAll(file);
  EXPECT_EQ(added.find("quorvane.scr"), added.rfind("quorvane.scr")) << added;
  EXPECT_EQ(fs::status(file).permissions() & fs::perms::all, fs::perms::owner_read | fs::perms::owner_write);

  EXPECT_EQ(RemoveFromXscreensaver().outcome, Outcome::Removed);
  EXPECT_EQ(ReadAll(file), original);
  EXPECT_EQ(ReadAll(home.path() / ".xscreensaver.quorvane-backup"), added);
  EXPECT_EQ(RemoveFromXscreensaver().outcome, Outcome::Absent);
}

}  // namespace
}  // namespace qv::sys::desktop
