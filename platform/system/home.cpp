// Where QUORVANE_HOME lies.
#include "platform/system/home.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>

namespace qv::sys {
namespace {

std::filesystem::path envPath(const char* name) {
  const char* v = std::getenv(name);
  return (v && *v) ? std::filesystem::path(v) : std::filesystem::path();
}

}  // namespace

std::filesystem::path userHome() {
  if (auto h = envPath("HOME"); !h.empty()) return h;
  if (const passwd* pw = getpwuid(geteuid()); pw && pw->pw_dir) return pw->pw_dir;
  return "/tmp";
}

std::filesystem::path quorvaneHome() {
  if (auto home = envPath("QUORVANE_HOME"); !home.empty()) return home;
  if (auto data = envPath("XDG_DATA_HOME"); !data.empty()) return data / "quorvane";
  return userHome() / ".local/share/quorvane";
}

}  // namespace qv::sys
