// QUORVANE_HOME: the folder that holds everything a Windows machine would
// (registry hives, the Windows folder, Program Files). $QUORVANE_HOME when
// set; else the home the running program is installed in (a daemon may
// start the screen saver with nothing but HOME and DISPLAY, so the program's
// own place is what names the user's installation); else
// $XDG_DATA_HOME/quorvane, else ~/.local/share/quorvane.
#pragma once

#include <filesystem>
#include <optional>

namespace qv::sys {

std::filesystem::path quorvaneHome();
// The user's home: $HOME, else the password entry's folder.
std::filesystem::path userHome();

// The home a program file lies in when it is installed in one:
// <home>/Windows/System/<name> or <home>/Program Files/Quorvane/<name>
// (links resolved first by the caller); nullopt for any other place.
std::optional<std::filesystem::path> homeOfInstalledProgram(const std::filesystem::path& program);

}  // namespace qv::sys
