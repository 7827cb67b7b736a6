// The user's own places on this machine, where the browsers begin: the
// home, the pictures and music folders the desktop names (xdg-user-dirs:
// $XDG_CONFIG_HOME/user-dirs.dirs, read as `xdg-user-dir` reads it) and
// the volumes mounted for the user (USB sticks, disks under /media,
// /run/media or /mnt). Paths are text as pathText gives it.
#pragma once

#include <QString>
#include <QStringList>

#include <string_view>

namespace qv::sys {

enum class UserFolder { Pictures, Music };

QString homeFolder();

// The folder user-dirs.dirs names (XDG_PICTURES_DIR, XDG_MUSIC_DIR), or the
// home when it names none, names the home itself or names a folder that is
// not there.
QString userFolder(UserFolder which);

// The mount points a user keeps files on, from the text of a mounts table
// (/proc/self/mounts): those under /media, /run/media and /mnt, in the
// table's order, each once. System mounts (/proc, /sys, /dev, /run, snaps)
// never are.
QStringList userVolumesIn(std::string_view mounts);
// The same from this process's mounts table.
QStringList mountedUserVolumes();

}  // namespace qv::sys
