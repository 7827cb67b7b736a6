/*
 * These tests check a clock whose time moves only when advance is called. Timers made by the clock
 * run their onTimeout callbacks as advance passes each due time, in time order, and nowMs reads
 * the due time inside the callback. A timer with interval 0 or disabled never fires. Enabling a
 * timer again restarts its period, and a callback may disable its own timer.
 */
#include "platform/clock/manual_clock.h"

#include <gtest/gtest.h>

#include <string>

namespace qv::clock {
namespace {

TEST(ManualClock, FiresDueTimersInTimeOrder) {
  ManualClock clock;
  auto slow = clock.createTimer();
  auto fast = clock.createTimer();
  std::string log;
  slow->onTimeout([&] { log.append("S").append(std::to_string(clock.nowMs())).append(" "); });
  fast->onTimeout([&] { log.append("F").append(std::to_string(clock.nowMs())).append(" "); });
  slow->setInterval(1000);
  fast->setInterval(400);
  slow->setEnabled(true);
  fast->setEnabled(true);
  clock.advance(1200);
  // fast is due at 400, 800 and 1200, and slow at 1000. Each entry shows the due time, not the
  // 1200 reached at the end.
  EXPECT_EQ(log, "F400 F800 S1000 F1200 ");
  EXPECT_EQ(clock.nowMs(), 1200);
}

TEST(ManualClock, ZeroIntervalOrDisabledNeverFires) {
  ManualClock clock;
  auto timer = clock.createTimer();
  int fired = 0;
  timer->onTimeout([&] { ++fired; });
  timer->setEnabled(true);  // interval 0
  clock.advance(10000);
  timer->setInterval(100);
  timer->setEnabled(false);
  clock.advance(10000);
  EXPECT_EQ(fired, 0);
}

TEST(ManualClock, EnablingStartsANewPeriod) {
  ManualClock clock;
  auto timer = clock.createTimer();
  int fired = 0;
  timer->onTimeout([&] { ++fired; });
  timer->setInterval(1000);
  timer->setEnabled(true);
  clock.advance(900);
  timer->setEnabled(true);  // restarts: next due at 1900
  clock.advance(900);
  EXPECT_EQ(fired, 0);
  clock.advance(100);
  EXPECT_EQ(fired, 1);
}

TEST(ManualClock, HandlerMayDisableItsOwnTimer) {
  ManualClock clock;
  auto timer = clock.createTimer();
  int fired = 0;
  timer->onTimeout([&] {
    ++fired;
    timer->setEnabled(false);
  });
  timer->setInterval(5000);
  timer->setEnabled(true);
  clock.advance(60000);
  // Left enabled, a 5000 ms interval would fire 12 times in 60000 ms; disabling the timer inside
  // the callback leaves one firing.
  EXPECT_EQ(fired, 1);
}

}  // namespace
}  // namespace qv::clock
