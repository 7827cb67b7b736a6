// The moving parts of the empty-list animation, free of any window: the
// bounce of a line end inside the -1000..+1000 square and the up-and-down
// drift of one colour channel.
#pragma once

#include <QtGlobal>
#include <functional>

namespace qv::saver {

// One end of the line: where it is and its step per tick, in the control's
// -1000..+1000 coordinates.
struct LineEnd {
  qint16 x = 0, y = 0;
  qint16 dx = 0, dy = 0;
};

// Per axis: at or past +1000 the step turns to -(turnStep()), else at or past
// -1000 it turns to +(turnStep()); each turn adds 1 to bounces. Then the end
// moves by its step. turnStep answers 1 to 30, so an end overshoots an edge by
// at most 29 units before it turns.
void Bounce(LineEnd& end, qint16& bounces, const std::function<int()>& turnStep);

// One colour channel and its direction. Counting up it grows by 1 and turns
// down on reaching 255; counting down it shrinks by 1 and turns up on 0.
struct DriftingChannel {
  quint8 value = 0;
  bool countingDown = false;
};
void Drift(DriftingChannel& channel);

}  // namespace qv::saver
