// Program start: argument vector arrives whole, window-state hint, missing
// programs, case-insensitive program paths, and no zombie left behind.
#include "platform/system/launch.h"
#include "tests/platform/system/temp_home.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <chrono>
#include <fstream>
#include <sstream>
#include <thread>

namespace qv::sys {
namespace {

class LaunchTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Writes its pid, window-state hint and each argument on its own line,
    // then renames the record into place so the test never reads it half done.
    script = home.makeFile("Program Files/Quorvane/Record Args.sh",
                           "#!/bin/sh\n"
                           "out=\"$QV_RECORD\"\n"
                           "{ echo \"$$\"; echo \"$QV_WINDOW_STATE\"; for a in \"$@\"; do echo \"$a\"; done; } > \"$out.tmp\"\n"
                           "mv \"$out.tmp\" \"$out\"\n");
    ::chmod(script.c_str(), 0755);
    record = home.path() / "record.txt";
    ::setenv("QV_RECORD", record.c_str(), 1);
  }
  void TearDown() override { ::unsetenv("QV_RECORD"); }

  // The recorded lines once the script has written them; empty after 20 s.
  std::vector<std::string> waitForRecord() const {
    for (int i = 0; i < 2000 && !std::filesystem::exists(record); ++i)
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    std::vector<std::string> lines;
    std::ifstream in(record);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
  }

  test::TempHome home;
  std::filesystem::path script;
  std::filesystem::path record;
};

bool reaped(const std::string& pid) {
  const std::filesystem::path proc = "/proc/" + pid;
  for (int i = 0; i < 2000; ++i) {
    if (!std::filesystem::exists(proc)) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  return false;
}

TEST_F(LaunchTest, ArgumentsArriveWholeWithTheWindowState) {
  const std::string spaced = (home.path() / "My Music/end sound.wav").string();
  ASSERT_TRUE(startProgram(script.string(), {spaced, "$HOME", "a;b|c"}, WindowState::Minimized));
  const std::vector<std::string> lines = waitForRecord();
  ASSERT_EQ(lines.size(), 5u);
  EXPECT_EQ(lines[1], "minimized");
  EXPECT_EQ(lines[2], spaced);
  EXPECT_EQ(lines[3], "$HOME");
  EXPECT_EQ(lines[4], "a;b|c");
  EXPECT_TRUE(reaped(lines[0])) << "the ended child stays a zombie";
}

TEST_F(LaunchTest, ProgramPathIgnoresCase) {
  const std::string otherCase = (home.path() / "program files/QUORVANE/record args.SH").string();
  ASSERT_TRUE(startProgram(otherCase, {}, WindowState::Hidden));
  const std::vector<std::string> lines = waitForRecord();
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[1], "hidden");
}

TEST_F(LaunchTest, UnstartableProgramsAnswerFalse) {
  const std::filesystem::path plain = home.makeFile("Program Files/Quorvane/readme.txt");
  EXPECT_FALSE(startProgram((home.path() / "Program Files/Quorvane/Tonecaster.exe").string(), {},
                            WindowState::Normal));
  EXPECT_FALSE(startProgram(plain.string(), {}, WindowState::Normal));  // not executable
  EXPECT_FALSE(startProgram((home.path() / "Program Files").string(), {}, WindowState::Normal));
  EXPECT_FALSE(startProgram("", {}, WindowState::Normal));
  EXPECT_FALSE(startProgram("no-such-program-quorvane", {}, WindowState::Normal));
}

// A stand-in xdg-open early in PATH records what it was asked to open.
TEST_F(LaunchTest, OpenWithAssociatedProgramPassesOneResolvedArgument) {
  const std::filesystem::path bin = home.path() / "bin";
  std::filesystem::create_directories(bin);
  std::filesystem::copy_file(script, bin / "xdg-open");
  const std::string oldPath = std::getenv("PATH") ? std::getenv("PATH") : "";
  ::setenv("PATH", (bin.string() + ":" + oldPath).c_str(), 1);
  const std::filesystem::path help = home.makeFile("Program Files/Quorvane/help.chm");

  struct Case {
    std::string asked, opened;
  } cases[] = {
      {(home.path() / "program files/quorvane/HELP.CHM").string(), help.string()},
      {"https://example.com/page?lang=English&x=a%20b", "https://example.com/page?lang=English&x=a%20b"},
  };
  for (const Case& c : cases) {
    std::filesystem::remove(record);
    ASSERT_TRUE(openWithAssociatedProgram(c.asked));
    const std::vector<std::string> lines = waitForRecord();
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[2], c.opened);
  }
  EXPECT_FALSE(openWithAssociatedProgram(""));
  ::setenv("PATH", oldPath.c_str(), 1);
}

}  // namespace
}  // namespace qv::sys
