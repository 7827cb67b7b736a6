// Desktop entries, icons and the xscreensaver line.
#include "platform/system/desktop_entries.h"

#include "platform/profile/text_file.h"
#include "platform/system/layout_names.h"
#include "platform/system/xscreensaver_programs.h"

#include <sys/stat.h>

#include <cstdlib>
#include <optional>
#include <system_error>
#include <utility>

namespace qv::sys::desktop {
namespace {

// Unset and empty variables both give an empty path, so callers treat an empty value as unset.
fs::path EnvPath(const char* name) {
  const char* value = std::getenv(name);
  return value && *value ? fs::path(value) : fs::path();
}

fs::path Home() {
  const fs::path home = EnvPath("HOME");
  // With HOME unset or empty, every file under the home folder falls back to /tmp.
  return home.empty() ? fs::path("/tmp") : home;
}

// The first entry of a colon-separated list of folders.
fs::path FirstOf(const char* name, const char* fallback) {
  const char* value = std::getenv(name);
  std::string list = value && *value ? value : fallback;
  // With no colon, find gives npos and substr keeps the whole string. For example,
  // "/usr/share:/opt/share" gives "/usr/share", and ":/opt/share" gives an empty first entry,
  // which falls back below.
  const std::string first = list.substr(0, list.find(':'));
  return first.empty() ? fs::path(fallback) : fs::path(first);
}

// A value of a desktop entry key: a backslash is written doubled.
std::string EntryValue(const std::string& text) {
  std::string out;
  for (const char c : text) {
    if (c == '\\') out += '\\';
    out += c;
  }
  return out;
}

// *ok is true only for ReadStatus::Ok. The bytes are returned whatever the status, so callers must
// check *ok before trusting them.
std::string ReadText(const fs::path& path, bool* ok) {
  profile::FileBytes file = profile::readWholeFile(path);
  *ok = file.status == profile::ReadStatus::Ok;
  return std::move(file.bytes);
}

// A reader sees the old or the new file, never half of one.
bool ReplaceWhole(const fs::path& path, const std::string& text, mode_t mode) {
  std::error_code ec;
  // A failure to make the folders is not reported here. It surfaces when replaceFile cannot create
  // its file and returns false.
  fs::create_directories(path.parent_path(), ec);
  return profile::replaceFile(path, text, mode);
}

// This mode is for every written entry and is also ModeOf's fallback when the file cannot be
// stat'ed.
constexpr mode_t kReadable = 0644;

// A command word for /bin/sh: as it is when it holds nothing the shell
// reads, else in single quotes.
std::string ShellWord(const std::string& text) {
  constexpr char kPlain[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789/._+-,:@%";
  // An empty string is never left bare; it becomes ''.
  if (!text.empty() && text.find_first_not_of(kPlain) == std::string::npos) return text;
  std::string out = "'";
  for (const char c : text) {
    // A single quote ends the quoted run, adds an escaped quote and reopens it, so it's becomes
    // 'it'\''s'.
    if (c == '\'')
      out += "'\\''";
    else
      out += c;
  }
  return out + "'";
}

constexpr char kProgramName[] = "Quorvane";

xscreensaver::IsOurs OursIn(const fs::path& command) {
  // The command is captured by value, so the predicate stays valid after the caller's path is
  // gone.
  return [command](const xscreensaver::Program& program) {
    return IsOurXscreensaverProgram(program.name, program.command, command);
  };
}

// The list a new ~/.xscreensaver starts from; nullopt without xscreensaver.
std::optional<std::string> DefaultPrograms(const fs::path& defaults) {
  bool ok = false;
  const std::string text = ReadText(defaults, &ok);
  // nullopt both when the defaults file cannot be read and when DefaultProgramsValue finds no list
  // in it.
  return ok ? xscreensaver::DefaultProgramsValue(text) : std::nullopt;
}

// The file as its owner keeps it, the backup as private.
mode_t ModeOf(const fs::path& file) {
  struct stat st {};
  // stat follows symlinks, so a linked file reports its target's mode. Masking with 07777 keeps
  // the permission and special bits but drops the file type.
  return ::stat(file.c_str(), &st) == 0 ? st.st_mode & 07777 : kReadable;
}

}  // namespace

Places UserPlaces() {
  fs::path data = EnvPath("XDG_DATA_HOME");
  fs::path config = EnvPath("XDG_CONFIG_HOME");
  // A variable that is set to an empty value counts as unset, as in EnvPath.
  if (data.empty()) data = Home() / ".local/share";
  if (config.empty()) config = Home() / ".config";
  return {data, config};
}

Places SystemPlaces() {
  return {FirstOf("XDG_DATA_DIRS", "/usr/local/share"), FirstOf("XDG_CONFIG_DIRS", "/etc/xdg")};
}

fs::path ManagerEntryPath(const Places& places) { return places.data / "applications/quorvane-manager.desktop"; }
fs::path LanguageEntryPath(const Places& places) { return places.data / "applications/quorvane-language.desktop"; }
fs::path ScreensaverEntryPath(const Places& places) {
  return places.data / "applications/screensavers/quorvane.desktop";
}
fs::path AutostartEntryPath(const Places& places) { return places.config / "autostart/quorvane-idle.desktop"; }
std::vector<fs::path> IconPaths(const Places& places) {
  return {places.data / "icons/hicolor/48x48/apps/quorvane.png",
          places.data / "icons/hicolor/256x256/apps/quorvane.png"};
}
fs::path XscreensaverFile() { return Home() / ".xscreensaver"; }
fs::path XscreensaverBackup() { return Home() / ".xscreensaver.quorvane-backup"; }
fs::path XscreensaverDefaultsFile() { return "/etc/X11/app-defaults/XScreenSaver"; }

std::string ExecArgument(const std::string& argument) {
  // Inside double quotes ", `, $ and \ take a backslash; % is doubled.
  std::string quoted = "\"";
  for (const char c : argument) {
    // Each pass adds at most one escape before the character itself. For example, /a$b%c becomes
    // "/a\$b%%c", and EntryValue then doubles the backslash to "/a\\$b%%c".
    if (c == '"' || c == '`' || c == '$' || c == '\\') quoted += '\\';
    if (c == '%') quoted += '%';
    quoted += c;
  }
  return EntryValue(quoted + "\"");
}

std::string ManagerEntry(const fs::path& installFolder) {
  return "[Desktop Entry]\n"
         "Type=Application\n"
         "Version=1.4\n"
         "Name=Quorvane Screen Saver\n"
         "GenericName=Screen Saver Settings\n"
         "Comment=Choose the pictures, music and transitions of the Quorvane screen saver\n"
         "Exec=" + ExecArgument((installFolder / names::kManagerProgram).string()) + "\n"
         "TryExec=" + EntryValue((installFolder / names::kManagerProgram).string()) + "\n"
         "Icon=quorvane\n"
         "Terminal=false\n"
         "Categories=Settings;DesktopSettings;\n"
         "Keywords=screensaver;slideshow;pictures;\n";
}

std::string LanguageEntry(const fs::path& installFolder) {
  return "[Desktop Entry]\n"
         "Type=Application\n"
         "Version=1.4\n"
         "Name=Quorvane Language\n"
         "Comment=Choose the language of the Quorvane screen saver's settings\n"
         "Exec=" + ExecArgument((installFolder / names::kLanguageProgram).string()) + " " +
         ExecArgument((installFolder / names::kLanguagesFile).string()) + "\n"
         "TryExec=" + EntryValue((installFolder / names::kLanguageProgram).string()) + "\n"
         "Icon=quorvane\n"
         "Terminal=false\n"
         "Categories=Settings;DesktopSettings;\n";
}

std::string ScreensaverEntry(const fs::path& installFolder) {
  return "[Desktop Entry]\n"
         "Type=Application\n"
         "Version=1.4\n"
         "Name=Quorvane\n"
         "Comment=A slide show of your pictures, with music and transitions\n"
         "Exec=" + ExecArgument((installFolder / names::kSaverProgram).string()) + " -root\n"
         "TryExec=" + EntryValue((installFolder / names::kSaverProgram).string()) + "\n"
         "Icon=quorvane\n"
         "Terminal=false\n"
         "StartupNotify=false\n"
         "Categories=Screensaver;\n"
         "OnlyShowIn=MATE;XFCE;\n";
}

std::string AutostartEntry(const fs::path& installFolder) {
  return "[Desktop Entry]\n"
         "Type=Application\n"
         "Version=1.4\n"
         "Name=Quorvane idle starter\n"
         "Comment=Starts the Quorvane screen saver when the computer is idle\n"
         "Exec=" + ExecArgument((installFolder / names::kIdleProgram).string()) + "\n"
         "TryExec=" + EntryValue((installFolder / names::kIdleProgram).string()) + "\n"
         "Icon=quorvane\n"
         "Terminal=false\n"
         "NoDisplay=true\n"
         "X-GNOME-Autostart-enabled=true\n";
}

Step WriteFile(const fs::path& path, const std::string& text) {
  bool exists = false;
  // exists is false both for a missing file and an unreadable one. In either case the file is
  // rewritten even if the returned bytes happen to equal text, so an empty text still creates a
  // missing file.
  if (ReadText(path, &exists) == text && exists) return {Outcome::Unchanged, path};
  return {ReplaceWhole(path, text, kReadable) ? Outcome::Written : Outcome::Failed, path};
}

Step CopyFile(const fs::path& from, const fs::path& to) {
  bool ok = false;
  const std::string bytes = ReadText(from, &ok);
  // On a read failure the Step names the source, not the target. The copy is written with 0644
  // whatever the source's mode.
  if (!ok) return {Outcome::Failed, from};
  return WriteFile(to, bytes);
}

Step RemoveFile(const fs::path& path) {
  std::error_code ec;
  // symlink_status does not follow links, so a dangling link counts as present and fs::remove
  // deletes the link itself.
  if (!fs::exists(fs::symlink_status(path, ec))) return {Outcome::Absent, path};
  return {fs::remove(path, ec) ? Outcome::Removed : Outcome::Failed, path};
}

Step WriteAutostartEntry(const fs::path& installFolder) {
  // This always uses the user's places, never SystemPlaces.
  return WriteFile(AutostartEntryPath(UserPlaces()), AutostartEntry(installFolder));
}

bool IsOurXscreensaverProgram(const std::string& name, const std::string& command, const fs::path& ours) {
  // The first word of the command is compared exactly; the name and command are checked otherwise
  // only for the older line below.
  if (xscreensaver::CommandWord(command) == ours.string()) return true;
  // Any command containing the saver program name matches, as long as the entry is named exactly
  // kProgramName.
  return name == kProgramName && command.find(names::kSaverProgram) != std::string::npos;
}

std::string XscreensaverEntry(const fs::path& command) {
  // For the command /opt/q/saver this gives "Quorvane"  /opt/q/saver -root, with two spaces after
  // the name.
  return std::string("\"").append(kProgramName).append("\"  ").append(ShellWord(command.string())).append(" -root");
}

Step AddToXscreensaver(const fs::path& command, const fs::path& defaults) {
  const fs::path file = XscreensaverFile();
  std::error_code ec;
  const bool exists = fs::exists(fs::symlink_status(file, ec));
  // A missing file needs no read, so ok starts true and text stays empty.
  bool ok = !exists;
  const std::string text = exists ? ReadText(file, &ok) : std::string();
  if (!ok) return {Outcome::Failed, file};
  const std::optional<std::string> programs = DefaultPrograms(defaults);
  // An existing file is edited as it stands. A missing one starts from the defaults' preferences,
  // or from empty text when there are no defaults.
  const std::string start = exists || !programs ? text : xscreensaver::PreferencesFromDefaults(*programs);
  const std::optional<std::string> changed =
      xscreensaver::WithProgram(start, XscreensaverEntry(command), OursIn(command), programs);
  // WithProgram returning nullopt is reported as Absent.
  if (!changed) return {Outcome::Absent, file};
  if (exists && *changed == text) return {Outcome::Unchanged, file};
  const mode_t mode = ModeOf(file);
  // The backup is written only when none exists yet, so a second install never overwrites the
  // first one's snapshot. It takes the original file's mode.
  if (exists && !fs::exists(XscreensaverBackup(), ec) && !ReplaceWhole(XscreensaverBackup(), text, mode))
    return {Outcome::Failed, XscreensaverBackup()};
  if (!ReplaceWhole(file, *changed, mode)) return {Outcome::Failed, file};
  // made is true only when this call created ~/.xscreensaver.
  return {Outcome::Written, file, !exists};
}

std::optional<int> XscreensaverProgramNumber(const fs::path& command) {
  bool ok = false;
  const std::string text = ReadText(XscreensaverFile(), &ok);
  const std::optional<xscreensaver::ProgramsList> list =
      ok ? xscreensaver::FindPrograms(text, "programs:") : std::nullopt;
  if (!list) return std::nullopt;
  const xscreensaver::IsOurs ours = OursIn(command);
  for (std::size_t i = 0; i < list->programs.size(); ++i)
    if (ours(list->programs[i])) return static_cast<int>(i) + 1;
  return std::nullopt;
}

Step RemoveFromXscreensaver(const fs::path& command, const fs::path& defaults) {
  const fs::path file = XscreensaverFile();
  bool ok = false;
  std::error_code ec;
  // Unlike AddToXscreensaver, this check follows symlinks, so a dangling link counts as Absent.
  if (!fs::exists(file, ec)) return {Outcome::Absent, file};
  const std::string text = ReadText(file, &ok);
  if (!ok) return {Outcome::Failed, file};
  const std::string without = xscreensaver::WithoutPrograms(text, OursIn(command));
  // An unchanged text means no entry of ours was found, so the file is left as it is.
  if (without == text) return {Outcome::Absent, file};
  const std::optional<std::string> programs = DefaultPrograms(defaults);
  // When the rest matches exactly what a fresh install would have made from the defaults, nothing
  // of the user's remains and the whole file goes. made is then set to true, while the outcome
  // comes from RemoveFile.
  if (programs && without == xscreensaver::PreferencesFromDefaults(*programs)) {
    const Step removal = RemoveFile(file);
    return {removal.outcome, file, true};
  }
  // The rewritten file keeps the mode it had.
  if (!ReplaceWhole(file, without, ModeOf(file))) return {Outcome::Failed, file};
  return {Outcome::Removed, file};
}

}  // namespace qv::sys::desktop
