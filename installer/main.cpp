// quorvane-install: installs the built programs and the assets into
// QUORVANE_HOME. Usage: quorvane-install [--programs DIR] [--assets DIR]
// (defaults: the installer's own folder and the source tree's assets), then
// runs the manager's install step, which makes quorvane.scr the screen saver.
#include <filesystem>
#include <iostream>
#include <string_view>

#include "installer/install_steps.h"

namespace fs = std::filesystem;

int main(int argc, char** argv) {
  qv::install::InstallSources sources{fs::canonical("/proc/self/exe").parent_path(), QV_ASSETS_DIR};
  for (int i = 1; i < argc; ++i) {
    const std::string_view arg = argv[i];
    if ((arg == "--programs" || arg == "--assets") && i + 1 < argc) {
      (arg == "--programs" ? sources.programs : sources.assets) = argv[++i];
    } else {
      std::cerr << "usage: quorvane-install [--programs DIR] [--assets DIR]\n";
      return 2;
    }
  }
  qv::install::InstallResult result = qv::install::Install(sources);
  if (result.ok() && !qv::install::RunManagerInstallStep(result.installFolder))
    result.problems.push_back("the install step of the manager failed: Quorvane is not the screen saver");
  for (const std::string& problem : result.problems) std::cerr << "quorvane-install: " << problem << "\n";
  if (result.ok()) std::cout << "Quorvane installed in " << result.installFolder.string() << "\n";
  return result.ok() ? 0 : 1;
}
