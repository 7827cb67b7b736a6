// The wallpaper for desktops that draw none of their own: the picture laid
// on the X root window as its background, and published where compositors
// and terminals look for it (_XROOTPMAP_ID, ESETROOT_PMAP_ID).
#pragma once

#include <filesystem>

#include "platform/system/desktop_wallpaper.h"

namespace qv::sys {

// Lays `picture` on a root-sized black image (centred, tiled or stretched,
// the way the show lays its backgrounds) and makes it the root window's
// background on the display DISPLAY names. The pixmap outlives this
// connection; the one this function set before is freed when still in use.
DesktopWallpaperResult paintRootWindow(const std::filesystem::path& picture, WallpaperPlacement placement);

}  // namespace qv::sys
