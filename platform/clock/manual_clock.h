// A clock for tests: time moves only when advance() is called, and every
// timer that falls due on the way fires in time order (ties in the order the
// timers were created), as often as its period allows.
#pragma once

#include <vector>

#include "platform/clock/timer.h"

namespace qv::clock {

class ManualClock : public Clock {
 public:
  ManualClock();
  ~ManualClock() override;
  std::unique_ptr<Timer> createTimer() override;
  int64_t nowMs() const override { return now_; }
  void advance(int64_t ms);

 private:
  class ManualTimer;
  friend class ManualTimer;
  ManualTimer* nextDue(int64_t until) const;

  int64_t now_ = 0;
  std::vector<ManualTimer*> timers_;
};

}  // namespace qv::clock
