// Where the browsers begin: the folder user-dirs.dirs names (or the home
// when it names none, the home itself, or a folder that is gone), and the
// user's volumes among the mounts.
#include "platform/system/user_folders.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "platform/system/path_text.h"
#include "tests/platform/system/scoped_env.h"
#include "tests/platform/system/temp_home.h"

namespace qv::sys {
namespace {

namespace fs = std::filesystem;

// HOME and XDG_CONFIG_HOME point inside the temporary home; the cases cover the $HOME and ${HOME}
// forms, comment lines, a later line overriding an earlier one, and the fallbacks to the home
// folder.
TEST(UserFoldersTest, TheNamedFolderOrTheHome) {
  test::TempHome temp;
  const fs::path home = temp.path() / "home", config = temp.path() / "config";
  fs::create_directories(home / "Bilder");
  fs::create_directories(home / "My Music");
  fs::create_directories(temp.path() / "elsewhere");
  fs::create_directories(config);
  // These variables are restored when the test ends.
  const test::ScopedEnv homeVar("HOME", home.string());
  const test::ScopedEnv configVar("XDG_CONFIG_HOME", config.string());
  const QString homeText = pathText(home.native());
  const struct {
    const char* why;
    // Cases that expect homeText fall back to the home folder: a relative path, $HOMEX, the home
    // itself, a missing folder, or another folder's key.
    std::string dirs;  // user-dirs.dirs; "-" for no file at all
    UserFolder which;
    QString expected;
  } cases[] = {
      {"no file", "-", UserFolder::Pictures, homeText},
      {"named under $HOME", "XDG_PICTURES_DIR=\"$HOME/Bilder\"\n", UserFolder::Pictures, homeText + "/Bilder"},
      {"${HOME} and a blank", "XDG_MUSIC_DIR=\"${HOME}/My Music\"\n", UserFolder::Music, homeText + "/My Music"},
      {"an absolute path", "XDG_PICTURES_DIR=\"" + (temp.path() / "elsewhere").string() + "\"\n", UserFolder::Pictures,
       pathText((temp.path() / "elsewhere").native())},
      {"the last line holds, comments ignored",
       "# XDG_PICTURES_DIR=\"$HOME/none\"\nXDG_PICTURES_DIR=\"$HOME/gone\"\n  XDG_PICTURES_DIR=\"$HOME/Bilder\"\n",
       UserFolder::Pictures, homeText + "/Bilder"},
      {"another folder's line", "XDG_MUSIC_DIR=\"$HOME/My Music\"\n", UserFolder::Pictures, homeText},
      {"a folder that is gone", "XDG_PICTURES_DIR=\"$HOME/Pictures\"\n", UserFolder::Pictures, homeText},
      {"the home itself", "XDG_PICTURES_DIR=\"$HOME/\"\n", UserFolder::Pictures, homeText},
      {"a relative path", "XDG_PICTURES_DIR=\"Bilder\"\n", UserFolder::Pictures, homeText},
      {"$HOMEX is no home", "XDG_PICTURES_DIR=\"$HOMEX/Bilder\"\n", UserFolder::Pictures, homeText},
  };
  for (const auto& c : cases) {
    // Removing the file before each case lets the "-" case see no file at all; a missing file is
    // not an error for fs::remove.
    fs::remove(config / "user-dirs.dirs");
    if (c.dirs != "-") std::ofstream(config / "user-dirs.dirs") << c.dirs;
    // Compared as std::string so that a failure prints readable paths.
    EXPECT_EQ(userFolder(c.which).toStdString(), c.expected.toStdString()) << c.why;
  }
}

TEST(UserFoldersTest, TheUsersVolumesAmongTheMounts) {
  const char* mounts =
      "sysfs /sys sysfs rw 0 0\n"
      "proc /proc proc rw 0 0\n"
      "/dev/sda1 / ext4 rw 0 0\n"
      "tmpfs /run tmpfs rw 0 0\n"
      "/dev/loop3 /snap/core/123 squashfs ro 0 0\n"
      "/dev/sdb1 /media/alice/USB\\040STICK vfat rw 0 0\n"
      "/dev/sdc1 /run/media/alice/Photos ext4 rw 0 0\n"
      "/dev/sdd1 /mnt ext4 rw 0 0\n"
      "/dev/sde1 /mnt/backup ext4 rw 0 0\n"
      "tmpfs /media tmpfs rw 0 0\n"
      "/dev/sdb1 /media/alice/USB\\040STICK vfat rw 0 0\n"
      "/dev/sdf1 /mediathek ext4 rw 0 0\n"
      "garbage\n";
  // Kept: folders below /media and /run/media, /mnt and below, in mount order with the duplicate
  // listed once and \040 read as a space; left out: system mounts, /media itself, /mediathek and
  // the garbage line.
  EXPECT_EQ(userVolumesIn(mounts), (QStringList{"/media/alice/USB STICK", "/run/media/alice/Photos", "/mnt",
                                                "/mnt/backup"}));
}

}  // namespace
}  // namespace qv::sys
