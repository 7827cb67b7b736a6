// The idle starter's cycle: look, decide, maybe start the show, look again.
// The looks and the start go through small interfaces and the timing
// through a Clock, so tests run whole idle periods on a manual clock.
#pragma once

#include <functional>
#include <memory>

#include "idle/idle_rules.h"
#include "platform/clock/timer.h"

namespace qv::idle {

class IdleMachine {
 public:
  virtual ~IdleMachine() = default;
  // The timeout in seconds, read anew at every look.
  virtual int timeoutSeconds() = 0;
  // What holds now; the timeout goes to the X server first, so that its
  // own saver comes on (or is held back) at the same moment.
  virtual IdleFacts look(int timeoutSeconds) = 0;
  // Starts the show; false when it could not be started.
  virtual bool startShow() = 0;
};

class IdleWatch {
 public:
  IdleWatch(clock::Clock& clock, IdleMachine& machine);
  void start();
  // Called after each look with what was decided (for the log).
  void onDecision(std::function<void(const Decision&, int timeoutSeconds)> handler) {
    onDecision_ = std::move(handler);
  }

 private:
  void lookNow();

  clock::Clock& clock_;
  IdleMachine& machine_;
  IdleRules rules_;
  std::unique_ptr<clock::Timer> timer_;
  std::function<void(const Decision&, int)> onDecision_;
};

}  // namespace qv::idle
