// Showing a picture as the wallpaper of the user's real Linux desktop: the
// stand-in for setting the desktop wallpaper through the system parameters.
#pragma once

#include <string>

namespace qv::sys {

enum class WallpaperPlacement { Centered, Tiled, Stretched };

struct DesktopWallpaperResult {
  bool ok = false;
  std::string error;  // for the user when !ok: which desktop/tool refused and its message, short
};

// Shows the picture file `bitmapPath` as the wallpaper of the user's desktop
// with the given placement. Chooses the backend by QV_DESKTOP_WALLPAPER
// (none | x11root | auto; unset = auto) and, for auto, by XDG_CURRENT_DESKTOP.
// The desktop is pointed at a fresh copy of the picture under
// QUORVANE_HOME/desktop, since desktops ignore a setting that did not change;
// the copies shown before are removed once the desktop took the new one.
// Each desktop tool may run QV_DESKTOP_TOOL_TIMEOUT_MS milliseconds (10 s
// unless set) before it is stopped and reported. Never throws.
DesktopWallpaperResult applyDesktopWallpaper(const std::string& bitmapPath, WallpaperPlacement placement);

}  // namespace qv::sys
