// The layout of QUORVANE_HOME: the list of installed files only ever names
// the installer's places, never a file of the user's settings, and the
// temporaries of a file of ours are ours, in use while their writer runs.
#include "installer/layout.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <fstream>

#include "tests/platform/system/temp_home.h"

namespace qv::install {
namespace {

namespace fs = std::filesystem;

// Checks the installer's layout rules against fixed inputs. IsInstallerPlace gets a table of
// relative paths and must accept only files strictly inside the installer's folders. It must
// reject the folders themselves, neighbouring folders, deeper system subfolders, dot segments,
// absolute paths and the empty string. ReadInstalledList reads the installed-files list from a
// temporary home, drops comments and lines outside those places, and yields nothing when the home
// holds no list; a Layout built from the kept lines then tells installed files from settings
// files. A Layout with an empty list still recognises temporaries of its files by name and derives
// beingWritten from the number the name carries.
TEST(LayoutTest, TheInstallersPlacesAreTheInstallSystemAndMediaFolders) {
  const std::pair<const char*, bool> cases[] = {
      {"Program Files/Quorvane/logo_scr.jpg", true},
      {"Program Files/Quorvane/backgrounds/bricks_red.jpg", true},
      {"Windows/System/quorvane.scr", true},
      {"Windows/media/start.wav", true},
      {"Program Files/Quorvane", false},
      {"Program Files/Other/app", false},
      {"Windows/win.ini", false},
      {"Windows/System/more/x", false},
      {"Program Files/Quorvane/../../notes/thesis.txt", false},
      {"Program Files/Quorvane/./x", false},
      {"../outside.txt", false},
      {"/etc/passwd", false},
      {"Program Files/Quorvane/", false},
      {"", false},
  };
  // The path is streamed into the failure message, so a failing row names its input rather than
  // only the two booleans.
  for (const auto& [path, place] : cases) EXPECT_EQ(IsInstallerPlace(path), place) << path;
}

TEST(LayoutTest, AListLineOutsideThePlacesOrNamingTheSettingsTakesNothing) {
  test::TempHome home;
  home.makeFile("Program Files/Quorvane/installed-files.txt",
                "# a comment\n"
                "Program Files/Quorvane/logo_scr.jpg\n"
                "../outside.txt\n"
                "/etc/passwd\n"
                "Program Files/Quorvane/qvsaver.mdb\n");
  const std::optional<std::vector<fs::path>> list = ReadInstalledList(home.path());
  ASSERT_TRUE(list);
  EXPECT_EQ(*list,
            (std::vector<fs::path>{"Program Files/Quorvane/logo_scr.jpg", "Program Files/Quorvane/qvsaver.mdb"}));
  const Layout layout(*list);
  EXPECT_EQ(layout.fileRole("Program Files/Quorvane/logo_scr.jpg")->role, Role::Installed);
  // The settings database passes ReadInstalledList because it lies inside an installer place, yet
  // the Layout still classes it as Settings rather than Installed.
  EXPECT_EQ(layout.fileRole("Program Files/Quorvane/qvsaver.mdb")->role, Role::Settings);
  EXPECT_FALSE(ReadInstalledList(home.path() / "elsewhere"));
}

TEST(LayoutTest, TemporariesOfOurFilesAreOursAndInUseWhileTheirWriterRuns) {
  const Layout layout({});
  // The name carries this test process's own id, which is alive while the assertions run, so
  // beingWritten has to come out true.
  const std::string live = "registry/HKEY_CURRENT_USER.reg.tmp" + std::to_string(::getpid()) + "-0";
  const std::optional<Owned> writing = layout.fileRole(live);
  ASSERT_TRUE(writing);
  EXPECT_EQ(writing->role, Role::Working);
  EXPECT_TRUE(writing->beingWritten);
  // No process has this id (above the kernel's largest).
  const std::optional<Owned> left = layout.fileRole("Program Files/Quorvane/qvsaver2.mdb.tmp-4194305");
  ASSERT_TRUE(left);
  EXPECT_FALSE(left->beingWritten);
  // A .tmp suffix alone does not make a file ours: a temporary of a name the Layout does not own
  // is not owned at all, just like a plain user file.
  EXPECT_FALSE(layout.fileRole("registry/notes.reg.tmp1-0"));
  EXPECT_FALSE(layout.fileRole("Program Files/Quorvane/thesis.txt"));
}

}  // namespace
}  // namespace qv::install
