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

// The programs the install folder receives, by their file names.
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

}  // namespace qv::install
