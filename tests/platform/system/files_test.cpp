// Case-insensitive lookup, the file-existence test and short paths.
#include "platform/system/files.h"
#include "platform/system/short_path.h"
#include "tests/platform/system/temp_home.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace qv::sys {
namespace {

class FilesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    home.makeFile("Program Files/Quorvane/logo_scr.jpg");
    home.makeFile("Program Files/Quorvane/.hidden");
    home.makeFile("Windows/System/quorvane.scr");
    std::filesystem::create_directories(home.path() / "Windows/media.dir");
  }
  std::string at(const std::string& relative) const { return (home.path() / relative).string(); }

  test::TempHome home;
};

TEST_F(FilesTest, FileExistsCases) {
  struct Case {
    const char* relative;
    bool expected;
  } cases[] = {
      {"Program Files/Quorvane/logo_scr.jpg", true},
      {"program files/QUORVANE/LOGO_SCR.JPG", true},  // case does not matter
      {"Program Files/Quorvane/.hidden", true},       // hidden files count
      {"Windows/System/Quorvane.scr", true},
      {"Windows/media.dir", false},                   // a folder does not count
      {"Windows/System", false},
      {"Windows/System/", false},
      {"Windows/System/missing.scr", false},
      {"Nowhere/quorvane.scr", false},
      {"Windows/System/*.scr", true},                 // wildcards in the last part
      {"Windows/System/QUORVANE.?CR", true},
      {"Windows/System/*.*", true},
      {"Windows/*.dir", false},                       // only a folder matches
      {"Windows/System/*.jpg", false},
      {"Program Files/Quorvane/.hid*", true},
      {"Windows/*/quorvane.scr", false},              // no wildcards in folders
  };
  for (const Case& c : cases) EXPECT_EQ(fileExists(at(c.relative)), c.expected) << c.relative;
  EXPECT_FALSE(fileExists(""));
}

TEST_F(FilesTest, ResolveNoCasePrefersTheExactName) {
  home.makeFile("Windows/System/QUORVANE.SCR");
  EXPECT_EQ(resolveNoCase(at("windows/system/quorvane.scr")), home.path() / "Windows/System/quorvane.scr");
  // Several names differ only in case: one answer, always the same.
  EXPECT_EQ(resolveNoCase(at("windows/system/Quorvane.Scr")), home.path() / "Windows/System/QUORVANE.SCR");
  EXPECT_EQ(resolveNoCase(at("Windows/System/quorvane.scr")), home.path() / "Windows/System/quorvane.scr");
  EXPECT_EQ(resolveNoCase(at("Windows/System/QUORVANE.SCR")), home.path() / "Windows/System/QUORVANE.SCR");
  EXPECT_EQ(resolveNoCase(at("Windows/Nothing/quorvane.scr")), std::nullopt);
}

TEST_F(FilesTest, ShortPathIsTheExistingPathOrEmpty) {
  EXPECT_EQ(shortPath(at("WINDOWS/system/Quorvane.scr")), at("Windows/System/quorvane.scr"));
  EXPECT_EQ(shortPath(at("Windows/media.dir")), at("Windows/media.dir"));
  EXPECT_EQ(shortPath(at("Windows/System/gone.scr")), "");
  EXPECT_EQ(shortPath(""), "");
}

}  // namespace
}  // namespace qv::sys
