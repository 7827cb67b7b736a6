// The files and folders of QUORVANE_HOME by name, and the list of what the
// installer placed.
#include "installer/layout.h"

#include <algorithm>

#include "platform/profile/text_file.h"
#include "platform/registry/registry.h"
#include "platform/system/layout_names.h"
#include "platform/system/named_mutex.h"

namespace qv::install {
namespace fs = std::filesystem;
namespace {

// fileRole counts a leftover as the installer's unfinished copy only when the name begins with a
// dot and ends with this mark, and only inside an installer place.
constexpr char kInstallingMark[] = ".installing";  // the installer's copy on its way: ".<name>.installing"
// The header lines begin with '#', which ReadInstalledList skips, so the header is never taken for
// a file.
constexpr char kListHeader[] =
    "# The files quorvane-install placed, one a line, relative to QUORVANE_HOME;\n"
    "# quorvane-install --uninstall removes them.\n";

fs::path listPath(const fs::path& home) { return home / names::kInstallFolder / names::kInstalledList; }

// Compares whole path elements, not characters: with start "a/b", "a/b/c" matches but "a/bc" does
// not. A path shorter than start never matches.
bool startsWith(const fs::path& path, const fs::path& start) {
  return std::mismatch(start.begin(), start.end(), path.begin(), path.end()).first == start.end();
}

}  // namespace

// For a varying entry, the length check keeps the start and the end from overlapping. With start
// "ab" and end "ba", "aba" begins and ends right but has 3 characters, fewer than 4, so it does
// not match. With an empty end, any name beginning with the start matches, the start itself
// included.
bool Layout::Entry::matches(const std::string& fileName) const {
  if (!varies) return fileName == name;
  return fileName.size() >= name.size() + end.size() && fileName.starts_with(name) && fileName.ends_with(end);
}

// The entries must be added before any lookup, because fileRole returns the first entry that
// matches.
Layout::Layout(const std::vector<fs::path>& installed) : installed_(installed.begin(), installed.end()) {
  addMachineFiles();
  addInstallFolderFiles();
  for (const char* folder : {names::kRegistryFolder, names::kRunFolder, names::kWallpaperCopiesFolder,
                             names::kSystemFolder, names::kMediaFolder, names::kInstallFolder,
                             names::kLauncherFolder})
    addFolder(folder);
  // Each listed file's folder is added with all the folders above it. For "a/b/c.txt" that adds
  // "a/b", "a" and "".
  for (const fs::path& file : installed_) addFolder(file.parent_path());
  // Inner folders first: a folder is taken only once what it holds is.
  std::stable_sort(folders_.begin(), folders_.end(), [](const fs::path& a, const fs::path& b) {
    // Sorts by element count, deepest first: "x/y" has 2, "x" has 1 and "" has 0, so the home
    // comes last. The sort is stable, so folders of equal depth keep the order they were added in.
    return std::distance(a.begin(), a.end()) > std::distance(b.begin(), b.end());
  });
}

void Layout::exact(const fs::path& folder, const std::string& name, Role role, const std::string& what) {
  entries_.push_back({folder, name, {}, false, {role, what}});
}

void Layout::varying(const fs::path& folder, const std::string& start, const std::string& end, Role role,
                     const std::string& what) {
  entries_.push_back({folder, start, end, true, {role, what}});
}

// The switches, the registry, the named mutexes' marks, the wallpaper's
// copies and the Windows folder's files.
void Layout::addMachineFiles() {
  exact("", names::kSwitchesFile, Role::Settings, "the screen-saver switches");
  // The lock is Working while the switches are Settings: an uninstallation removes the lock and
  // keeps the switches.
  exact("", std::string(names::kSwitchesFile) + names::kLockSuffix, Role::Working, "the lock of the switches");
  for (const reg::Root root : {reg::Root::LocalMachine, reg::Root::CurrentUser}) {
    // There is one hive per root: the root's name followed by the hive extension.
    const std::string hive = std::string(reg::rootName(root)) + names::kHiveExtension;
    exact(names::kRegistryFolder, hive, Role::Settings, "the registry");
    exact(names::kRegistryFolder, hive + names::kLockSuffix, Role::Working, "the lock of the registry");
    // With an empty end, any name that begins with the hive name and the damaged suffix matches.
    varying(names::kRegistryFolder, hive + names::kDamagedSuffix, "", Role::Settings,
            "an unreadable registry file kept aside");
  }
  for (const char* mutex : {names::kManagerMutex, names::kShowMutex}) {
    for (const char* suffix : {names::kMutexGuardSuffix, names::kMutexHoldSuffix})
      exact(names::kRunFolder, sys::NamedMutex::fileStem(mutex) + suffix, Role::Working,
            "the mark of a running program");
  }
  // The idle mutex's marks begin with the prefix's file stem and end with a guard or hold suffix,
  // with any text between them.
  for (const char* suffix : {names::kMutexGuardSuffix, names::kMutexHoldSuffix})  // the display's name between
    varying(names::kRunFolder, sys::NamedMutex::fileStem(names::kIdleMutexPrefix), suffix, Role::Working,
            "the mark of a running program");
  varying(names::kWallpaperCopiesFolder, names::kWallpaperCopyPrefix, "", Role::Settings,
          "the picture your desktop shows");
  exact(names::kWindowsFolder, names::kSystemIni, Role::Settings, "the screen saver the Windows folder names");
  exact(names::kWindowsFolder, names::kWinIni, Role::Settings, "the wallpaper the Windows folder names");
  exact(names::kWindowsFolder, names::kWallpaperBitmap, Role::Settings, "the wallpaper you set");
  for (const char* module : {names::kSaverProgram, names::kMediaModule})
    exact(names::kSystemFolder, module, Role::Installed, "the screen saver module");
  exact(names::kLauncherFolder, names::kLauncher, Role::Installed, "the screen-saver daemons' command");
}

// The programs, the settings and the files the programs make in the
// install folder; the shipped files come from the list.
void Layout::addInstallFolderFiles() {
  for (const char* program : {names::kSaverProgram, names::kManagerProgram, names::kSoundPlayerProgram,
                              names::kLanguageProgram, names::kIdleProgram, names::kMediaModule})
    exact(names::kInstallFolder, program, Role::Installed, "a program");
  exact(names::kInstallFolder, names::kInstalledList, Role::Installed, "the list of what was installed");
  exact(names::kInstallFolder, names::kPackageStamp, Role::Installed, "the version of the package installed");
  // The databases and their journals are Settings, so only a purge removes them.
  for (const auto& [database, what] : {std::pair{names::kSettingsDatabase, "the settings database"},
                                       std::pair{names::kBackupDatabase, "the backup of the settings database"}}) {
    exact(names::kInstallFolder, database, Role::Settings, what);
    exact(names::kInstallFolder, std::string(database) + names::kJournalSuffix, Role::Settings,
          std::string("the journal of ") + what);
  }
  exact(names::kInstallFolder, names::kLanguagesFile, Role::Settings, "the interface language and its texts");
  exact(names::kInstallFolder, names::kSettingsFile, Role::Settings, "the manager's settings");
  exact(names::kInstallFolder, names::kInstallerHintFile, Role::Settings, "the installation's language");
  for (const char* gradient : names::kGradientFiles)
    exact(names::kInstallFolder, gradient, Role::Working, "a background the show drew");
}

// Walks from folder up through each parent and stops after "" is reached, since the parent of ""
// is "" again. folderSet_ keeps each folder to one place in folders_.
void Layout::addFolder(const fs::path& folder) {
  for (fs::path step = folder;; step = step.parent_path()) {
    if (folderSet_.insert(step).second) folders_.push_back(step);
    if (step.empty()) break;
  }
}

std::optional<Owned> Layout::fileRole(const fs::path& relative) const {
  const fs::path folder = relative.parent_path();
  const std::string name = relative.filename().string();
  // The named entries are checked before the installed list, so a listed file that an entry also
  // names keeps the entry's role.
  for (const Entry& entry : entries_)
    if (entry.folder == folder && entry.matches(name)) return entry.owned;
  if (installed_.count(relative)) return Owned{Role::Installed, "a file of the installation"};
  for (const Entry& entry : entries_) {
    if (entry.folder != folder || entry.varies) continue;
    // Only exact entries are checked for temporaries. A Live temporary is reported as still being
    // written.
    const profile::Temporary temporary = profile::temporaryOf(name, entry.name);
    if (temporary != profile::Temporary::None)
      return Owned{Role::Working, "a new " + entry.name + " on its way", temporary == profile::Temporary::Live};
  }
  if (IsInstallerPlace(relative) && name.starts_with('.') && name.ends_with(kInstallingMark))
    return Owned{Role::Working, "a copy the installer left unfinished"};
  return std::nullopt;
}

bool IsInstallerPlace(const fs::path& relative) {
  // Rejects absolute paths, paths that end without a file name, and any empty, "." or ".."
  // element. This makes a line such as "../x" or "/etc/x" fail.
  if (!relative.is_relative() || !relative.has_filename()) return false;
  for (const fs::path& part : relative)
    if (part.empty() || part == "." || part == "..") return false;
  const fs::path folder = relative.parent_path();
  // The system and media folders must match exactly. The install folder also admits any folder
  // beneath it, compared element by element.
  return folder == names::kSystemFolder || folder == names::kMediaFolder || startsWith(folder, names::kInstallFolder);
}

std::optional<std::vector<fs::path>> ReadInstalledList(const fs::path& home) {
  const profile::FileBytes list = profile::readWholeFile(listPath(home));
  // An unreadable list gives nullopt, while a readable empty list gives an empty vector.
  if (list.status != profile::ReadStatus::Ok) return std::nullopt;
  std::vector<fs::path> files;
  std::size_t start = 0;
  while (start < list.bytes.size()) {
    std::size_t end = list.bytes.find('\n', start);
    // A last line without a newline is still read. Then start moves past the end and the loop
    // stops.
    if (end == std::string::npos) end = list.bytes.size();
    const std::string line = list.bytes.substr(start, end - start);
    // Blank lines, header lines and lines that name no installer place are dropped.
    if (!line.empty() && line.front() != '#' && IsInstallerPlace(line)) files.emplace_back(line);
    start = end + 1;
  }
  return files;
}

bool WriteInstalledList(const fs::path& home, const std::vector<fs::path>& files) {
  // The set sorts the files and removes duplicates, so each file is written once, in order.
  const std::set<fs::path> sorted(files.begin(), files.end());
  std::string text = kListHeader;
  for (const fs::path& file : sorted) text += file.string() + "\n";
  // Returns whether replaceFile succeeded.
  return profile::replaceFile(listPath(home), text);
}

}  // namespace qv::install
