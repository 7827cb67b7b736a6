// The layout of QUORVANE_HOME: every file and folder Quorvane makes there
// and what each is to the user, from the names the programs write by and
// the list of files the installer placed. Uninstalling walks it and takes
// nothing else.
#pragma once

#include <filesystem>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace qv::install {

enum class Role {
  Installed,  // placed by the installer: an uninstallation removes it
  Working,    // made while the programs run (locks, temporaries): an uninstallation removes it
  Settings,   // the user's settings and what they show: kept by an uninstallation, removed by a purge
};

// What a file of ours is, and in a few words for the report what it holds.
struct Owned {
  Role role;
  std::string what;
  bool beingWritten = false;  // a temporary whose writer still runs
};

class Layout {
 public:
  // installed: the files the installer placed, relative to QUORVANE_HOME.
  explicit Layout(const std::vector<std::filesystem::path>& installed);

  // What the file at relative (to QUORVANE_HOME) is to Quorvane; nullopt
  // when Quorvane did not make it.
  std::optional<Owned> fileRole(const std::filesystem::path& relative) const;
  bool isFolder(const std::filesystem::path& relative) const { return folderSet_.count(relative) > 0; }
  // The folders, relative, each before the folder that holds it;
  // QUORVANE_HOME itself ("") comes last.
  const std::vector<std::filesystem::path>& folders() const { return folders_; }

 private:
  struct Entry {
    std::filesystem::path folder;
    std::string name;  // the name, or how it starts when `varies`
    std::string end;   // with `varies`: how it ends
    bool varies;
    Owned owned;
    bool matches(const std::string& fileName) const;
  };
  void exact(const std::filesystem::path& folder, const std::string& name, Role role, const std::string& what);
  void varying(const std::filesystem::path& folder, const std::string& start, const std::string& end, Role role,
               const std::string& what);
  void addMachineFiles();
  void addInstallFolderFiles();
  void addFolder(const std::filesystem::path& folder);

  std::vector<Entry> entries_;
  std::set<std::filesystem::path> installed_;
  std::set<std::filesystem::path> folderSet_;
  std::vector<std::filesystem::path> folders_;
};

// True for a place the installer puts files (relative to QUORVANE_HOME): in
// the install folder or a folder inside it, the system folder or the media
// folder, with no "." or ".." on the way.
bool IsInstallerPlace(const std::filesystem::path& relative);

// The list of what the installer placed, kept in the install folder under
// home. Reading keeps the lines that name installer places (nullopt when the
// file cannot be read); writing replaces it with these, sorted, once each.
std::optional<std::vector<std::filesystem::path>> ReadInstalledList(const std::filesystem::path& home);
bool WriteInstalledList(const std::filesystem::path& home, const std::vector<std::filesystem::path>& files);

}  // namespace qv::install
