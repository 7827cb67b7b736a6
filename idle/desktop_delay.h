// The idle delay after which the desktop blanks and locks on its own:
// GNOME's org.gnome.desktop.session idle-delay (through gsettings, so any
// backend the session uses answers), Plasma's screen locker (Timeout, in
// minutes, of kscreenlockerrc under XDG_CONFIG_HOME, while Autolock is on).
// Desktops told apart by XDG_CURRENT_DESKTOP; sway and X desktops have none.
// Read again at most once a minute, as the cycle asks at every look.
#pragma once

#include <chrono>
#include <optional>

namespace qv::idle {

class DesktopDelay {
 public:
  // In seconds; empty where the desktop has none or it is off.
  std::optional<int> seconds();

 private:
  std::optional<int> seconds_;
  std::optional<std::chrono::steady_clock::time_point> readAt_;
};

}  // namespace qv::idle
