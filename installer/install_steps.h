// Installing Quorvane into QUORVANE_HOME: the folders of the emulated
// machine, the programs and assets in the install folder, the install
// folder's place in the registry, and the screen saver module in the system
// folder; the list of installed files in the install folder names each file
// placed. Re-running upgrades the programs and never overwrites what belongs
// to the user (settings database, profile files).
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "installer/report.h"

namespace qv::install {

struct InstallSources {
  std::filesystem::path programs;  // folder holding the built programs
  std::filesystem::path assets;    // the assets/ folder of the source tree
  // The package's programs stay where it put them: the home gets links.
  bool linkPrograms = false;
};

struct InstallResult {
  std::filesystem::path home;  // QUORVANE_HOME
  std::filesystem::path installFolder;
  std::vector<std::filesystem::path> placed;  // the files replaced, relative to home
  std::vector<std::string> problems;          // one line per step that failed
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

// Where each shipped file goes (relative to QUORVANE_HOME): the install
// folder, and for a sample sound the machine's media folder as well.
struct AssetPlacement {
  std::filesystem::path source;
  std::filesystem::path destination;
};
std::vector<AssetPlacement> AssetPlacements(const std::filesystem::path& assets);

// QUORVANE_HOME's install folder, named without being made.
std::filesystem::path InstallFolder();
// The command the screen-saver daemons run: QUORVANE_HOME's link to
// quorvane.scr, whose path holds no blank of ours.
std::filesystem::path LauncherPath();

// Lays out QUORVANE_HOME and places the programs (copies, or links to the
// package's), the assets and the daemons' command; the list of installed
// files in the install folder records each file placed.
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

// Records in the install folder the package version that laid out the
// home, once every step ended well; its programs compare it with their own.
bool WritePackageStamp(const std::filesystem::path& installFolder);

// For the desktop steps: the user's XDG folders, or with forEveryone the
// system-wide ones.
struct DesktopTarget {
  std::filesystem::path installFolder;
  std::filesystem::path assets;  // where the icons come from
  bool forEveryone = false;
  // The Debian package's programs: its own screensaver entry, whose command
  // lies in the daemons' program folder, serves mate-screensaver and
  // xfce4-screensaver, and a user's entry of the same name would hide it.
  bool fromPackage = false;
};

// The menu entries of the manager and the language selector, and the
// product icon in the hicolor theme.
void InstallMenuEntries(const DesktopTarget& target, Report& report);
// The screensaver entry that mate-screensaver and xfce4-screensaver list,
// and the launcher at the end of the programs of ~/.xscreensaver (made
// from the system's list when missing).
void InstallHostEntries(const DesktopTarget& target, Report& report);
// The autostart entry that starts quorvane-idle with the session.
void InstallAutostartEntry(const DesktopTarget& target, Report& report);

// Takes out the entries, the icons, the autostart entry and the folders
// they leave empty, our ~/.xscreensaver program and its backup, and in
// QUORVANE_HOME what Quorvane made: the programs, the daemons' command, the
// files the list of installed files names (or, for an installation made
// before there was one, that target.assets places), the locks and working
// files; keeps the user's settings unless purge. Only the layout's files and folders go;
// the report names what stays and why.
void Uninstall(const DesktopTarget& target, bool purge, Report& report);

}  // namespace qv::install
