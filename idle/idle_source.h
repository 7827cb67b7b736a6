// Where the user's idle time comes from: one small interface, one driver
// per kind of session (the X server, mutter, the session's freedesktop
// screen saver, a wlroots compositor's idle protocol), chosen at run time
// by ChooseIdleSource (idle_sources.h). The cycle sees only this.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace qv::idle {

struct IdleReading {
  int64_t idleMs = 0;              // since the user's last input
  bool heldBack = false;           // a program holds the session's own idle back (X: the server's saver suspended)
  bool fullScreenFocused = false;  // the focused window is full screen, where the session can tell
  std::string daemon;              // a screen-saver daemon the source itself sees serving (xscreensaver on X)
};

class IdleSource {
 public:
  virtual ~IdleSource() = default;
  // What the log calls it ("the X server", "mutter").
  virtual std::string name() const = 0;
  // The session (display, compositor, bus) the starter serves: one starter per session.
  virtual std::string session() const = 0;
  // Looks now; the timeout goes first to sources that count toward it.
  // Empty when the source could not answer this time.
  virtual std::optional<IdleReading> read(int timeoutSeconds) = 0;
  // The source still reaches its session; false once the session ended.
  virtual bool alive() const = 0;
};

}  // namespace qv::idle
