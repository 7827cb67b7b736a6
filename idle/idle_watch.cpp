// The idle starter's cycle on a clock timer.
#include "idle/idle_watch.h"

namespace qv::idle {

IdleWatch::IdleWatch(clock::Clock& clock, IdleMachine& machine)
    : clock_(clock), machine_(machine), timer_(clock.createTimer()) {
  timer_->onTimeout([this] { lookNow(); });
}

void IdleWatch::start() {
  // The first look comes almost at once; after that, each look sets the interval to the next one
  // itself.
  timer_->setInterval(1);
  timer_->setEnabled(true);
}

void IdleWatch::lookNow() {
  // The timeout is read once per look, and that one value goes to the look, the rules and the log,
  // so all three agree even if the setting changes in between.
  const int timeout = machine_.timeoutSeconds();
  const IdleFacts facts = machine_.look(timeout);
  const Decision decision = rules_.next(facts, timeout, clock_.nowMs());
  if (decision.verdict == Verdict::StartShow) machine_.startShow();
  if (onDecision_) onDecision_(decision, timeout);
  timer_->setInterval(decision.nextLookMs);
}

}  // namespace qv::idle
