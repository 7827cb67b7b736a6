// Which idle source serves this session, chosen at run time from what the
// session offers. In a Wayland session (WAYLAND_DISPLAY set, or
// XDG_SESSION_TYPE=wayland): mutter's idle monitor (GNOME), the session's
// org.freedesktop.ScreenSaver idle time (Plasma), the compositor's idle
// protocol (wlroots: sway), in that order; never the X server there, since
// Xwayland does not count input that goes to Wayland clients. Elsewhere:
// the X server of $DISPLAY.
#pragma once

#include <memory>
#include <string>

#include "idle/idle_source.h"

namespace qv::idle {

bool IsWaylandSession();

// Empty, with what the session lacks in *problem (one line), when none answers.
std::unique_ptr<IdleSource> ChooseIdleSource(std::string* problem);

}  // namespace qv::idle
