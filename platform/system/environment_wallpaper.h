// The wallpaper set through a desktop environment's own settings: gsettings
// for GNOME and its relatives, Cinnamon and MATE, xfconf for Xfce, Plasma's
// script interface for KDE, pcmanfm-qt for LXQt and pcmanfm for LXDE.
#pragma once

#include <QString>
#include <filesystem>
#include <optional>

#include "platform/system/desktop_wallpaper.h"

namespace qv::sys {

enum class DesktopEnvironment { Gnome, Cinnamon, Mate, Xfce, Kde, LxQt, Lxde };

// The desktop environment one entry of XDG_CURRENT_DESKTOP names ("GNOME",
// "X-Cinnamon", "kde"), without regard to case; none for others ("ubuntu").
std::optional<DesktopEnvironment> desktopEnvironmentNamed(const QString& entry);

// Points the desktop's wallpaper setting at `picture`, an absolute path. The
// error starts with the desktop's name, then the tool's.
DesktopWallpaperResult setEnvironmentWallpaper(DesktopEnvironment desktop,
                                               const std::filesystem::path& picture,
                                               WallpaperPlacement placement);

}  // namespace qv::sys
