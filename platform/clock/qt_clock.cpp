// QTimer-backed timers. Timers fire on the thread that created them, which is
// the user-interface thread in every program.
#include "platform/clock/qt_clock.h"

#include <QElapsedTimer>
#include <QTimer>

namespace qv::clock {
namespace {

class QtTimer : public Timer {
 public:
  QtTimer() {
    timer_.setTimerType(Qt::PreciseTimer);
    QObject::connect(&timer_, &QTimer::timeout, [this] { fire(); });
  }
  void setInterval(int ms) override {
    interval_ = ms < 0 ? 0 : ms;
    timer_.setInterval(interval_);
    apply();
  }
  int interval() const override { return interval_; }
  void setEnabled(bool on) override {
    enabled_ = on;
    apply();
  }
  bool enabled() const override { return enabled_; }

 private:
  // A form timer with interval 0 never fires, even while enabled.
  void apply() {
    if (enabled_ && interval_ > 0)
      timer_.start();
    else
      timer_.stop();
  }

  QTimer timer_;
  int interval_ = 0;
  bool enabled_ = false;
};

}  // namespace

std::unique_ptr<Timer> QtClock::createTimer() { return std::make_unique<QtTimer>(); }

int64_t QtClock::nowMs() const {
  static QElapsedTimer started = [] {
    QElapsedTimer t;
    t.start();
    return t;
  }();
  return started.elapsed();
}

Clock& systemClock() {
  static QtClock clock;
  return clock;
}

}  // namespace qv::clock
