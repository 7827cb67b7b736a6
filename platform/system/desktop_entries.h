// Quorvane's places on the Linux desktop, outside QUORVANE_HOME: the menu
// entries and their icon, the screensaver entry that mate-screensaver and
// xfce4-screensaver list, the autostart entry of the idle starter, and the
// line in ~/.xscreensaver. Every folder comes from the XDG variables (and
// $HOME for ~/.xscreensaver), so tests point them at temporary folders.
//
// Each call answers what it did, so the installer can report every step.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace qv::sys::desktop {

namespace fs = std::filesystem;

// Where the entries go: the user's folders ($XDG_DATA_HOME, default
// ~/.local/share; $XDG_CONFIG_HOME, default ~/.config) or, for an
// installation for every user, the first of $XDG_DATA_DIRS (default
// /usr/local/share) and of $XDG_CONFIG_DIRS (default /etc/xdg).
struct Places {
  fs::path data;
  fs::path config;
};
Places UserPlaces();
Places SystemPlaces();

// The file names of everything below, in the places given.
fs::path ManagerEntryPath(const Places& places);
fs::path LanguageEntryPath(const Places& places);
fs::path ScreensaverEntryPath(const Places& places);
fs::path AutostartEntryPath(const Places& places);
std::vector<fs::path> IconPaths(const Places& places);  // 48 and 256 pixels, hicolor theme
// ~/.xscreensaver, from $HOME, and the system's defaults its list starts from.
fs::path XscreensaverFile();
fs::path XscreensaverBackup();
fs::path XscreensaverDefaultsFile();

// The texts of the entries for programs in installFolder.
std::string ManagerEntry(const fs::path& installFolder);
std::string LanguageEntry(const fs::path& installFolder);
std::string ScreensaverEntry(const fs::path& installFolder);
std::string AutostartEntry(const fs::path& installFolder);
// One argument of an Exec line, quoted as the desktop entry format asks.
std::string ExecArgument(const std::string& argument);

enum class Outcome { Written, Unchanged, Removed, Absent, Failed };
struct Step {
  Outcome outcome;
  fs::path path;
  bool made = false;  // the whole file is Quorvane's: made by this step, or removed whole
};

// Writes a file whole (temporary file, then rename), making its folders;
// Unchanged when it already holds exactly that text.
Step WriteFile(const fs::path& path, const std::string& text);
Step CopyFile(const fs::path& from, const fs::path& to);
Step RemoveFile(const fs::path& path);

// The idle starter's autostart entry, for the user.
Step WriteAutostartEntry(const fs::path& installFolder);

// ~/.xscreensaver's programs list gains the show drawn on the root window,
// run by `command` (a path without blanks, which xscreensaver-settings'
// wrapping cannot break), at its end, so every other program keeps its
// index. An existing file is saved beside it first (once: the backup keeps
// the file as it was before Quorvane); a missing one is made from the
// system's list in `defaults` (made = true), Absent when there is none.
Step AddToXscreensaver(const fs::path& command, const fs::path& defaults);
// Takes our program out, in whatever wrapping; a file we made that holds
// nothing else of the user's goes whole. Absent when there was nothing of
// ours. (The backup is the installer's to remove.)
Step RemoveFromXscreensaver(const fs::path& command, const fs::path& defaults);

// Where our program stands in ~/.xscreensaver's list, counted from 1 as
// xscreensaver-command -select counts; nullopt when it is not there.
std::optional<int> XscreensaverProgramNumber(const fs::path& command);

// Our program in a list: the command, or the line earlier installations
// wrote (named "Quorvane", running quorvane.scr).
bool IsOurXscreensaverProgram(const std::string& name, const std::string& command, const fs::path& ours);
// The entry for the list: ["Name"] command -root.
std::string XscreensaverEntry(const fs::path& command);

}  // namespace qv::sys::desktop
