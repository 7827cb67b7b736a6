// What a running show lets the saver's framework do to it: the password check
// pauses and resumes it, the close sequence stops its music, its picture
// timer, and starts the end-of-show sound. The show fills these in; an empty
// one does nothing.
#pragma once

#include <functional>

namespace qv::saver {

struct ShowControls {
  std::function<void()> pause;                // picture timer off, or the animation stopped
  std::function<void()> resume;               // what pause stopped, running again
  std::function<void()> stopMusic;
  std::function<void()> disablePictureTimer;
  std::function<void()> startEndSound;        // the event sound player, not waited for
};

}  // namespace qv::saver
