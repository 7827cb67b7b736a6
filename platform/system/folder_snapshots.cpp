// One listing per folder, then lookups by case-folded name.
#include "platform/system/folder_snapshots.h"

#include <dirent.h>
#include <sys/stat.h>

#include <cerrno>

#include "platform/system/files.h"
#include "platform/system/path_text.h"

namespace qv::sys {
namespace fs = std::filesystem;
namespace {

QString folded(std::string_view name) { return pathText(name).toCaseFolded(); }

quint8 bitOf(FolderSnapshots::Kind kind) { return kind == FolderSnapshots::Kind::File ? 1 : 2; }

}  // namespace

const FolderSnapshots::Folder& FolderSnapshots::folder(const QString& path) {
  const auto known = folders_.constFind(path);
  if (known != folders_.cend()) return *known;
  Folder listing;
  if (const std::optional<fs::path> resolved = resolveNoCase(pathBytes(path))) listing = listed(*resolved);
  return *folders_.insert(path, std::move(listing));
}

// readdir itself: a folder of ten thousand pictures is listed without a path
// object or a stat per entry (the entry's type comes with its name).
FolderSnapshots::Folder FolderSnapshots::listed(const fs::path& folder) {
  Folder listing;
  DIR* dir = ::opendir(folder.c_str());
  if (!dir) return listing;
  const int fd = ::dirfd(dir);
  errno = 0;
  while (const dirent* entry = ::readdir(dir)) {
    const std::string_view name(entry->d_name);
    if (name == "." || name == "..") continue;
    bool isFile = entry->d_type != DT_DIR;
    if (entry->d_type == DT_UNKNOWN || entry->d_type == DT_LNK) {
      struct stat st {};
      isFile = ::fstatat(fd, entry->d_name, &st, 0) == 0 && !S_ISDIR(st.st_mode);
    }
    listing.kinds[folded(name)] |= bitOf(isFile ? Kind::File : Kind::Folder);
    errno = 0;
  }
  // A listing cut short by an error cannot prove that a file is gone.
  listing.readable = errno == 0;
  ::closedir(dir);
  return listing;
}

FolderSnapshots::Presence FolderSnapshots::presence(const QString& path, Kind kind) {
  const qsizetype slash = path.lastIndexOf(QLatin1Char('/'));
  if (!path.startsWith(QLatin1Char('/')) || slash == path.size() - 1) return Presence::Unknown;
  const Folder& listing = folder(path.left(slash + 1));
  if (!listing.readable) return Presence::Unknown;
  const auto entry = listing.kinds.constFind(path.mid(slash + 1).toCaseFolded());
  return entry != listing.kinds.cend() && (*entry & bitOf(kind)) ? Presence::Present : Presence::Missing;
}

}  // namespace qv::sys
