// QUORVANE_HOME: the folder that holds everything a Windows machine would
// (registry hives, the Windows folder, Program Files). Default
// $XDG_DATA_HOME/quorvane, else ~/.local/share/quorvane.
#pragma once

#include <filesystem>

namespace qv::sys {

std::filesystem::path quorvaneHome();

}  // namespace qv::sys
