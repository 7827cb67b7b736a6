// The two directions between a show and the framework that owns its window.
// ShowControls: what a running show lets the framework do to it: the password
// check pauses and resumes it, the close sequence stops its music, its picture
// timer, and starts the end-of-show sound. OwnerRequests: what the show asks
// of the framework: every end trigger (a key, a click, a mouse button) and
// every mouse movement go there, and the window is put back on top at the
// show's moments. An empty one does nothing: a show hosted by a screen-saver
// daemon leaves the input and the stacking to the daemon.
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

struct OwnerRequests {
  std::function<void()> endShow;    // a key, a click or a mouse button on the show
  std::function<void()> countMove;  // one mouse movement, toward the movement rule
  std::function<void()> putOnTop;   // the window into the topmost band, on top of it
};

}  // namespace qv::saver
