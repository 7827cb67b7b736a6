// Background decoding gives way to the frames. A thread that prepares
// pictures ahead marks itself; on it, a streaming decoder pauses after each
// strip of rows for as long as the strip took, until the picture is due
// (someone waits for it), so a decode ahead of time takes at most
// half a processor and half the memory traffic the frames share with it,
// however busy the machine. Measured at 3840x2160 beside a busy process,
// this keeps more frames on time than a lower scheduling class (the
// decoder's memory traffic slows the frames on the other processor too).
// Decodes on any other thread, the user-interface thread's own included,
// run at full speed.
#pragma once

#include <atomic>
#include <chrono>

namespace qv::xshow {

// Marks the calling thread as decoding in the background, for good; its
// decodes stop pausing while `due` is set.
void DecodeInBackground(const std::atomic<bool>* due);

// The pauses of one decode.
class StripPacer {
 public:
  StripPacer();  // the first strip starts now
  void afterStrip();  // on a background thread, not due: sleeps as long as the strip took

 private:
  const std::atomic<bool>* due_;  // null: not in the background
  std::chrono::steady_clock::time_point stripStart_;
};

}  // namespace qv::xshow
