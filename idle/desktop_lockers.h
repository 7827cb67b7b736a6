// The desktops' own shells and lockers that own a screen-saver name on the
// session bus: GNOME Shell owns org.gnome.ScreenSaver and
// org.freedesktop.ScreenSaver, Plasma's ksmserver the latter. They blank
// and lock at the desktop's own idle delay, after the show has started,
// so they are not daemons the starter steps back for, as xscreensaver,
// mate-screensaver, xfce4-screensaver and a gnome-screensaver outside
// GNOME Shell are.
#pragma once

#include <string>

namespace qv::idle {

// The program (its file name) is a desktop's own shell or locker.
bool IsDesktopLocker(const std::string& program);

}  // namespace qv::idle
