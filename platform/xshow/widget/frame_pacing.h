// Frame pacing of a transition: each frame is due at the transition's start
// plus a whole number of display frames, so the work of a frame does not
// stretch the period. A frame that comes late skips the deadlines it missed
// (the next one waits for the next deadline still ahead) instead of
// following at once; the last frame is due exactly at the end.
#pragma once

#include <cstdint>

namespace qv::xshow {

// Milliseconds from `elapsedMs` (time since the transition started) to the
// next frame: the first multiple of frameMs after elapsedMs, rounded up to
// a whole millisecond, and never past durationMs. At least 1 while the
// transition runs; 0 once elapsedMs reaches durationMs.
int64_t NextFrameDelayMs(int64_t elapsedMs, double frameMs, int64_t durationMs);

}  // namespace qv::xshow
