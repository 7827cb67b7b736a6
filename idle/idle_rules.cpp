// The idle starter's decision.
#include "idle/idle_rules.h"

#include <algorithm>
#include <cerrno>
#include <cstdlib>

namespace qv::idle {
namespace {

constexpr int kLookWhileHeldMs = 500;
// The server's saver comes on a moment after our own count reaches the timeout.
constexpr int kLookForServerMs = 250;
constexpr int kLongestLookMs = 1000;
constexpr int kShortestLookMs = 50;
// The show starts this long before the desktop's own blanking.
constexpr int kDesktopMarginSeconds = 30;

}  // namespace

// Spaces and tabs around the number are skipped. Empty text, any other trailing character,
// overflow, zero, negatives or more than a year give 600. Example: " 300 " gives 300, and "300s"
// gives 600.
int TimeoutFromText(const char* text) {
  if (!text) return kDefaultTimeoutSeconds;
  while (*text == ' ' || *text == '\t') ++text;
  char* end = nullptr;
  errno = 0;
  const long seconds = std::strtol(text, &end, 10);
  while (end && (*end == ' ' || *end == '\t')) ++end;
  if (end == text || (end && *end) || errno == ERANGE || seconds <= 0 || seconds > 24L * 3600 * 365)
    return kDefaultTimeoutSeconds;
  return static_cast<int>(seconds);
}

int StarterTimeoutSeconds(std::optional<int> registrySeconds, std::optional<int> desktopDelaySeconds) {
  if (registrySeconds) return *registrySeconds;
  if (!desktopDelaySeconds || *desktopDelaySeconds <= 0) return kDefaultTimeoutSeconds;
  const int delay = *desktopDelaySeconds;
  // Examples: a delay of 300 gives 270; a delay of 60 (not above 60) gives 30; a delay of 1 gives
  // max(1, 0) = 1.
  return delay > 2 * kDesktopMarginSeconds ? delay - kDesktopMarginSeconds : std::max(1, delay / 2);
}

bool DesktopComesFirst(int timeoutSeconds, std::optional<int> desktopDelaySeconds) {
  // Example: timeout 600 with a desktop delay of 300 gives true.
  return desktopDelaySeconds && *desktopDelaySeconds > 0 && *desktopDelaySeconds <= timeoutSeconds;
}

Decision IdleRules::next(const IdleFacts& facts, int timeoutSeconds, int64_t nowMs) {
  Verdict hold = Verdict::Idling;
  // The first hold that applies wins, in this order.
  if (!facts.otherDaemon.empty())
    hold = Verdict::OtherDaemon;
  else if (!facts.switchOn)
    hold = Verdict::SwitchOff;
  else if (facts.showRunning)
    hold = Verdict::ShowRunning;
  else if (facts.fullScreenFocused)
    hold = Verdict::FullScreen;
  if (hold != Verdict::Idling) {
    held_ = true;
    return {hold, kLookWhileHeldMs};
  }
  if (held_) {
    held_ = false;
    holdEndedMs_ = nowMs;
  }
  const int64_t timeoutMs = static_cast<int64_t>(timeoutSeconds) * 1000;
  // The idle period counts from the later of the last input and the end of the last hold. Example:
  // 900 s without input, but a show ended 10 s ago, gives 10 s. kNever is half the minimum so the
  // subtraction cannot overflow.
  const int64_t idleMs = std::min(facts.idleMs, nowMs - holdEndedMs_);
  if (idleMs < timeoutMs) {
    // Example: timeout 600000 ms with 599980 ms idle leaves 20, raised to 50; a fresh idle period
    // waits 1000.
    const int64_t wait = std::clamp<int64_t>(timeoutMs - idleMs, kShortestLookMs, kLongestLookMs);
    return {Verdict::Idling, static_cast<int>(wait)};
  }
  // Neither case sets held_, so once it clears the show starts at the next look without a new idle
  // period.
  if (!facts.inhibitor.empty()) return {Verdict::Inhibited, kLookForServerMs};
  if (!facts.serverSaverOn) return {Verdict::HeldByServer, kLookForServerMs};
  // The next look that sees no hold (the new show not yet marked running) ends this hold and
  // restarts the idle count, so the show is not started twice.
  held_ = true;  // the show we start holds from now on until it ends
  return {Verdict::StartShow, kLookWhileHeldMs};
}

const char* VerdictName(Verdict verdict) {
  switch (verdict) {
    case Verdict::OtherDaemon: return "another screen-saver daemon serves the display";
    case Verdict::StartShow: return "starting the show";
    case Verdict::Idling: return "waiting for the idle period";
    case Verdict::SwitchOff: return "the screen-saver switch is off";
    case Verdict::ShowRunning: return "a show is running";
    case Verdict::FullScreen: return "the focused window is full screen";
    case Verdict::HeldByServer: return "a program has suspended the screen saver";
    case Verdict::Inhibited: return "a program inhibits the screen saver";
  }
  // Reached only for a value outside the listed verdicts.
  return "";
}

}  // namespace qv::idle
