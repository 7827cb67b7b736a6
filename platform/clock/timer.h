// Timers of the programs. Every timer goes through a Clock so that a test can
// drive the 5-second logo, the media ticks and the animation ticks with a
// ManualClock instead of waiting; the programs use QtClock.
//
// A Timer behaves like a form timer: it fires every interval() ms while it is
// enabled; an interval of 0 never fires. Enabling it, or changing the interval
// while it is enabled, starts a new period.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>

namespace qv::clock {

class Timer {
 public:
  virtual ~Timer() = default;
  virtual void setInterval(int ms) = 0;
  virtual int interval() const = 0;
  virtual void setEnabled(bool on) = 0;
  virtual bool enabled() const = 0;
  void onTimeout(std::function<void()> handler) { handler_ = std::move(handler); }

 protected:
  void fire() {
    if (handler_) handler_();
  }

 private:
  std::function<void()> handler_;
};

class Clock {
 public:
  virtual ~Clock() = default;
  virtual std::unique_ptr<Timer> createTimer() = 0;
  // Milliseconds since an arbitrary fixed point.
  virtual int64_t nowMs() const = 0;
};

// The clock of the running programs; the process-wide instance by default.
Clock& systemClock();

}  // namespace qv::clock
