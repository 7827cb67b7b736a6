// When the idle starter starts the show: a decision on what it has just
// seen, with no X, files or clock of its own, so tests drive it step by step.
#pragma once

#include <cstdint>
#include <limits>
#include <optional>
#include <string>

namespace qv::idle {

// What one look at the machine found.
struct IdleFacts {
  int64_t idleMs = 0;              // since the user's last input, as the X server or the compositor counts it
  bool serverSaverOn = false;      // the server's own saver came on at our timeout (not held back); true
                                   // where the session has no such saver
  std::string inhibitor;           // who inhibits the screen saver over the session bus; empty when nobody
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
  Inhibited,     // idle long enough, but a program inhibits the screen saver
};

struct Decision {
  Verdict verdict = Verdict::Idling;
  int nextLookMs = 1000;  // when to look again
};

// The timeout in seconds from the text of the registry value; 600 when it is
// missing, not a number, or not positive.
int TimeoutFromText(const char* text);
constexpr int kDefaultTimeoutSeconds = 600;

// The timeout the starter waits for: the registry's when it is set; else,
// where the desktop blanks and locks at an idle delay of its own, that
// delay less a margin (30 s, or half of a delay under a minute), so the
// show comes before; else 600.
int StarterTimeoutSeconds(std::optional<int> registrySeconds, std::optional<int> desktopDelaySeconds);
// The desktop blanks before the show's timeout comes, so the show is never seen.
bool DesktopComesFirst(int timeoutSeconds, std::optional<int> desktopDelaySeconds);

// Keeps one thing between looks: when the last hold (another daemon, the
// switch off, a show, a full-screen window) ended, since an idle period
// only counts from then. So after a show ends, or a daemon that served the
// display, a whole new idle period must pass. A suspension of the server's
// saver or an inhibitor is no hold: it is asked only once the idle period
// has passed, and its end lets the show start at once.
//
//   counting --next (a hold, or StartShow)--> held
//   counting --next (idle long enough, suspended or inhibited)--> counting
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
