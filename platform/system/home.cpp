// Where QUORVANE_HOME lies.
#include "platform/system/home.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <system_error>
#include <vector>

#include "platform/system/layout_names.h"

namespace qv::sys {
namespace {

std::filesystem::path envPath(const char* name) {
  const char* v = std::getenv(name);
  return (v && *v) ? std::filesystem::path(v) : std::filesystem::path();
}

// The running program's file, links resolved.
std::filesystem::path ownProgram() {
  std::error_code ec;
  return std::filesystem::canonical("/proc/self/exe", ec);
}

}  // namespace

std::filesystem::path userHome() {
  if (auto h = envPath("HOME"); !h.empty()) return h;
  if (const passwd* pw = getpwuid(geteuid()); pw && pw->pw_dir) return pw->pw_dir;
  return "/tmp";
}

std::optional<std::filesystem::path> homeOfInstalledProgram(const std::filesystem::path& program) {
  for (const std::filesystem::path inside : {names::kSystemFolder, names::kInstallFolder}) {
    const std::vector<std::filesystem::path> parts(inside.begin(), inside.end());
    std::filesystem::path home = program.parent_path();
    bool matches = true;
    for (auto part = parts.rbegin(); part != parts.rend() && matches; ++part) {
      matches = home.filename() == *part;
      home = home.parent_path();
    }
    if (matches && home.has_relative_path()) return home;
  }
  return std::nullopt;
}

std::filesystem::path quorvaneHome() {
  if (auto home = envPath("QUORVANE_HOME"); !home.empty()) return home;
  if (auto installed = homeOfInstalledProgram(ownProgram())) return *installed;
  if (auto data = envPath("XDG_DATA_HOME"); !data.empty()) return data / "quorvane";
  return userHome() / ".local/share/quorvane";
}

}  // namespace qv::sys
