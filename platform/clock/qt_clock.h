// Clock over QTimer and a monotonic wall clock: the one the programs run on.
#pragma once

#include "platform/clock/timer.h"

namespace qv::clock {

class QtClock : public Clock {
 public:
  std::unique_ptr<Timer> createTimer() override;
  int64_t nowMs() const override;
};

}  // namespace qv::clock
