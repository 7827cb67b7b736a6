// quorvane-install: installs the built programs and the assets into
// QUORVANE_HOME, with the menu entries and the icon of the manager and the
// language selector. Usage:
//   quorvane-install [--programs DIR] [--assets DIR] [--choose-language]
//                    [--autostart] [--hosts] [--system]
//   quorvane-install --uninstall [--purge] [--assets DIR] [--system]
//   quorvane-install --from-package
// (defaults: the installer's own folder and the source tree's assets; in the
// Debian package, the package's folders, and the home gets links to the
// package's programs instead of copies). --from-package is the package
// programs' first start: it lays out the home quietly, without the desktop
// entries the package brings, and stamps it with the package version. With
// --choose-language, a first installation on a display lets the user choose
// the language of the manager first. Then it runs the manager's install
// step, which makes quorvane.scr the screen saver. --autostart starts the
// idle starter with the session; --hosts lists the show for the screen-saver
// daemons (at the end of the programs of ~/.xscreensaver, made from the
// system's list when missing, run by QUORVANE_HOME/bin/quorvane; and the
// screensaver entry of mate-screensaver and xfce4-screensaver). --system
// writes the entries for every user (root only). --uninstall takes out all of it and keeps the
// user's settings; --purge takes the settings too. Both take only the files
// and folders Quorvane made (what the installation placed is in its list of
// installed files; --assets names it for an installation older than that
// list), and say what stays and why.
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <string_view>

#include "installer/install_steps.h"
#include "platform/system/display_check.h"
#include "platform/system/package_home.h"

namespace fs = std::filesystem;

namespace {

int Usage() {
  std::cerr << "usage: quorvane-install [--programs DIR] [--assets DIR] [--choose-language] [--autostart] [--hosts]"
               " [--system]\n"
               "       quorvane-install --uninstall [--purge] [--assets DIR] [--system]\n"
               "       quorvane-install --from-package\n";
  return 2;
}

bool PrintReport(const qv::install::Report& report) {
  for (const std::string& line : report.done) std::cout << "quorvane-install: " << line << "\n";
  for (const std::string& line : report.kept) std::cout << "quorvane-install: " << line << "\n";
  for (const std::string& problem : report.problems) std::cerr << "quorvane-install: " << problem << "\n";
  return report.problems.empty();
}

int RunUninstall(const qv::install::DesktopTarget& target, bool purge) {
  qv::install::Report report;
  qv::install::Uninstall(target, purge, report);
  if (report.done.empty() && report.problems.empty())
    std::cout << "quorvane-install: nothing of Quorvane is left to remove\n";
  return PrintReport(report) ? 0 : 1;
}

// The installer's sources: the package's folders when it is the package's
// installer, else its own folder and the source tree's assets.
qv::install::InstallSources DefaultSources() {
  const fs::path self = fs::canonical("/proc/self/exe");
  if (const auto package = qv::sys::packageFoldersOf(self)) return {package->programs, package->assets, true};
  return {self.parent_path(), QV_ASSETS_DIR};
}

// Lays out the home and runs the manager's install step, after the
// language choice when asked; the package's installation is stamped once
// all of it ended well.
qv::install::InstallResult InstallHome(const qv::install::InstallSources& sources, bool askLanguage) {
  qv::install::InstallResult result = qv::install::Install(sources);
  if (result.ok() && askLanguage && !qv::install::RunLanguageSelector(result.installFolder))
    std::cerr << "quorvane-install: the language selector did not end well; the manager speaks English\n";
  if (result.ok() && !qv::install::RunManagerInstallStep(result.installFolder))
    result.problems.push_back("the install step of the manager failed: Quorvane is not the screen saver");
  if (result.ok() && sources.linkPrograms && !qv::install::WritePackageStamp(result.installFolder))
    result.problems.push_back("cannot record the package version in " + result.installFolder.string());
  return result;
}

// The first start of a program of the package: the home laid out with
// nothing said but the problems.
int LayOutFromPackage(const qv::install::InstallSources& sources) {
  if (!sources.linkPrograms) {
    std::cerr << "quorvane-install: --from-package needs the installer of the Debian package\n";
    return 2;
  }
  const qv::install::InstallResult result = InstallHome(sources, false);
  for (const std::string& problem : result.problems) std::cerr << "quorvane-install: " << problem << "\n";
  return result.ok() ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
  // The programs this run starts do not lay out the home again.
  ::setenv(qv::sys::kLayingOutVariable, "1", 1);
  qv::install::InstallSources sources = DefaultSources();
  if (argc == 2 && std::string_view(argv[1]) == "--from-package") return LayOutFromPackage(sources);
  bool chooseLanguage = false, autostart = false, hosts = false, forEveryone = false, uninstall = false,
       purge = false;
  for (int i = 1; i < argc; ++i) {
    const std::string_view arg = argv[i];
    if ((arg == "--programs" || arg == "--assets") && i + 1 < argc) {
      (arg == "--programs" ? sources.programs : sources.assets) = argv[++i];
      if (arg == "--programs") sources.linkPrograms = false;  // another build: copied, not linked
    } else if (arg == "--choose-language") {
      chooseLanguage = true;
    } else if (arg == "--autostart") {
      autostart = true;
    } else if (arg == "--hosts") {
      hosts = true;
    } else if (arg == "--system") {
      forEveryone = true;
    } else if (arg == "--uninstall") {
      uninstall = true;
    } else if (arg == "--purge") {
      uninstall = purge = true;
    } else {
      return Usage();
    }
  }
  if (uninstall && (chooseLanguage || autostart || hosts)) return Usage();
  if (forEveryone && ::geteuid() != 0) {
    std::cerr << "quorvane-install: --system writes the entries for every user and needs root\n";
    return 2;
  }
  const qv::install::DesktopTarget target{qv::install::InstallFolder(), sources.assets, forEveryone,
                                          sources.linkPrograms};
  if (uninstall) return RunUninstall(target, purge);

  const bool askLanguage = chooseLanguage && !qv::sys::displayProblem() && qv::install::IsFirstInstallation();
  const qv::install::InstallResult result = InstallHome(sources, askLanguage);
  qv::install::Report report;
  if (result.ok()) {
    qv::install::InstallMenuEntries(target, report);
    if (hosts) qv::install::InstallHostEntries(target, report);
    if (autostart) qv::install::InstallAutostartEntry(target, report);
  }
  for (const std::string& problem : result.problems) std::cerr << "quorvane-install: " << problem << "\n";
  const bool desktopOk = PrintReport(report);
  if (result.ok()) std::cout << "Quorvane installed in " << result.installFolder.string() << "\n";
  return result.ok() && desktopOk ? 0 : 1;
}
