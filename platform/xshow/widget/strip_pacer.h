// Background decoding gives way to the frames. A thread that prepares
// pictures ahead marks itself; on it, a streaming decoder pauses after each
// strip of rows for as long as the strip took, so a decode takes at most
// half a processor and half the memory traffic the frames share with it,
// however busy the machine. Measured at 3840x2160 beside a busy process,
// this keeps more frames on time than a lower scheduling class (the
// decoder's memory traffic slows the frames on the other processor too).
// Decodes on any other thread, the user-interface thread's own included,
// run at full speed.
#pragma once

#include <chrono>

namespace qv::xshow {

// Marks the calling thread as decoding in the background, for good.
void DecodeInBackground();

// The pauses of one decode.
class StripPacer {
 public:
  StripPacer();  // the first strip starts now
  void afterStrip();  // on a background thread: sleeps as long as the strip took

 private:
  bool pacing_;
  std::chrono::steady_clock::time_point stripStart_;
};

}  // namespace qv::xshow
