// quorvane-install: installs the built programs and the assets into
// QUORVANE_HOME. Usage: quorvane-install [--programs DIR] [--assets DIR]
// [--choose-language] (defaults: the installer's own folder and the source
// tree's assets). With --choose-language, a first installation on a display
// lets the user choose the language of the manager first. Then it runs the
// manager's install step, which makes quorvane.scr the screen saver.
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <string_view>

#include "installer/install_steps.h"

namespace fs = std::filesystem;

namespace {

bool HasDisplay() {
  const char* x = std::getenv("DISPLAY");
  const char* wayland = std::getenv("WAYLAND_DISPLAY");
  return (x && *x) || (wayland && *wayland);
}

}  // namespace

int main(int argc, char** argv) {
  qv::install::InstallSources sources{fs::canonical("/proc/self/exe").parent_path(), QV_ASSETS_DIR};
  bool chooseLanguage = false;
  for (int i = 1; i < argc; ++i) {
    const std::string_view arg = argv[i];
    if ((arg == "--programs" || arg == "--assets") && i + 1 < argc) {
      (arg == "--programs" ? sources.programs : sources.assets) = argv[++i];
    } else if (arg == "--choose-language") {
      chooseLanguage = true;
    } else {
      std::cerr << "usage: quorvane-install [--programs DIR] [--assets DIR] [--choose-language]\n";
      return 2;
    }
  }
  const bool askLanguage = chooseLanguage && HasDisplay() && qv::install::IsFirstInstallation();
  qv::install::InstallResult result = qv::install::Install(sources);
  if (result.ok() && askLanguage && !qv::install::RunLanguageSelector(result.installFolder))
    std::cerr << "quorvane-install: the language selector did not end well; the manager speaks English\n";
  if (result.ok() && !qv::install::RunManagerInstallStep(result.installFolder))
    result.problems.push_back("the install step of the manager failed: Quorvane is not the screen saver");
  for (const std::string& problem : result.problems) std::cerr << "quorvane-install: " << problem << "\n";
  if (result.ok()) std::cout << "Quorvane installed in " << result.installFolder.string() << "\n";
  return result.ok() ? 0 : 1;
}
