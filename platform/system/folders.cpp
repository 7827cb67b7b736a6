// Machine folders under QUORVANE_HOME, created on demand.
#include "platform/system/folders.h"

#include "platform/system/home.h"
#include "platform/system/layout_names.h"

namespace qv::sys {
namespace {

// A folder that cannot be created is still named: callers then find no
// files in it, which is how a missing folder behaves anyway.
std::filesystem::path ensured(const std::filesystem::path& folder) {
  std::error_code ignored;
  std::filesystem::create_directories(folder, ignored);
  return folder;
}

}  // namespace

std::filesystem::path windowsFolder() { return ensured(quorvaneHome() / names::kWindowsFolder); }

std::filesystem::path systemFolder() { return ensured(quorvaneHome() / names::kSystemFolder); }

std::filesystem::path programFilesFolder() { return ensured(quorvaneHome() / names::kProgramFilesFolder); }

}  // namespace qv::sys
