// Installing Quorvane into QUORVANE_HOME: the folders of the emulated
// machine, the programs and assets in the install folder, the install
// folder's place in the registry, and the screen saver module in the system
// folder. Re-running upgrades the programs and never overwrites what belongs
// to the user (settings database, profile files).
#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace qv::install {

struct InstallSources {
  std::filesystem::path programs;  // folder holding the built programs
  std::filesystem::path assets;    // the assets/ folder of the source tree
};

struct InstallResult {
  std::filesystem::path installFolder;
  std::vector<std::string> problems;  // one line per step that failed
  bool ok() const { return problems.empty(); }
};

// The programs the install folder receives, and the media module they
// load, by their file names.
const std::vector<std::string>& ProgramFiles();

// True for files the user owns once they exist: never overwritten.
bool IsUserDataFile(const std::filesystem::path& name);
// Profile files: on an upgrade the user's copy gains the keys it lacks.
bool IsProfileFile(const std::filesystem::path& name);
// True for the scripts that made the assets: they stay in the source tree.
bool IsAssetSource(const std::filesystem::path& name);

InstallResult Install(const InstallSources& sources);

// True before the first installation: the install folder holds no
// languages.ini yet.
bool IsFirstInstallation();

// The language selector on the installed languages.ini, waited for while
// the user chooses. True when it ended well.
bool RunLanguageSelector(const std::filesystem::path& installFolder);

// The manager's install step ("/I": quorvane.scr becomes the screen saver),
// run from the install folder and waited for. True when it ended well.
bool RunManagerInstallStep(const std::filesystem::path& installFolder);

// What the desktop steps did: one line per file written or removed, one
// per problem.
struct DesktopReport {
  std::vector<std::string> done;
  std::vector<std::string> problems;
};

// For the desktop steps: the user's XDG folders, or with forEveryone the
// system-wide ones.
struct DesktopTarget {
  std::filesystem::path installFolder;
  std::filesystem::path assets;  // where the icons come from
  bool forEveryone = false;
};

// The menu entries of the manager and the language selector, and the
// product icon in the hicolor theme.
void InstallMenuEntries(const DesktopTarget& target, DesktopReport& report);
// The screensaver entry that mate-screensaver and xfce4-screensaver list,
// and our program in an existing ~/.xscreensaver.
void InstallHostEntries(const DesktopTarget& target, DesktopReport& report);
// The autostart entry that starts quorvane-idle with the session.
void InstallAutostartEntry(const DesktopTarget& target, DesktopReport& report);

// Takes out the programs, the shipped assets, the entries, the icons, the
// autostart entry and our ~/.xscreensaver line; keeps the user's data (the
// settings database, the profile files, the registry files). With purge
// QUORVANE_HOME goes as well, whole.
void Uninstall(const DesktopTarget& target, bool purge, DesktopReport& report);

}  // namespace qv::install
