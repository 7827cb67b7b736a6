// One listing per folder, then lookups by case-folded name.
#include "platform/system/folder_snapshots.h"

#include "platform/system/files.h"

namespace qv::sys {
namespace fs = std::filesystem;
namespace {

QString folded(const std::string& name) { return QString::fromStdString(name).toCaseFolded(); }

}  // namespace

const FolderSnapshots::Folder& FolderSnapshots::folder(const fs::path& path) {
  const auto known = folders_.find(path.string());
  if (known != folders_.end()) return known->second;
  Folder listing;
  if (const std::optional<fs::path> resolved = resolveNoCase(path)) {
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
  return folders_.emplace(path.string(), std::move(listing)).first->second;
}

FolderSnapshots::Presence FolderSnapshots::presence(const fs::path& file) {
  const fs::path parent = file.parent_path();
  const std::string name = file.filename().string();
  if (!file.is_absolute() || name.empty()) return Presence::Unknown;
  const Folder& listing = folder(parent);
  if (!listing.readable) return Presence::Unknown;
  const auto entry = listing.files.constFind(folded(name));
  return entry != listing.files.cend() && *entry ? Presence::Present : Presence::Missing;
}

}  // namespace qv::sys
