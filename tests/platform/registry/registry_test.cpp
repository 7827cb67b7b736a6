// The registry calls on real hive files under a temporary QUORVANE_HOME.
#include "platform/registry/registry.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>

#include "platform/registry/hive_file.h"
#include "platform/registry/hive_format.h"
#include "tests/platform/registry/temp_home.h"

namespace qv::reg {
namespace {

namespace fs = std::filesystem;

Value text(std::string_view s) {
  Value v{Kind::String, {s.begin(), s.end()}};
  v.data.push_back(0);
  return v;
}

// Reads every byte in binary mode, so CRs and UTF-16 bytes come back unchanged.
std::string fileText(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

// Creates the parent folders first, since the registry folder may not exist yet.
void writeText(const fs::path& file, const std::string& content) {
  fs::create_directories(file.parent_path());
  std::ofstream(file, std::ios::binary) << content;
}

using Registry = qv::testing::TempHome;

TEST_F(Registry, HivesLiveUnderTheHomeFolder) {
  EXPECT_EQ(hivePath(Root::LocalMachine), home() / "registry/HKEY_LOCAL_MACHINE.reg");
  EXPECT_EQ(hivePath(Root::CurrentUser), home() / "registry/HKEY_CURRENT_USER.reg");
}

TEST_F(Registry, NamesMatchWithoutCaseAndKeepTheirFirstSpelling) {
  ASSERT_TRUE(setValue(Root::CurrentUser, "Control Panel\\Desktop", "ScreenSaveActive", text("1")));
  // A differently cased path with a trailing backslash and a differently cased value name reach
  // the same value. The stored spellings stay those of the first call.
  ASSERT_TRUE(setValue(Root::CurrentUser, "control panel\\DESKTOP\\", "screensaveactive", text("0")));
  EXPECT_EQ(queryValue(Root::CurrentUser, "CONTROL PANEL\\desktop", "SCREENSAVEACTIVE"), text("0"));
  EXPECT_TRUE(keyExists(Root::CurrentUser, "Control Panel\\Desktop\\"));
  EXPECT_FALSE(queryValue(Root::LocalMachine, "Control Panel\\Desktop", "ScreenSaveActive"));
  // The parent key "Control Panel" is written as a section of its own with no values.
  EXPECT_EQ(fileText(hivePath(Root::CurrentUser)),
            "Windows Registry Editor Version 5.00\n\n"
            "[HKEY_CURRENT_USER\\Control Panel]\n\n"
            "[HKEY_CURRENT_USER\\Control Panel\\Desktop]\n"
            "\"ScreenSaveActive\"=\"0\"\n");
}

TEST_F(Registry, ReadsNeverCreateAnything) {
  EXPECT_FALSE(keyExists(Root::LocalMachine, "Software\\Quorvane"));
  EXPECT_FALSE(queryValue(Root::LocalMachine, "Software\\Quorvane", "Path"));
  // Queries on a missing hive leave no registry folder behind.
  EXPECT_FALSE(fs::exists(home() / "registry"));
}

TEST_F(Registry, CreateKeyMakesEveryMissingParent) {
  ASSERT_TRUE(createKey(Root::LocalMachine, "Software\\Quorvane\\Quorvane Screen Saver"));
  // The empty path is the root. Lookups ignore case at every level.
  for (const char* path : {"", "Software", "software\\quorvane", "Software\\Quorvane\\Quorvane Screen Saver"}) {
    EXPECT_TRUE(keyExists(Root::LocalMachine, path)) << path;
  }
  EXPECT_FALSE(keyExists(Root::LocalMachine, "Software\\Quorvane\\Other"));
  // "Soft" is only a prefix of a key name, so it is no key.
  EXPECT_FALSE(keyExists(Root::LocalMachine, "Soft"));
}

TEST_F(Registry, MalformedKeyPathsAreRefused) {
  // A leading backslash, an empty component and a newline in the path are each refused.
  for (const char* path : {"\\Software", "Software\\\\Quorvane", "Soft\nware"}) {
    EXPECT_FALSE(setValue(Root::CurrentUser, path, "x", text("1"))) << path;
    EXPECT_FALSE(createKey(Root::CurrentUser, path)) << path;
  }
  EXPECT_FALSE(setValue(Root::CurrentUser, "Software", "two\nlines", text("1")));
  // No refused call creates the hive file.
  EXPECT_FALSE(fs::exists(hivePath(Root::CurrentUser)));
}

// Every setValue here writes the whole hive, so a write that lost another's update would drop a
// name the other child wrote. Forty writes each, plus the shared "Last", make collisions likely.
TEST_F(Registry, ProcessesWritingAtOnceLoseNothing) {
  constexpr int kWrites = 40;
  pid_t children[2];
  for (int c = 0; c < 2; ++c) {
    children[c] = ::fork();
    ASSERT_GE(children[c], 0);
    if (children[c] == 0) {
      bool ok = true;
      for (int i = 0; i < kWrites; ++i) {
        const std::string name = std::string(1, static_cast<char>('A' + c)) + std::to_string(i);
        ok = setValue(Root::CurrentUser, "Shared\\Key", name, text(name)) && ok;
        ok = setValue(Root::CurrentUser, "Shared\\Key", "Last", text(name)) && ok;
      }
      ::_exit(ok ? 0 : 1);
    }
  }
  for (pid_t child : children) {
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  }
  const ParsedHive parsed = parseHive(fileText(hivePath(Root::CurrentUser)), "HKEY_CURRENT_USER");
  EXPECT_FALSE(parsed.damaged);
  for (char writer : {'A', 'B'}) {
    for (int i = 0; i < kWrites; ++i) {
      const std::string name = std::string(1, writer) + std::to_string(i);
      EXPECT_EQ(queryValue(Root::CurrentUser, "Shared\\Key", name), text(name));
    }
  }
  const auto last = queryValue(Root::CurrentUser, "Shared\\Key", "Last");
  // "Last" must hold one child's final name, A39 or B39.
  EXPECT_TRUE(last == text(std::string("A").append(std::to_string(kWrites - 1))) ||
              last == text(std::string("B").append(std::to_string(kWrites - 1))));
}

TEST_F(Registry, DamagedHiveKeepsItsReadableValuesAndItsOriginal) {
  const std::string damaged =
      "Windows Registry Editor Version 5.00\n\n"
      "[HKEY_CURRENT_USER\\Control Panel\\Desktop]\n"
      "\"Wallpaper\"=\"/pics/a.bmp\"\n"
      "\x01\x02 not a registry line\n"
      "[HKEY_CURRENT_USER\\Software\\Quorvane]\n"
      "\"Flag\"=dword:00000001\n";
  const fs::path hive = hivePath(Root::CurrentUser);
  writeText(hive, damaged);

  EXPECT_EQ(queryValue(Root::CurrentUser, "Control Panel\\Desktop", "Wallpaper"), text("/pics/a.bmp"));
  // Reading alone never saves the damaged copy.
  EXPECT_FALSE(fs::exists(hive.string() + ".bad"));  // reading leaves the file alone

  ASSERT_TRUE(setValue(Root::CurrentUser, "Software\\Quorvane", "New", text("x")));
  // The first write keeps the original bytes in .bad, then writes a clean hive holding every
  // readable value.
  EXPECT_EQ(fileText(hive.string() + ".bad"), damaged);
  const ParsedHive rewritten = parseHive(fileText(hive), "HKEY_CURRENT_USER");
  EXPECT_FALSE(rewritten.damaged);
  EXPECT_EQ(queryValue(Root::CurrentUser, "Control Panel\\Desktop", "Wallpaper"), text("/pics/a.bmp"));
  EXPECT_EQ(queryValue(Root::CurrentUser, "Software\\Quorvane", "Flag"), (Value{Kind::Dword, {1, 0, 0, 0}}));

  // A later damage keeps the first copy and adds another.
  writeText(hive, "junk\n");
  ASSERT_TRUE(setValue(Root::CurrentUser, "Software", "V", text("y")));
  EXPECT_EQ(fileText(hive.string() + ".bad"), damaged);
  // A second damage keeps the first .bad and saves the new one as .bad.2.
  EXPECT_EQ(fileText(hive.string() + ".bad.2"), "junk\n");
}

TEST_F(Registry, AHiveThatCannotBeReadIsNotOverwritten) {
  const fs::path hive = hivePath(Root::LocalMachine);
  // A folder stands where the hive file should be.
  fs::create_directories(hive);  // a folder where the file should be
  EXPECT_FALSE(setValue(Root::LocalMachine, "Software", "x", text("1")));
  EXPECT_TRUE(fs::is_directory(hive));
}

TEST_F(Registry, AHiveThatIsNoRegularFileNeverBlocks) {
  const fs::path hive = hivePath(Root::CurrentUser);
  fs::create_directories(hive.parent_path());
  ASSERT_EQ(::mkfifo(hive.c_str(), 0600), 0);
  ::alarm(20);  // a blocking open would hang here; the alarm ends the test instead
  EXPECT_FALSE(queryValue(Root::CurrentUser, "Control Panel\\Desktop", "Wallpaper"));
  EXPECT_FALSE(keyExists(Root::CurrentUser, "Control Panel"));
  EXPECT_FALSE(setValue(Root::CurrentUser, "Control Panel\\Desktop", "Wallpaper", text("x")));
  ::alarm(0);
  EXPECT_TRUE(fs::is_fifo(fs::symlink_status(hive)));
}

TEST_F(Registry, AHivePastTheSizeLimitReadsEmptyAndIsNeverOverwritten) {
  const fs::path hive = hivePath(Root::CurrentUser);
  std::string huge = "Windows Registry Editor Version 5.00\n\n[HKEY_CURRENT_USER\\A]\n\"V\"=\"";
  // Data of kMaxHiveBytes plus the header lines puts the file past the size limit.
  huge.append(kMaxHiveBytes, 'x');
  huge += "\"\n";
  writeText(hive, huge);
  EXPECT_FALSE(queryValue(Root::CurrentUser, "A", "V"));
  EXPECT_FALSE(setValue(Root::CurrentUser, "A", "W", text("1")));
  // The file keeps its size and no .bad copy is made: an oversized hive is left as it was.
  EXPECT_EQ(fs::file_size(hive), huge.size());
  EXPECT_FALSE(fs::exists(hive.string() + ".bad"));
}

// A hive read once is not parsed again until its file changes; every kind
// of change is seen at the next call, even one that keeps the size and the
// modification time.
TEST_F(Registry, EveryChangeOfTheFileIsSeenAtTheNextRead) {
  const fs::path hive = hivePath(Root::CurrentUser);
  const auto hiveWith = [](char flag) {
    return std::string("Windows Registry Editor Version 5.00\n\n[HKEY_CURRENT_USER\\A]\n\"F\"=\"") +
           flag + "\"\n";
  };
  // Sets the modification time of file to that in `as`, plus `seconds`.
  const auto setTime = [&](const fs::path& file, const struct stat& as, int seconds) {
    // The access time is kept; seconds are added to the modification time only.
    struct timespec times[2] = {as.st_atim, as.st_mtim};
    times[1].tv_sec += seconds;
    ASSERT_EQ(::utimensat(AT_FDCWD, file.c_str(), times, 0), 0);
  };
  writeText(hive, hiveWith('1'));
  ASSERT_EQ(queryValue(Root::CurrentUser, "A", "F"), text("1"));
  struct stat before {};
  ASSERT_EQ(::stat(hive.c_str(), &before), 0);

  // Edited in place: same inode and size, a later modification time.
  writeText(hive, hiveWith('2'));
  setTime(hive, before, 1);
  EXPECT_EQ(queryValue(Root::CurrentUser, "A", "F"), text("2"));

  // Replaced by a rename: same size and modification time, another inode.
  ASSERT_EQ(::stat(hive.c_str(), &before), 0);
  const fs::path other = hive.string() + ".new";
  writeText(other, hiveWith('3'));
  // The new file is given the old modification time and has the same size, so only the inode
  // differs.
  setTime(other, before, 0);
  fs::rename(other, hive);
  EXPECT_EQ(queryValue(Root::CurrentUser, "A", "F"), text("3"));

  // Gone, then back.
  fs::remove(hive);
  // A removed hive reads as empty.
  EXPECT_FALSE(queryValue(Root::CurrentUser, "A", "F"));
  writeText(hive, hiveWith('4'));
  EXPECT_EQ(queryValue(Root::CurrentUser, "A", "F"), text("4"));
}

TEST_F(Registry, RewritesKeepUnreadableLinesAndTheOriginalOnce) {
  const std::string damaged =
      "Windows Registry Editor Version 5.00\n\n"
      "[HKEY_CURRENT_USER\\Control Panel\\Desktop\n"
      "\"Wallpaper\"=\"/pics/a.bmp\"\n"
      "[HKEY_CURRENT_USER\\Software]\n"
      "\"Odd\"=strange:1\n";
  const fs::path hive = hivePath(Root::CurrentUser);
  writeText(hive, damaged);
  // Three writes. Only the first meets a damaged file, so only the first saves a .bad copy.
  for (const char* flag : {"1", "0", "1"}) {
    ASSERT_TRUE(setValue(Root::CurrentUser, "Software", "Flag", text(flag)));
  }
  EXPECT_EQ(fileText(hive.string() + ".bad"), damaged);
  EXPECT_FALSE(fs::exists(hive.string() + ".bad.2"));  // the rewritten hive is kept once only
  const std::string now = fileText(hive);
  for (const char* line : {"[HKEY_CURRENT_USER\\Control Panel\\Desktop\n",
                           "\"Wallpaper\"=\"/pics/a.bmp\"\n", "\"Odd\"=strange:1\n"}) {
    // The kept lines survive every rewrite.
    EXPECT_NE(now.find(line), std::string::npos) << line;
  }
  EXPECT_EQ(queryValue(Root::CurrentUser, "Software", "Flag"), text("1"));
}

TEST_F(Registry, AUtf16HiveKeepsEveryValueWhenRewritten) {
  const std::u16string regedit =
      u"Windows Registry Editor Version 5.00\r\n\r\n"
      u"[HKEY_CURRENT_USER\\Control Panel\\Desktop]\r\n"
      u"\"Wallpaper\"=\"/pics/Straße.bmp\"\r\n"
      u"\"WallpaperStyle\"=\"2\"\r\n";
  // FF FE marks little-endian UTF-16, and each unit is written low byte first.
  std::string bytes = "\xFF\xFE";
  for (char16_t unit : regedit) bytes += {static_cast<char>(unit & 0xFF), static_cast<char>(unit >> 8)};
  writeText(hivePath(Root::CurrentUser), bytes);
  ASSERT_TRUE(setValue(Root::CurrentUser, "Control Panel\\Desktop", "TileWallpaper", text("0")));
  // Values from the UTF-16 file still read back after the rewrite.
  EXPECT_EQ(queryValue(Root::CurrentUser, "Control Panel\\Desktop", "Wallpaper"), text("/pics/Straße.bmp"));
  EXPECT_EQ(queryValue(Root::CurrentUser, "Control Panel\\Desktop", "WallpaperStyle"), text("2"));
  EXPECT_EQ(queryValue(Root::CurrentUser, "Control Panel\\Desktop", "TileWallpaper"), text("0"));
}

TEST_F(Registry, AHiveThatIsASymbolicLinkIsWrittenThroughToItsTarget) {
  const fs::path target = home() / "elsewhere" / "user.reg";
  writeText(target, "Windows Registry Editor Version 5.00\n\n[HKEY_CURRENT_USER\\A]\n\"Old\"=\"1\"\n");
  const fs::path hive = hivePath(Root::CurrentUser);
  fs::create_directories(hive.parent_path());
  fs::create_symlink(target, hive);
  ASSERT_TRUE(setValue(Root::CurrentUser, "A", "New", text("2")));
  // The link stays a link; the hive is written into its target.
  EXPECT_TRUE(fs::is_symlink(fs::symlink_status(hive)));
  EXPECT_EQ(fileText(target),
            "Windows Registry Editor Version 5.00\n\n[HKEY_CURRENT_USER\\A]\n\"Old\"=\"1\"\n\"New\"=\"2\"\n");
}

// The file behind a linked hive is written only when it is a hive or holds
// nothing yet. Any other file is the user's: it stays as it was, and the
// settings live in memory for the run, said once on the standard error.
TEST_F(Registry, ALinkToAFileThatIsNoHiveIsNeverWritten) {
  const std::string hiveText = "Windows Registry Editor Version 5.00\n\n[HKEY_CURRENT_USER\\A]\n\"Old\"=\"1\"\n";
  struct Case {
    const char* name;
    std::optional<std::string> target;  // nullopt: the link points at no file
    bool written;
  };
  // Text, binary and UTF-16 files behind the link are refused. Empty or blank-only files, a
  // missing target and an existing hive are written.
  const Case cases[] = {
      {"text", std::string("export PATH=$HOME/bin:$PATH\n[HKEY_CURRENT_USER\\A]\n"), false},
      {"binary", std::string("\x7f" "ELF\x02\x01\x01\0\0\0\xff\xfe", 12), false},
      {"utf16 text", std::string("\xff\xfeh\0i\0\n\0", 8), false},
      {"empty", std::string(), true},
      {"blank lines", std::string("\n\r\n  \n"), true},
      {"missing", std::nullopt, true},
      {"hive", hiveText, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const fs::path caseHome = home() / c.name;
    ::setenv("QUORVANE_HOME", caseHome.c_str(), 1);
    const fs::path target = caseHome / "elsewhere" / "file";
    fs::create_directories(target.parent_path());
    // In the missing case the link is left pointing at nothing.
    if (c.target) writeText(target, *c.target);
    const fs::path hive = hivePath(Root::CurrentUser);
    fs::create_directories(hive.parent_path());
    fs::create_symlink(target, hive);

    ::testing::internal::CaptureStderr();
    EXPECT_TRUE(setValue(Root::CurrentUser, "A", "New", text("2")));
    EXPECT_TRUE(setValue(Root::CurrentUser, "A", "Newer", text("3")));
    const std::string said = ::testing::internal::GetCapturedStderr();

    // Values read back in every case, from memory when the file is refused.
    EXPECT_EQ(queryValue(Root::CurrentUser, "A", "New"), text("2"));
    EXPECT_EQ(queryValue(Root::CurrentUser, "A", "Newer"), text("3"));
    EXPECT_TRUE(fs::is_symlink(fs::symlink_status(hive)));
    EXPECT_FALSE(fs::exists(hive.string() + ".bad"));
    if (c.written) {
      EXPECT_EQ(said, "");
      const ParsedHive onDisk = parseHive(fileText(target), "HKEY_CURRENT_USER");
      const Key* key = findKey(onDisk.hive, "A");
      ASSERT_NE(key, nullptr);
      EXPECT_NE(findValue(*key, "Newer"), nullptr);
      // "Old" exists only when the target was already a hive.
      EXPECT_EQ(findValue(*key, "Old") != nullptr, c.target == hiveText);
    } else {
      EXPECT_EQ(fileText(target), *c.target);
      EXPECT_NE(said.find(target.string()), std::string::npos) << said;
      // Exactly one newline means one notice for both writes.
      EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 1) << said;
    }
  }
}

TEST_F(Registry, TemporariesOfDeadWritersGoAtTheNextWrite) {
  const pid_t dead = ::fork();
  ASSERT_GE(dead, 0);
  if (dead == 0) ::_exit(0);
  ASSERT_EQ(::waitpid(dead, nullptr, 0), dead);
  const fs::path hive = hivePath(Root::CurrentUser);
  // Temporaries are named after the hive with ".tmp", the writer's pid, '-' and a number.
  const fs::path stale = hive.string() + ".tmp" + std::to_string(dead) + "-0";
  const fs::path live = hive.string() + ".tmp" + std::to_string(::getppid()) + "-7";
  const fs::path foreign = hive.parent_path() / ("other.reg.tmp" + std::to_string(dead) + "-0");
  for (const fs::path& file : {stale, live, foreign}) writeText(file, "partial");
  ASSERT_TRUE(setValue(Root::CurrentUser, "A", "V", text("1")));
  EXPECT_FALSE(fs::exists(stale));
  EXPECT_TRUE(fs::exists(live));
  // Only temporaries of this hive's own name are cleared; other.reg's stays even though its pid is
  // dead.
  EXPECT_TRUE(fs::exists(foreign));
}

}  // namespace
}  // namespace qv::reg
