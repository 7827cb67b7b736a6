// Desktop entries, icons and the xscreensaver line.
#include "platform/system/desktop_entries.h"

#include "platform/profile/text_file.h"
#include "platform/system/layout_names.h"

#include <sys/stat.h>

#include <cstdlib>
#include <sstream>
#include <system_error>
#include <utility>

namespace qv::sys::desktop {
namespace {

fs::path EnvPath(const char* name) {
  const char* value = std::getenv(name);
  return value && *value ? fs::path(value) : fs::path();
}

fs::path Home() {
  const fs::path home = EnvPath("HOME");
  return home.empty() ? fs::path("/tmp") : home;
}

// The first entry of a colon-separated list of folders.
fs::path FirstOf(const char* name, const char* fallback) {
  const char* value = std::getenv(name);
  std::string list = value && *value ? value : fallback;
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

std::string ReadText(const fs::path& path, bool* ok) {
  profile::FileBytes file = profile::readWholeFile(path);
  *ok = file.status == profile::ReadStatus::Ok;
  return std::move(file.bytes);
}

// A reader sees the old or the new file, never half of one.
bool ReplaceWhole(const fs::path& path, const std::string& text, mode_t mode) {
  std::error_code ec;
  fs::create_directories(path.parent_path(), ec);
  return profile::replaceFile(path, text, mode);
}

constexpr mode_t kReadable = 0644;

// The program line in ~/.xscreensaver: its pretty name, then a command line
// that xscreensaver hands to /bin/sh, so the path goes in single quotes.
std::string ShellQuoted(const std::string& text) {
  std::string out = "'";
  for (const char c : text) {
    if (c == '\'')
      out += "'\\''";
    else
      out += c;
  }
  return out + "'";
}

const char kProgramName[] = "\"Quorvane\"";

std::string OurProgramLine(const fs::path& installFolder) {
  return "  " + std::string(kProgramName) + "  " + ShellQuoted((installFolder / names::kSaverProgram).string()) +
         " -root \\n\\";
}

bool IsOurProgramLine(const std::string& line) {
  return line.find(kProgramName) != std::string::npos && line.find(names::kSaverProgram) != std::string::npos &&
         line.find("-root") != std::string::npos;
}

std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

std::string Joined(const std::vector<std::string>& lines, bool finalNewline) {
  std::string text;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    text += lines[i];
    if (i + 1 < lines.size() || finalNewline) text += '\n';
  }
  return text;
}

bool EndsWithBackslash(const std::string& line) {
  const std::size_t last = line.find_last_not_of(" \t");
  return last != std::string::npos && line[last] == '\\';
}

Step ChangeXscreensaver(const std::string& changed, const std::string& original) {
  const fs::path file = XscreensaverFile();
  if (changed == original) return {Outcome::Unchanged, file};
  // The backup is as private as the file it keeps.
  struct stat st {};
  const mode_t perms = ::stat(file.c_str(), &st) == 0 ? st.st_mode & 07777 : kReadable;
  if (!ReplaceWhole(XscreensaverBackup(), original, perms)) return {Outcome::Failed, XscreensaverBackup()};
  if (!ReplaceWhole(file, changed, perms)) return {Outcome::Failed, file};
  return {Outcome::Written, file};
}

}  // namespace

Places UserPlaces() {
  fs::path data = EnvPath("XDG_DATA_HOME");
  fs::path config = EnvPath("XDG_CONFIG_HOME");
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

std::string ExecArgument(const std::string& argument) {
  // Inside double quotes ", `, $ and \ take a backslash; % is doubled.
  std::string quoted = "\"";
  for (const char c : argument) {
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
  if (ReadText(path, &exists) == text && exists) return {Outcome::Unchanged, path};
  return {ReplaceWhole(path, text, kReadable) ? Outcome::Written : Outcome::Failed, path};
}

Step CopyFile(const fs::path& from, const fs::path& to) {
  bool ok = false;
  const std::string bytes = ReadText(from, &ok);
  if (!ok) return {Outcome::Failed, from};
  return WriteFile(to, bytes);
}

Step RemoveFile(const fs::path& path) {
  std::error_code ec;
  if (!fs::exists(fs::symlink_status(path, ec))) return {Outcome::Absent, path};
  return {fs::remove(path, ec) ? Outcome::Removed : Outcome::Failed, path};
}

Step WriteAutostartEntry(const fs::path& installFolder) {
  return WriteFile(AutostartEntryPath(UserPlaces()), AutostartEntry(installFolder));
}

bool HasOurProgram(const std::string& text) {
  for (const std::string& line : Lines(text))
    if (IsOurProgramLine(line)) return true;
  return false;
}

std::string WithOurProgram(const std::string& text, const fs::path& installFolder) {
  if (HasOurProgram(text)) return text;
  std::vector<std::string> lines = Lines(text);
  const bool finalNewline = text.empty() || text.back() == '\n';
  for (std::size_t i = 0; i < lines.size(); ++i) {
    if (lines[i].rfind("programs:", 0) != 0) continue;
    if (EndsWithBackslash(lines[i])) {
      // The list goes on below: ours becomes its first program.
      lines.insert(lines.begin() + static_cast<long>(i) + 1, OurProgramLine(installFolder));
    } else {
      // "programs: one-program" on one line: the list continues onto ours.
      const std::string rest = lines[i].substr(std::string("programs:").size());
      lines[i] = "programs:\t\\";
      lines.insert(lines.begin() + static_cast<long>(i) + 1, OurProgramLine(installFolder));
      lines.insert(lines.begin() + static_cast<long>(i) + 2, rest);
    }
    return Joined(lines, finalNewline);
  }
  // No programs list yet: one holding only ours.
  std::string added = text;
  if (!added.empty() && added.back() != '\n') added += '\n';
  std::string ours = OurProgramLine(installFolder);
  ours.resize(ours.size() - 1);  // the list ends with it: no continuation
  return added + "programs:\t\\\n" + ours + "\n";
}

std::string WithoutOurProgram(const std::string& text) {
  std::vector<std::string> lines = Lines(text);
  std::vector<std::string> kept;
  bool removed = false;
  for (const std::string& line : lines) {
    if (IsOurProgramLine(line)) {
      removed = true;
      continue;
    }
    kept.push_back(line);
  }
  if (!removed) return text;
  return Joined(kept, text.empty() || text.back() == '\n');
}

Step AddToXscreensaver(const fs::path& installFolder) {
  const fs::path file = XscreensaverFile();
  bool ok = false;
  if (!fs::exists(file)) return {Outcome::Absent, file};
  const std::string text = ReadText(file, &ok);
  if (!ok) return {Outcome::Failed, file};
  return ChangeXscreensaver(WithOurProgram(text, installFolder), text);
}

Step RemoveFromXscreensaver() {
  const fs::path file = XscreensaverFile();
  bool ok = false;
  if (!fs::exists(file)) return {Outcome::Absent, file};
  const std::string text = ReadText(file, &ok);
  if (!ok) return {Outcome::Failed, file};
  if (!HasOurProgram(text)) return {Outcome::Absent, file};
  const Step step = ChangeXscreensaver(WithoutOurProgram(text), text);
  return {step.outcome == Outcome::Written ? Outcome::Removed : step.outcome, step.path};
}

}  // namespace qv::sys::desktop
