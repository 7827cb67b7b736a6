// Where a program installed in a home takes its home from: its own place,
// so a daemon that starts it with nothing but HOME and DISPLAY still finds
// the user's installation.
#include "platform/system/home.h"

#include <gtest/gtest.h>

#include <optional>

namespace qv::sys {
namespace {

TEST(HomeTest, AProgramInAHomesSystemOrInstallFolderNamesThatHome) {
  const struct {
    const char* program;
    std::optional<std::filesystem::path> home;
  } cases[] = {
      {"/data/me/q/Windows/System/quorvane.scr", "/data/me/q"},
      {"/home/a b/.local/share/quorvane/Program Files/Quorvane/quorvane-idle", "/home/a b/.local/share/quorvane"},
      {"/work/build/bin/quorvane.scr", std::nullopt},                // a build folder
      {"/usr/lib/quorvane/quorvane.scr", std::nullopt},              // a package's programs
      {"/q/Windows/Other/quorvane.scr", std::nullopt},
      {"/Windows/System/quorvane.scr", std::nullopt},                // no home above
      {"/q/Program Files/Quorvane/sub/quorvane.scr", std::nullopt},  // deeper than the install folder
  };
  for (const auto& c : cases) EXPECT_EQ(homeOfInstalledProgram(c.program), c.home) << c.program;
}

}  // namespace
}  // namespace qv::sys
