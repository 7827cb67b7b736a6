// applyDesktopWallpaper: picks how to reach the user's desktop, hands it a
// fresh copy of the picture under QUORVANE_HOME/desktop and, once the
// desktop took it, removes the copies shown before. A failed attempt keeps
// every copy, since the desktop may already show the new one.
#include "platform/system/desktop_wallpaper.h"

#include <QFile>
#include <QImageReader>
#include <QStringList>
#include <QtGlobal>
#include <chrono>
#include <exception>
#include <filesystem>
#include <optional>
#include <string_view>

#include "platform/system/environment_wallpaper.h"
#include "platform/system/files.h"
#include "platform/system/home.h"
#include "platform/system/layout_names.h"
#include "platform/system/root_window_wallpaper.h"

namespace qv::sys {
namespace fs = std::filesystem;
namespace {

constexpr std::string_view kCopyPrefix = names::kWallpaperCopyPrefix;
constexpr int kNameTries = 1000;

// Where the wallpaper goes: a desktop environment's settings, or the X root
// window when there is none (std::nullopt).
using Backend = std::optional<DesktopEnvironment>;

// The first entry of XDG_CURRENT_DESKTOP that names a known desktop.
Backend currentDesktopEnvironment() {
  for (const QString& entry : qEnvironmentVariable("XDG_CURRENT_DESKTOP").split(':', Qt::SkipEmptyParts))
    if (const auto desktop = desktopEnvironmentNamed(entry.trimmed())) return desktop;
  return std::nullopt;
}

// A picture file to copy, or why there is none.
struct Source {
  fs::path path;
  std::string error;
};

Source findPicture(const std::string& bitmapPath) {
  const std::optional<fs::path> found = resolveNoCase(bitmapPath);
  std::error_code error;
  if (!found || !fs::is_regular_file(*found, error)) return {{}, "picture not found: " + bitmapPath};
  if (!QImageReader(QFile::decodeName(found->c_str())).canRead()) return {{}, "not a picture: " + bitmapPath};
  return {*found, {}};
}

long long msecsSinceEpoch() {
  using namespace std::chrono;
  return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
}

// Copies the picture to a name not used in the folder yet: the time in
// milliseconds, counted on while a copy of that name exists.
Source freshCopy(const fs::path& picture) {
  std::error_code error;
  const fs::path folder = fs::absolute(quorvaneHome() / names::kWallpaperCopiesFolder, error);
  if (!error) fs::create_directories(folder, error);
  if (error) return {{}, "cannot make the folder " + folder.string() + ": " + error.message()};
  const long long first = msecsSinceEpoch();
  for (long long stamp = first; stamp < first + kNameTries; ++stamp) {
    const fs::path copy =
        folder / (std::string(kCopyPrefix) + std::to_string(stamp) + picture.extension().string());
    if (fs::copy_file(picture, copy, fs::copy_options::none, error)) return {copy, {}};
    if (error == std::errc::file_exists) continue;
    std::error_code ignored;
    fs::remove(copy, ignored);  // a partial copy
    return {{}, "cannot copy the picture to " + folder.string() + ": " + error.message()};
  }
  return {{}, "no free file name in " + folder.string()};
}

void removeOlderCopies(const fs::path& current) {
  std::error_code error;
  for (fs::directory_iterator it(current.parent_path(), error), end; !error && it != end;
       it.increment(error)) {
    const fs::path& path = it->path();
    if (path != current && path.filename().string().starts_with(kCopyPrefix)) {
      std::error_code ignored;
      fs::remove(path, ignored);
    }
  }
}

DesktopWallpaperResult showCopy(const Backend& backend, const std::string& bitmapPath,
                                WallpaperPlacement placement) {
  const Source picture = findPicture(bitmapPath);
  if (!picture.error.empty()) return {false, picture.error};
  const Source copy = freshCopy(picture.path);
  if (!copy.error.empty()) return {false, copy.error};
  DesktopWallpaperResult result = backend ? setEnvironmentWallpaper(*backend, copy.path, placement)
                                          : paintRootWindow(copy.path, placement);
  if (result.ok) removeOlderCopies(copy.path);
  return result;
}

DesktopWallpaperResult apply(const std::string& bitmapPath, WallpaperPlacement placement) {
  const QString choice = qEnvironmentVariable("QV_DESKTOP_WALLPAPER").trimmed().toLower();
  if (choice == "none") return {true, {}};
  if (choice == "x11root") return showCopy(std::nullopt, bitmapPath, placement);
  if (choice.isEmpty() || choice == "auto")
    return showCopy(currentDesktopEnvironment(), bitmapPath, placement);
  return {false, "QV_DESKTOP_WALLPAPER=" + choice.toStdString() + " is none of none, x11root, auto"};
}

}  // namespace

DesktopWallpaperResult applyDesktopWallpaper(const std::string& bitmapPath, WallpaperPlacement placement) {
  try {
    return apply(bitmapPath, placement);
  } catch (const std::exception& e) {  // out of memory, or a file system error thrown anyway
    return {false, std::string("desktop wallpaper: ") + e.what()};
  }
}

}  // namespace qv::sys
