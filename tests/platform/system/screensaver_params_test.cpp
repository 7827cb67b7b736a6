// Screen-saver switches: unset until written, and a value written by one
// process is read by another.
#include "platform/system/screensaver_params.h"
#include "tests/platform/system/fork_child.h"
#include "tests/platform/system/temp_home.h"

#include <gtest/gtest.h>

namespace qv::sys {
namespace {

// A value written by a forked child and read by the parent, and the reverse, shows the switches
// are kept under the TempHome folder rather than in memory.
TEST(ScreenSaverParams, RoundTripAcrossProcesses) {
  test::TempHome home;
  // Before any write, both switches read as unset.
  EXPECT_EQ(screenSaveActiveParam(), std::nullopt);
  EXPECT_EQ(screenSaverRunningParam(), std::nullopt);

  ASSERT_EQ(test::inChild([] {
              return setScreenSaveActiveParam(false) && setScreenSaverRunningParam(true) ? 0 : 1;
            }),
            0);
  EXPECT_EQ(screenSaveActiveParam(), false);
  EXPECT_EQ(screenSaverRunningParam(), true);

  ASSERT_TRUE(setScreenSaveActiveParam(true));
  EXPECT_EQ(test::inChild([] { return screenSaveActiveParam() == true ? 0 : 1; }), 0);
  EXPECT_EQ(screenSaverRunningParam(), true);  // the other switch is kept
}

// In each round the parent and a child write different switches at once, and both values must
// survive; the values alternate, so a stale value from the last round fails.
TEST(ScreenSaverParams, ConcurrentWritersLoseNoSwitch) {
  test::TempHome home;
  for (int round = 0; round < 20; ++round) {
    const bool value = round % 2 == 0;
    const pid_t child = ::fork();
    // _exit keeps the child from running the test framework's exit handlers.
    if (child == 0) ::_exit(setScreenSaverRunningParam(value) ? 0 : 1);
    ASSERT_TRUE(setScreenSaveActiveParam(value));
    int status = 0;
    ::waitpid(child, &status, 0);
    ASSERT_EQ(status, 0);
    ASSERT_EQ(screenSaveActiveParam(), value);
    ASSERT_EQ(screenSaverRunningParam(), value);
  }
}

}  // namespace
}  // namespace qv::sys
