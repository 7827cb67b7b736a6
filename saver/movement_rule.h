// The movement rule that ends a show: every mouse-move event counts, and the
// first counted one opens a one-second span (tmrMove). More than 50 events
// within that span end the show; a slower hand resets the count.
//
//   idle --CountMove()--> counting (tmrMove on) --SpanEnded(), count <= 50--> idle
//                                                --SpanEnded(), count > 50--> end of show
#pragma once

#include <functional>
#include <memory>

#include "platform/clock/timer.h"

namespace qv::saver {

class MovementRule {
 public:
  MovementRule(clock::Clock& clock, std::function<void()> endShow);
  void CountMove();
  int count() const { return counter_; }

 private:
  void SpanEnded();

  std::unique_ptr<clock::Timer> tmrMove_;
  std::function<void()> endShow_;
  int counter_ = 0;
};

}  // namespace qv::saver
