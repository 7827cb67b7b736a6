// The idle starter's decisions on a manual clock: a user who stops typing,
// a show that starts and ends, and everything that must hold it back.
#include "idle/idle_watch.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/clock/manual_clock.h"

namespace qv::idle {
namespace {

// A machine whose user last typed at lastInputMs; a show started here runs
// until the test ends it (input ends a show, as a key does).
class FakeMachine : public IdleMachine {
 public:
  explicit FakeMachine(clock::ManualClock& clock) : clock_(clock) {}
  int timeoutSeconds() override { return timeout; }
  IdleFacts look(int seconds) override {
    timeoutSeen = seconds;
    IdleFacts facts;
    facts.idleMs = clock_.nowMs() - lastInputMs;
    // The server's saver comes on at the timeout unless a program holds it back.
    facts.serverSaverOn = !suspended && facts.idleMs >= seconds * 1000;
    facts.switchOn = switchOn;
    facts.showRunning = showRunning;
    facts.fullScreenFocused = fullScreen;
    facts.otherDaemon = otherDaemon;
    facts.inhibitor = inhibitor;
    return facts;
  }
  bool startShow() override {
    ++starts;
    showRunning = true;
    return true;
  }
  void input() { lastInputMs = clock_.nowMs(); }
  void keyEndsShow() {
    input();
    showRunning = false;
  }

  int timeout = 2;
  int timeoutSeen = 0;
  int64_t lastInputMs = 0;
  bool switchOn = true, showRunning = false, fullScreen = false, suspended = false;
  std::string otherDaemon, inhibitor;
  int starts = 0;

