// The folder walk: openat/readdir relative to each folder's descriptor, so a
// deep tree costs no path lookups, and one short read per file.
#include "platform/system/picture_walk.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "platform/system/path_text.h"
#include "platform/system/picture_signature.h"

namespace qv::sys {
namespace {

// O_DIRECTORY makes the open fail unless the name is a folder at that moment, and O_CLOEXEC keeps
// the descriptor out of programs started while the walk runs.
constexpr int kOpenFolder = O_RDONLY | O_DIRECTORY | O_CLOEXEC;

// Holds one walk's shared state: the callback, the stop flag and the folders already entered. That
// set spans the whole tree, so a link back to any walked folder is skipped.
class Walk {
 public:
  Walk(const std::function<bool(const QString&)>& take, const std::atomic<bool>* stop) : take_(take), stop_(stop) {}

  // Walks the folder open at fd (and closes it); path ends with "/".
  bool folder(int fd, const std::string& path, int depth) {
    // fdopendir takes over fd, so the closedir below closes it. On failure fd is still ours, so it
    // is closed here and the folder counts as empty.
    DIR* dir = ::fdopendir(fd);
    if (!dir) {
      ::close(fd);
      return true;
    }
    // All names are read and sorted before any is visited, so the order is byte order of the
    // names, not the file system's. The dot test also drops "." and "..".
    std::vector<std::pair<std::string, unsigned char>> entries;
    while (const dirent* entry = ::readdir(dir))
      if (entry->d_name[0] != '.') entries.emplace_back(entry->d_name, entry->d_type);
    std::sort(entries.begin(), entries.end());
    bool going = true;
    // going turns false once stop is set or an entry answers false, and that false travels up
    // through every enclosing folder call.
    for (auto it = entries.begin(); going && it != entries.end(); ++it)
      going = !(stop_ && *stop_) && entryOf(::dirfd(dir), path, it->first, it->second, depth);
    ::closedir(dir);
    return going;
  }

  // Takes the folder at fd as walked; false when it was walked already.
  bool firstVisit(int fd) {
    struct stat st {};
    return ::fstat(fd, &st) == 0 && seen_.insert({st.st_dev, st.st_ino}).second;
  }

 private:
  bool entryOf(int parent, const std::string& path, const std::string& name, unsigned char type, int depth) {
    // d_type is used as given for folders and regular files. For links, and where the file system
    // reports it as unknown, fstatat without AT_SYMLINK_NOFOLLOW looks at the target, and a
    // dangling link is skipped. FIFOs, sockets and devices are neither, so they are passed over.
    bool isFolder = type == DT_DIR, isFile = type == DT_REG;
    if (type == DT_LNK || type == DT_UNKNOWN) {
      struct stat st {};
      if (::fstatat(parent, name.c_str(), &st, 0) != 0) return true;
      isFolder = S_ISDIR(st.st_mode);
      isFile = S_ISREG(st.st_mode);
    }
    if (isFile) return file(parent, path + name, name);
    // The root's entries are at depth 0, so folders down to kWalkDepthLimit levels below the root
    // are walked, and the subfolders of the deepest ones are skipped.
    if (!isFolder || depth >= kWalkDepthLimit) return true;
    const int fd = ::openat(parent, name.c_str(), kOpenFolder);
    if (fd < 0) return true;
    if (!firstVisit(fd)) {
      ::close(fd);
      return true;
    }
    return folder(fd, path + name + '/', depth + 1);
  }

  bool file(int parent, const std::string& path, const std::string& name) {
    // O_NONBLOCK keeps a name that is no longer a regular file, such as a FIFO, from stalling the
    // open. O_NOCTTY keeps a terminal from becoming the controlling one.
    const int fd = ::openat(parent, name.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
    if (fd < 0) return true;
    std::array<uint8_t, kSignatureBytes> head{};
    const ssize_t got = ::read(fd, head.data(), head.size());
    ::close(fd);
    // There is one read of at most kSignatureBytes. An empty file or a failed read is skipped, and
    // a short read passes only the bytes it got.
    if (got <= 0 || PictureFormatOf({head.data(), size_t(got)}, name) == PictureFormat::None) return true;
    return take_(pathText(path));
  }

  const std::function<bool(const QString&)>& take_;
  const std::atomic<bool>* stop_;
  std::set<std::pair<dev_t, ino_t>> seen_;
};

}  // namespace

bool WalkPictures(const QString& folder, const std::function<bool(const QString&)>& take,
                  const std::atomic<bool>* stop) {
  std::string root = pathBytes(folder);
  if (root.empty()) return true;
  const int fd = ::open(root.c_str(), kOpenFolder);
  if (fd < 0) return true;
  if (root.back() != '/') root += '/';
  Walk walk(take, stop);
  // Recording the root first means a link inside the tree that leads back to it is not walked a
  // second time.
  walk.firstVisit(fd);
  return walk.folder(fd, root, 0);
}

}  // namespace qv::sys
