// The folders of the emulated machine under QUORVANE_HOME. Each is created
// when asked for and returned without a trailing "/".
#pragma once

#include <filesystem>

namespace qv::sys {

std::filesystem::path windowsFolder();       // QUORVANE_HOME/Windows
std::filesystem::path systemFolder();        // QUORVANE_HOME/Windows/System
std::filesystem::path programFilesFolder();  // QUORVANE_HOME/Program Files

}  // namespace qv::sys
