// Bounce of a line end and drift of a colour channel.
#include "saver/random_lines_motion.h"

namespace qv::saver {

namespace {

constexpr int kFar = 1000;
constexpr int kNear = -1000;

// The edge test comes before the move, so a turn takes effect on the same tick. With the end at
// 1010 and turnStep() giving 30, the step becomes -30 and the end lands at 980.
void BounceAxis(qint16& at, qint16& step, qint16& bounces, const std::function<int()>& turnStep) {
  if (at >= kFar) {
    step = qint16(-turnStep());
    ++bounces;
  } else if (at <= kNear) {
    step = qint16(turnStep());
    ++bounces;
  }
  at = qint16(at + step);
}

}  // namespace

void Bounce(LineEnd& end, qint16& bounces, const std::function<int()>& turnStep) {
  BounceAxis(end.x, end.dx, bounces, turnStep);
  BounceAxis(end.y, end.dy, bounces, turnStep);
}

// From 254 counting up, the value reaches 255 and the direction flips, so the next tick gives 254
// again.
void Drift(DriftingChannel& channel) {
  if (channel.countingDown) {
    --channel.value;
    if (channel.value == 0) channel.countingDown = false;
  } else {
    ++channel.value;
    if (channel.value == 255) channel.countingDown = true;
  }
}

}  // namespace qv::saver
