// The manual clock: due timers fire in time order as a test advances time.
#include "platform/clock/manual_clock.h"

#include <algorithm>

namespace qv::clock {

class ManualClock::ManualTimer : public Timer {
 public:
  explicit ManualTimer(ManualClock* clock) : clock_(clock) {}
  ~ManualTimer() override {
    // While the clock lives, the timer removes itself so that nextDue never visits a destroyed
    // timer.
    if (clock_) std::erase(clock_->timers_, this);
  }
  void setInterval(int ms) override {
    // A negative interval is kept as 0, which never runs.
    interval_ = ms < 0 ? 0 : ms;
    restart();
  }
  int interval() const override { return interval_; }
  void setEnabled(bool on) override {
    enabled_ = on;
    restart();
  }
  bool enabled() const override { return enabled_; }

  bool running() const { return enabled_ && interval_ > 0; }
  int64_t due() const { return due_; }
  // The next due time is set before the handler runs, so a handler that changes the interval or
  // enabling restarts from now.
  void fireAt(int64_t now) {
    due_ = now + interval_;
    fire();
  }
  void detach() { clock_ = nullptr; }

 private:
  void restart() { due_ = (clock_ ? clock_->now_ : 0) + interval_; }

  ManualClock* clock_;
  int interval_ = 0;
  bool enabled_ = false;
  int64_t due_ = 0;
};

ManualClock::ManualClock() = default;

ManualClock::~ManualClock() {
  // Detached timers that outlive the clock skip the erase in their destructor.
  for (ManualTimer* t : timers_) t->detach();
}

std::unique_ptr<Timer> ManualClock::createTimer() {
  auto timer = std::make_unique<ManualTimer>(this);
  timers_.push_back(timer.get());
  return timer;
}

ManualClock::ManualTimer* ManualClock::nextDue(int64_t until) const {
  ManualTimer* best = nullptr;
  for (ManualTimer* t : timers_)
    if (t->running() && t->due() <= until && (!best || t->due() < best->due())) best = t;
  return best;
}

void ManualClock::advance(int64_t ms) {
  const int64_t until = now_ + ms;
  while (ManualTimer* t = nextDue(until)) {
    // Time jumps to each firing in turn. A 100 ms timer over advance(250) from 0 fires at 100 and
    // 200, then now becomes 250.
    now_ = std::max(now_, t->due());
    t->fireAt(now_);
  }
  now_ = until;
}

}  // namespace qv::clock
