// Counting mouse movements toward the end of the show.
#include "saver/movement_rule.h"

namespace qv::saver {
namespace {
constexpr int kMoveSpanMs = 1000;
constexpr int kMovesAllowed = 50;
}  // namespace

MovementRule::MovementRule(clock::Clock& clock, std::function<void()> endShow)
    : tmrMove_(clock.createTimer()), endShow_(std::move(endShow)) {
  tmrMove_->setInterval(kMoveSpanMs);
  tmrMove_->onTimeout([this] { SpanEnded(); });
}

// Only a span's first move starts the timer; later ones just count, so the span lasts one second
// from that first move.
void MovementRule::CountMove() {
  ++counter_;
  if (!tmrMove_->enabled()) tmrMove_->setEnabled(true);
}

void MovementRule::SpanEnded() {
  tmrMove_->setEnabled(false);
  // Exactly 50 moves keep the show; the 51st within the span ends it.
  if (counter_ <= kMovesAllowed) {
    counter_ = 0;
    return;
  }
  if (endShow_) endShow_();
}

}  // namespace qv::saver