 private:
  clock::ManualClock& clock_;
};

class IdleWatchTest : public ::testing::Test {
 protected:
  void SetUp() override { watch.start(); }
  clock::ManualClock clock;
  FakeMachine machine{clock};
  IdleWatch watch{clock, machine};
};

TEST_F(IdleWatchTest, TheShowStartsAfterTheIdlePeriodAndAgainAfterANewOne) {
  clock.advance(1900);
  EXPECT_EQ(machine.starts, 0);
  clock.advance(400);
  EXPECT_EQ(machine.starts, 1) << "not started within a moment of the timeout";
  clock.advance(60000);
  EXPECT_EQ(machine.starts, 1) << "a second show while the first runs";

  machine.keyEndsShow();
  clock.advance(1500);
  EXPECT_EQ(machine.starts, 1);
  clock.advance(1500);
  EXPECT_EQ(machine.starts, 2);
}

TEST_F(IdleWatchTest, AfterAShowEndsWithoutInputAWholeNewPeriodPasses) {
  clock.advance(2300);
  ASSERT_EQ(machine.starts, 1);
  machine.showRunning = false;  // ended, say, by a signal: the user is still idle
  clock.advance(1500);
  EXPECT_EQ(machine.starts, 1);
  clock.advance(1500);
  EXPECT_EQ(machine.starts, 2);
}

TEST_F(IdleWatchTest, NothingStartsWhileSomethingHoldsItBack) {
  const struct {
    const char* what;
    bool FakeMachine::*hold;
  } holds[] = {
      {"the switch off", nullptr},
      {"a show running", &FakeMachine::showRunning},
      {"a full-screen window focused", &FakeMachine::fullScreen},
      {"the server's saver suspended", &FakeMachine::suspended},
  };
  for (const auto& hold : holds) {
    clock::ManualClock clock;
    FakeMachine machine(clock);
    IdleWatch watch(clock, machine);
    watch.start();
    if (hold.hold)
      machine.*hold.hold = true;
    else
      machine.switchOn = false;
    clock.advance(30000);
    EXPECT_EQ(machine.starts, 0) << hold.what;
  }
}

TEST_F(IdleWatchTest, AFullScreenWindowLeftCountsAsTheStartOfTheIdlePeriod) {
  machine.fullScreen = true;
  clock.advance(30000);
  machine.fullScreen = false;
  clock.advance(1500);
  EXPECT_EQ(machine.starts, 0);
  clock.advance(1000);
  EXPECT_EQ(machine.starts, 1);
}

TEST_F(IdleWatchTest, ADaemonServingTheDisplayHoldsItBackAndItsEndStartsANewPeriod) {
  machine.otherDaemon = "xscreensaver";
  clock.advance(30000);
  EXPECT_EQ(machine.starts, 0) << "a show beside the daemon";
  machine.otherDaemon.clear();  // the user is still idle
  clock.advance(1500);
  EXPECT_EQ(machine.starts, 0) << "started before a whole idle period since the daemon went";
  clock.advance(1000);
  EXPECT_EQ(machine.starts, 1);
}

TEST_F(IdleWatchTest, TheTimeoutIsReadAgainAtEveryLook) {
  machine.timeout = 600;
  clock.advance(10000);
  EXPECT_EQ(machine.starts, 0);
  EXPECT_EQ(machine.timeoutSeen, 600);
  machine.timeout = 5;
  clock.advance(1100);
  EXPECT_EQ(machine.timeoutSeen, 5);
  EXPECT_EQ(machine.starts, 1);
}

TEST(IdleRulesTest, SuspendedServerIsToldApartFromIdling) {
  IdleRules rules;
  IdleFacts facts;
  facts.idleMs = 1000;
  EXPECT_EQ(rules.next(facts, 2, 1000).verdict, Verdict::Idling);
  facts.idleMs = 5000;
  EXPECT_EQ(rules.next(facts, 2, 5000).verdict, Verdict::HeldByServer);
  facts.serverSaverOn = true;
  EXPECT_EQ(rules.next(facts, 2, 5250).verdict, Verdict::StartShow);
}

// An inhibitor (a video player) is asked only once the idle period has
// passed, as a suspension is, and its release starts the show at once: the
// user was idle all along.
TEST_F(IdleWatchTest, AnInhibitorHoldsTheShowUntilItsRelease) {
  machine.inhibitor = "player (video)";
  clock.advance(7000);
  EXPECT_EQ(machine.starts, 0);
  machine.inhibitor.clear();
  clock.advance(300);
  EXPECT_EQ(machine.starts, 1);
}

TEST(IdleRulesTest, AnInhibitorIsToldApartFromASuspension) {
  IdleRules rules;
  IdleFacts facts;
  facts.idleMs = 5000;
  facts.serverSaverOn = true;
  facts.inhibitor = "player (video)";
  EXPECT_EQ(rules.next(facts, 2, 5000).verdict, Verdict::Inhibited);
  facts.idleMs = 1000;
  EXPECT_EQ(rules.next(facts, 2, 5100).verdict, Verdict::Idling);
}

// Without a timeout of its own the starter comes before the desktop's
// blanking; a timeout set stays as it is, and a desktop that blanks at or
// before it is told apart.
TEST(TimeoutTest, TheDesktopsDelayGivesTheTimeoutWhenNoneIsSet) {
  const std::optional<int> none;
  const struct {
    std::optional<int> registry, desktop;
    int timeout;
    bool desktopFirst;
  } cases[] = {
      {none, none, 600, false},  {none, 300, 270, false},   {none, 60, 30, false},    {none, 61, 31, false},
      {none, 1, 1, true},        {none, 0, 600, false},     {120, 300, 120, false},   {600, 300, 600, true},
      {300, 300, 300, true},     {3, none, 3, false},
  };
  for (const auto& c : cases) {
    const int timeout = StarterTimeoutSeconds(c.registry, c.desktop);
    EXPECT_EQ(timeout, c.timeout) << c.registry.value_or(-1) << " " << c.desktop.value_or(-1);
    EXPECT_EQ(DesktopComesFirst(timeout, c.desktop), c.desktopFirst) << c.registry.value_or(-1) << " " << c.desktop.value_or(-1);
  }
}

TEST(TimeoutTest, TextsAndTheirTimeouts) {
  const struct {
    const char* text;
    int seconds;
  } cases[] = {{"900", 900},  {" 60 ", 60}, {"2", 2},      {"0", 600},   {"-5", 600},
               {"", 600},     {"ten", 600}, {"30s", 600},  {nullptr, 600}, {"99999999999999", 600}};
  for (const auto& c : cases) EXPECT_EQ(TimeoutFromText(c.text), c.seconds) << (c.text ? c.text : "(missing)");
}

}  // namespace
}  // namespace qv::idle
