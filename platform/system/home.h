// QUORVANE_HOME: the folder that holds everything a Windows machine would
// (registry hives, the Windows folder, Program Files). Default
// $XDG_DATA_HOME/quorvane, else ~/.local/share/quorvane.
#pragma once

#include <filesystem>

namespace qv::sys {

std::filesystem::path quorvaneHome();
// The user's home: $HOME, else the password entry's folder.
std::filesystem::path userHome();

}  // namespace qv::sys
