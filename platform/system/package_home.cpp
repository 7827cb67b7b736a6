// A program of the package lays out the user's home on its first start.
#include "platform/system/package_home.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/file.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <system_error>

#include "platform/system/home.h"
#include "platform/system/layout_names.h"
#include "qv_version.h"

extern char** environ;

namespace qv::sys {
namespace fs = std::filesystem;
namespace {

constexpr char kInstaller[] = "quorvane-install";

fs::path ownProgram() {
  std::error_code ec;
  return fs::canonical("/proc/self/exe", ec);
}

std::string stampOf(const fs::path& home) {
  std::ifstream in(home / names::kInstallFolder / names::kPackageStamp);
  std::string version;
  std::getline(in, version);
  return version;
}

// The installer, waited for; it marks its own environment, so the programs
// it starts do not start it again.
bool runInstaller(const fs::path& installer) {
  std::string program = installer.string(), option = "--from-package";
  char* argv[] = {program.data(), option.data(), nullptr};
  pid_t pid = 0;
  if (posix_spawn(&pid, program.c_str(), nullptr, nullptr, argv, environ) != 0) return false;
  int status = 0;
  while (waitpid(pid, &status, 0) < 0) {
    if (errno != EINTR) return false;
  }
  return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

}  // namespace

std::optional<PackageFolders> packageFoldersOf(const fs::path& program) {
  const fs::path programs = program.parent_path();
  const fs::path prefix = programs.parent_path().parent_path();
  if (programs.filename() != "quorvane" || programs.parent_path().filename() != "lib") return std::nullopt;
  std::error_code ec;
  const fs::path assets = prefix / "share/quorvane";
  if (!fs::is_regular_file(programs / kInstaller, ec) || !fs::is_directory(assets, ec)) return std::nullopt;
  return PackageFolders{programs, assets};
}

fs::path programFolder() {
  const fs::path program = ownProgram();
  if (packageFoldersOf(program)) return quorvaneHome() / names::kInstallFolder;
  return program.parent_path();
}

std::string packageVersion() {
  return std::to_string(QV_VERSION_MAJOR) + "." + std::to_string(QV_VERSION_MINOR) + "." +
         std::to_string(QV_VERSION_PATCH);
}

void layOutHomeFromPackage() {
  const char* layingOut = std::getenv(kLayingOutVariable);
  if (layingOut && *layingOut) return;
  const std::optional<PackageFolders> package = packageFoldersOf(ownProgram());
  const fs::path home = quorvaneHome();
  if (!package || stampOf(home) == packageVersion()) return;
  // One laying out at a time: programs started together (the daemon's show
  // and the settings' preview) wait for the first and find the home done.
  const fs::path installer = package->programs / kInstaller;
  const int lock = ::open(installer.c_str(), O_RDONLY | O_CLOEXEC);
  if (lock >= 0) ::flock(lock, LOCK_EX);
  if (stampOf(home) != packageVersion() && !runInstaller(installer))
    std::cerr << "quorvane: laying out " << home.string()
              << " from the package did not end well; run quorvane-install to see why\n";
  if (lock >= 0) ::close(lock);
}

}  // namespace qv::sys
