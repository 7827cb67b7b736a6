// The home, the desktop's named folders and the user's volumes.
#include "platform/system/user_folders.h"

#include <QDir>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <optional>
#include <sstream>
#include <string>

#include "platform/system/files.h"
#include "platform/system/home.h"
#include "platform/system/path_text.h"

namespace qv::sys {
namespace {

// An unset or empty XDG_CONFIG_HOME falls back to .config under the user's home.
std::string configHome() {
  const char* config = std::getenv("XDG_CONFIG_HOME");
  return config && *config ? std::string(config) : userHome().native() + "/.config";
}

// The value of a line `XDG_NAME_DIR="..."` as the shell gives it: the
// escapes \" \\ \$ \` undone, a leading $HOME (or ${HOME}) replaced by the
// home. Nothing when the line assigns another name or is no assignment.
std::optional<std::string> assignedFolder(std::string_view line, std::string_view name) {
  // Blanks before the name are skipped. The name must be followed directly by =" so a longer name
  // such as XDG_PICTURES_DIRS fails at the '=' test.
  const size_t start = line.find_first_not_of(" \t");
  if (start == std::string_view::npos || line.substr(start, name.size()) != name) return std::nullopt;
  std::string_view rest = line.substr(start + name.size());
  if (rest.size() < 3 || rest[0] != '=' || rest[1] != '"') return std::nullopt;
  // The last quote on the line closes the value, so anything after it is ignored. When the only
  // quote is the opening one at index 1, there is no value. A line of just =" and its closing
  // quote yields an empty value.
  const size_t close = rest.rfind('"');
  if (close < 2) return std::nullopt;
  std::string_view quoted = rest.substr(2, close - 2);
  std::string value;
  // For example, "$HOME/Pictures" matches $HOME followed by '/', so value starts as the home and
  // quoted becomes "/Pictures". "$HOMEX" matches neither form and stays literal.
  for (const std::string_view home : {std::string_view("$HOME"), std::string_view("${HOME}")}) {
    if (quoted.substr(0, home.size()) == home && (quoted.size() == home.size() || quoted[home.size()] == '/')) {
      value = userHome().native();
      quoted.remove_prefix(home.size());
      break;
    }
  }
  // A backslash takes the next character as it is. A backslash at the very end is kept.
  for (size_t i = 0; i < quoted.size(); ++i) {
    if (quoted[i] == '\\' && i + 1 < quoted.size()) ++i;
    value += quoted[i];
  }
  return value;
}

std::string variableFor(UserFolder which) {
  return which == UserFolder::Pictures ? "XDG_PICTURES_DIR" : "XDG_MUSIC_DIR";
}

// A mounts table's field with its octal escapes (\040 for a blank) undone.
std::string unescapedField(const std::string& field) {
  // Three octal digits are required: \040 becomes 4*8 = 32, a blank, while a backslash without
  // three digits after it is kept as is.
  const auto octal = [&](size_t at) { return at < field.size() && field[at] >= '0' && field[at] <= '7'; };
  std::string out;
  for (size_t i = 0; i < field.size(); ++i) {
    if (field[i] == '\\' && octal(i + 1) && octal(i + 2) && octal(i + 3)) {
      out += char((field[i + 1] - '0') * 64 + (field[i + 2] - '0') * 8 + (field[i + 3] - '0'));
      i += 3;
    } else {
      out += field[i];
    }
  }
  return out;
}

bool isUserMount(std::string_view point) {
  // A mount point must lie strictly below the folder: "/media/usb" counts, while "/media",
  // "/media/" and "/mediax" do not. /mnt itself counts on its own.
  const auto below = [&](std::string_view folder) {
    return point.size() > folder.size() + 1 && point.substr(0, folder.size() + 1) == std::string(folder) + "/";
  };
  return below("/media") || below("/run/media") || below("/mnt") || point == "/mnt";
}

}  // namespace

QString homeFolder() { return pathText(userHome().native()); }

QString userFolder(UserFolder which) {
  const QString home = homeFolder();
  std::ifstream dirs(configHome() + "/user-dirs.dirs");
  std::optional<std::string> named;
  for (std::string line; std::getline(dirs, line);)
    if (auto value = assignedFolder(line, variableFor(which))) named = value;  // the last one holds
  // An empty or relative value falls back to the home. So does a folder equal to the home after
  // cleaning (so "/home/u/" matches "/home/u") or one that does not exist.
  if (!named || named->empty() || named->front() != '/') return home;
  const QString folder = QDir::cleanPath(pathText(*named));
  if (folder == QDir::cleanPath(home) || !folderExists(folder)) return home;
  return folder;
}

QStringList userVolumesIn(std::string_view mounts) {
  QStringList volumes;
  std::istringstream table{std::string(mounts)};
  for (std::string line; std::getline(table, line);) {
    std::istringstream fields(line);
    std::string device, point;
    // Lines with fewer than two fields are skipped. The second field is the mount point, unescaped
    // before the test, so "/media/My\040Disk" is tested as "/media/My Disk".
    if (!(fields >> device >> point)) continue;
    point = unescapedField(point);
    const QString volume = pathText(point);
    if (isUserMount(point) && !volumes.contains(volume)) volumes << volume;
  }
  return volumes;
}

QStringList mountedUserVolumes() {
  // An unreadable table yields empty text and so no volumes.
  std::ifstream table("/proc/self/mounts");
  const std::string text{std::istreambuf_iterator<char>(table), std::istreambuf_iterator<char>()};
  return userVolumesIn(text);
}

}  // namespace qv::sys
