// Named mutex across processes: a second holder sees the first, and a name
// is free again once its holder has died.
#include "platform/system/named_mutex.h"
#include "tests/platform/system/fork_child.h"
#include "tests/platform/system/scoped_env.h"
#include "tests/platform/system/temp_home.h"

#include <gtest/gtest.h>
#include <signal.h>

#include <chrono>
#include <future>

namespace qv::sys {
namespace {

constexpr const char* kName = "Quorvane_ScreenSaver2";

int existedInChild(const std::string& name) {
  return test::inChild([&] {
    NamedMutex mutex(name);
    return !mutex.valid() ? 2 : mutex.alreadyExisted() ? 1 : 0;
  });
}

TEST(NamedMutex, SecondProcessSeesTheFirstHolder) {
  test::TempHome home;
  EXPECT_EQ(existedInChild(kName), 0);  // nobody holds it yet
  NamedMutex first(kName);
  ASSERT_TRUE(first.valid());
  EXPECT_FALSE(first.alreadyExisted());
  EXPECT_EQ(existedInChild(kName), 1);
  EXPECT_EQ(existedInChild("Quorvane_Other"), 0);
  EXPECT_EQ(existedInChild("Quorvane/ScreenSaver2"), 0);  // a "/" neither escapes nor aliases
}

TEST(NamedMutex, NameIsFreeAfterItsHolderDies) {
  test::TempHome home;
  int ready[2];
  ASSERT_EQ(::pipe(ready), 0);
  const pid_t holder = ::fork();
  if (holder == 0) {
    NamedMutex mutex(kName);
    const char held = mutex.alreadyExisted() ? 'x' : 'h';
    (void)!::write(ready[1], &held, 1);
    ::pause();  // until killed: no destructor runs
    ::_exit(0);
  }
  char held = 0;
  ASSERT_EQ(::read(ready[0], &held, 1), 1);
  EXPECT_EQ(held, 'h');
  {
    NamedMutex second(kName);
    EXPECT_TRUE(second.alreadyExisted());
  }
  ::kill(holder, SIGKILL);
  ::waitpid(holder, nullptr, 0);
  ::close(ready[0]);
  ::close(ready[1]);
  NamedMutex after(kName);
  EXPECT_TRUE(after.valid());
  EXPECT_FALSE(after.alreadyExisted());
}

TEST(NamedMutex, NameStaysTakenWhileALaterHolderLives) {
  test::TempHome home;
  auto first = std::make_unique<NamedMutex>(kName);
  NamedMutex second(kName);
  EXPECT_TRUE(second.alreadyExisted());
  first.reset();
  EXPECT_EQ(existedInChild(kName), 1);
}

TEST(NamedMutex, LookingDoesNotTakeTheName) {
  test::TempHome home;
  EXPECT_FALSE(NamedMutex::isHeld(kName));
  EXPECT_FALSE(std::filesystem::exists(home.path() / "run")) << "a look created the name";
  auto holder = std::make_unique<NamedMutex>(kName);
  EXPECT_TRUE(NamedMutex::isHeld(kName));
  EXPECT_EQ(test::inChild([] { return NamedMutex::isHeld(kName) ? 1 : 0; }), 1);
  EXPECT_FALSE(NamedMutex::isHeld("Quorvane_Other"));
  holder.reset();
  EXPECT_FALSE(NamedMutex::isHeld(kName));
  NamedMutex again(kName);
  EXPECT_FALSE(again.alreadyExisted()) << "the look left the name taken";
}

// Something in the place of the name's lock file: the name lives in the
// second folder, where every process finds it, instead of every holder
// counting as alone.
TEST(NamedMutex, ALockFileThatCannotBeUsedMovesToTheSecondFolder) {
  test::TempHome home;
  const std::filesystem::path runtime = home.path() / "runtime";
  std::filesystem::create_directories(runtime);
  test::ScopedEnv env("XDG_RUNTIME_DIR", runtime.string());
  std::filesystem::create_directories(home.path() / "run" / "m_Quorvane_ScreenSaver2.mutex");
  NamedMutex first(kName);
  ASSERT_TRUE(first.valid());
  EXPECT_FALSE(first.alreadyExisted());
  EXPECT_EQ(existedInChild(kName), 1);
  EXPECT_TRUE(NamedMutex::isHeld(kName));
}

// A holder that keeps the decision makes newcomers wait for their answer
// until it has acted on its own.
TEST(NamedMutex, ANewcomerWaitsWhileTheDecisionIsHeld) {
  test::TempHome home;
  NamedMutex first(kName, NamedMutex::Decision::Held);
  auto second = std::async(std::launch::async, [] { return NamedMutex(kName).alreadyExisted(); });
  EXPECT_EQ(second.wait_for(std::chrono::milliseconds(300)), std::future_status::timeout);
  first.endDecision();
  ASSERT_EQ(second.wait_for(std::chrono::seconds(5)), std::future_status::ready);
  EXPECT_TRUE(second.get());
}

}  // namespace
}  // namespace qv::sys
