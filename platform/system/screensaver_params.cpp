// Screen-saver switches in QUORVANE_HOME/system-parameters, one "Name=0|1"
// line each. Writers hold an exclusive lock on a side file while they read,
// change and replace the file (temporary file, then rename), so concurrent
// writers lose no switch and readers never see a torn file.
#include "platform/system/screensaver_params.h"

#include "platform/profile/text_file.h"
#include "platform/system/home.h"
#include "platform/system/layout_names.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <filesystem>
#include <map>
#include <sstream>
#include <string>

namespace qv::sys {
namespace fs = std::filesystem;
namespace {

using Params = std::map<std::string, std::string>;

constexpr const char* kActive = "ScreenSaveActive";
constexpr const char* kRunning = "ScreenSaverRunning";

fs::path paramsFile() { return quorvaneHome() / names::kSwitchesFile; }

Params readParams() {
  Params params;
  std::istringstream in(profile::readWholeFile(paramsFile()).bytes);
  std::string line;
  while (std::getline(in, line)) {
    const std::size_t eq = line.find('=');
    if (eq != std::string::npos) params[line.substr(0, eq)] = line.substr(eq + 1);
  }
  return params;
}

bool setParam(const char* name, bool value) {
  std::error_code ec;
  fs::create_directories(quorvaneHome(), ec);
  const fs::path lockPath = paramsFile().string() + names::kLockSuffix;
  const int lockFd = ::open(lockPath.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
  if (lockFd < 0) return false;
  bool ok = false;
  if (::flock(lockFd, LOCK_EX) == 0) {
    Params params = readParams();
    params[name] = std::string(1, value ? '1' : '0');
    std::ostringstream text;
    for (const auto& [key, text_value] : params) text << key << '=' << text_value << '\n';
    ok = profile::replaceFile(paramsFile(), text.str());
  }
  ::close(lockFd);
  return ok;
}

std::optional<bool> param(const char* name) {
  const Params params = readParams();
  const auto it = params.find(name);
  if (it == params.end()) return std::nullopt;
  if (it->second == "1") return true;
  if (it->second == "0") return false;
  return std::nullopt;
}

}  // namespace

bool setScreenSaveActiveParam(bool active) { return setParam(kActive, active); }
std::optional<bool> screenSaveActiveParam() { return param(kActive); }

bool setScreenSaverRunningParam(bool running) { return setParam(kRunning, running); }
std::optional<bool> screenSaverRunningParam() { return param(kRunning); }

}  // namespace qv::sys
