// One listing per folder, then lookups by case-folded name.
#include "platform/system/folder_snapshots.h"

#include "platform/system/files.h"
#include "platform/system/path_text.h"

namespace qv::sys {
namespace fs = std::filesystem;
namespace {

QString folded(const std::string& name) { return pathText(name).toCaseFolded(); }

}  // namespace

const FolderSnapshots::Folder& FolderSnapshots::folder(const QString& path) {
  const auto known = folders_.constFind(path);
  if (known != folders_.cend()) return *known;
  Folder listing;
  if (const std::optional<fs::path> resolved = resolveNoCase(pathBytes(path))) {
    std::error_code ec;
    fs::directory_iterator it(*resolved, ec);
    listing.readable = !ec;
    for (fs::directory_iterator end; !ec && it != end; it.increment(ec)) {
      std::error_code typeError;
      const bool isFile = !it->is_directory(typeError) && !typeError;
      bool& entry = listing.files[folded(it->path().filename().string())];
      entry = entry || isFile;
    }
    // A listing cut short by an error cannot prove that a file is gone.
    if (ec) listing.readable = false;
  }
  return *folders_.insert(path, std::move(listing));
}

FolderSnapshots::Presence FolderSnapshots::presence(const QString& file) {
  const qsizetype slash = file.lastIndexOf(QLatin1Char('/'));
  if (!file.startsWith(QLatin1Char('/')) || slash == file.size() - 1) return Presence::Unknown;
  const Folder& listing = folder(file.left(slash + 1));
  if (!listing.readable) return Presence::Unknown;
  const auto entry = listing.files.constFind(file.mid(slash + 1).toCaseFolded());
  return entry != listing.files.cend() && *entry ? Presence::Present : Presence::Missing;
}

}  // namespace qv::sys
