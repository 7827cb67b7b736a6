// The registry calls on real hive files under a temporary QUORVANE_HOME.
#include "platform/registry/registry.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <sstream>
#include <string>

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

std::string fileText(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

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
  ASSERT_TRUE(setValue(Root::CurrentUser, "control panel\\DESKTOP\\", "screensaveactive", text("0")));
  EXPECT_EQ(queryValue(Root::CurrentUser, "CONTROL PANEL\\desktop", "SCREENSAVEACTIVE"), text("0"));
  EXPECT_TRUE(keyExists(Root::CurrentUser, "Control Panel\\Desktop\\"));
  EXPECT_FALSE(queryValue(Root::LocalMachine, "Control Panel\\Desktop", "ScreenSaveActive"));
  EXPECT_EQ(fileText(hivePath(Root::CurrentUser)),
            "Windows Registry Editor Version 5.00\n\n"
            "[HKEY_CURRENT_USER\\Control Panel]\n\n"
            "[HKEY_CURRENT_USER\\Control Panel\\Desktop]\n"
            "\"ScreenSaveActive\"=\"0\"\n");
}

TEST_F(Registry, ReadsNeverCreateAnything) {
  EXPECT_FALSE(keyExists(Root::LocalMachine, "Software\\Quorvane"));
  EXPECT_FALSE(queryValue(Root::LocalMachine, "Software\\Quorvane", "Path"));
  EXPECT_FALSE(fs::exists(home() / "registry"));
}

TEST_F(Registry, CreateKeyMakesEveryMissingParent) {
  ASSERT_TRUE(createKey(Root::LocalMachine, "Software\\Quorvane\\Quorvane Screen Saver"));
  for (const char* path : {"", "Software", "software\\quorvane", "Software\\Quorvane\\Quorvane Screen Saver"}) {
    EXPECT_TRUE(keyExists(Root::LocalMachine, path)) << path;
  }
  EXPECT_FALSE(keyExists(Root::LocalMachine, "Software\\Quorvane\\Other"));
  EXPECT_FALSE(keyExists(Root::LocalMachine, "Soft"));
}

TEST_F(Registry, MalformedKeyPathsAreRefused) {
  for (const char* path : {"\\Software", "Software\\\\Quorvane", "Soft\nware"}) {
    EXPECT_FALSE(setValue(Root::CurrentUser, path, "x", text("1"))) << path;
    EXPECT_FALSE(createKey(Root::CurrentUser, path)) << path;
  }
  EXPECT_FALSE(setValue(Root::CurrentUser, "Software", "two\nlines", text("1")));
  EXPECT_FALSE(fs::exists(hivePath(Root::CurrentUser)));
}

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
  EXPECT_TRUE(last == text("A" + std::to_string(kWrites - 1)) ||
              last == text("B" + std::to_string(kWrites - 1)));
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
  EXPECT_FALSE(fs::exists(hive.string() + ".bad"));  // reading leaves the file alone

  ASSERT_TRUE(setValue(Root::CurrentUser, "Software\\Quorvane", "New", text("x")));
  EXPECT_EQ(fileText(hive.string() + ".bad"), damaged);
  const ParsedHive rewritten = parseHive(fileText(hive), "HKEY_CURRENT_USER");
  EXPECT_FALSE(rewritten.damaged);
  EXPECT_EQ(queryValue(Root::CurrentUser, "Control Panel\\Desktop", "Wallpaper"), text("/pics/a.bmp"));
  EXPECT_EQ(queryValue(Root::CurrentUser, "Software\\Quorvane", "Flag"), (Value{Kind::Dword, {1, 0, 0, 0}}));

  // A later damage keeps the first copy and adds another.
  writeText(hive, "junk\n");
  ASSERT_TRUE(setValue(Root::CurrentUser, "Software", "V", text("y")));
  EXPECT_EQ(fileText(hive.string() + ".bad"), damaged);
  EXPECT_EQ(fileText(hive.string() + ".bad.2"), "junk\n");
}

TEST_F(Registry, AHiveThatCannotBeReadIsNotOverwritten) {
  const fs::path hive = hivePath(Root::LocalMachine);
  fs::create_directories(hive);  // a folder where the file should be
  EXPECT_FALSE(setValue(Root::LocalMachine, "Software", "x", text("1")));
  EXPECT_TRUE(fs::is_directory(hive));
}

}  // namespace
}  // namespace qv::reg
