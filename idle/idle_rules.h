// When the idle starter starts the show: a decision on what it has just
// seen, with no X, files or clock of its own, so tests drive it step by step.
#pragma once

#include <cstdint>
#include <limits>
#include <string>

namespace qv::idle {

// What one look at the machine found.
struct IdleFacts {
  int64_t idleMs = 0;              // since the user's last input, as the X server counts it
  bool serverSaverOn = false;      // the server's own saver came on at our timeout (not held back)
  bool switchOn = true;            // the screen-saver switch
  bool showRunning = false;        // a show holds its mark, or the one we started still runs
  bool fullScreenFocused = false;  // the focused window is full screen
  std::string otherDaemon;         // another screen-saver daemon serving the display; empty when none
};

enum class Verdict {
  OtherDaemon,   // another screen-saver daemon serves the display: it starts the saver, not us
  StartShow,     // start the show now
  Idling,        // not idle long enough yet
  SwitchOff,     // the screen-saver switch is off
  ShowRunning,   // a show runs already
  FullScreen,    // the focused window is full screen (a film, a game)
  HeldByServer,  // idle long enough, but the server's saver did not come on: a program suspended it
};

struct Decision {
  Verdict verdict = Verdict::Idling;
  int nextLookMs = 1000;  // when to look again
};

// The timeout in seconds from the text of the registry value; 600 when it is
// missing, not a number, or not positive.
int TimeoutFromText(const char* text);
constexpr int kDefaultTimeoutSeconds = 600;

// Keeps one thing between looks: when the last hold (another daemon, the
// switch off, a show, a full-screen window) ended, since an idle period
// only counts from then. So after a show ends, or a daemon that served the
// display, a whole new idle period must pass.
//
//   counting --next (a hold, or StartShow)--> held
//   held --next (no hold)--> counting, the idle period starting now
class IdleRules {
 public:
  Decision next(const IdleFacts& facts, int timeoutSeconds, int64_t nowMs);

 private:
  static constexpr int64_t kNever = std::numeric_limits<int64_t>::min() / 2;
  bool held_ = false;
  int64_t holdEndedMs_ = kNever;
};

const char* VerdictName(Verdict verdict);

}  // namespace qv::idle
