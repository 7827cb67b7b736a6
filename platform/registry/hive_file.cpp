// Locked reads and atomic rewrites of hive files.
#include "platform/registry/hive_file.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>

#include "platform/profile/text_file.h"
#include "platform/system/layout_names.h"

namespace qv::reg {
namespace {

namespace fs = std::filesystem;
using qv::profile::FileBytes;
using qv::profile::FileStamp;
using qv::profile::readWholeFile;
using qv::profile::ReadStatus;
using qv::profile::replaceFile;

// An flock held on "<hive>.lock" until destruction.
class HiveLock {
 public:
  // Shared or exclusive; nullopt when the lock file cannot be opened or
  // created (for instance in a missing folder).
  static std::optional<HiveLock> take(const fs::path& hive, bool exclusive) {
    fs::path lockPath = hive;
    lockPath += qv::names::kLockSuffix;
    // Non-blocking, so a FIFO in the lock file's place cannot hang the open.
    constexpr int kFlags = O_NONBLOCK | O_NOCTTY | O_CLOEXEC;
    int fd = ::open(lockPath.c_str(), O_RDWR | O_CREAT | kFlags, 0666);
    // A reader may share a lock file it is not allowed to write.
    if (fd < 0 && !exclusive) fd = ::open(lockPath.c_str(), O_RDONLY | kFlags);
    if (fd < 0) return std::nullopt;
    while (::flock(fd, exclusive ? LOCK_EX : LOCK_SH) != 0) {
      if (errno != EINTR) {
        ::close(fd);
        return std::nullopt;
      }
    }
    return HiveLock(fd);
  }
  HiveLock(HiveLock&& other) noexcept : fd_(other.fd_) { other.fd_ = -1; }
  HiveLock(const HiveLock&) = delete;
  HiveLock& operator=(const HiveLock&) = delete;
  HiveLock& operator=(HiveLock&&) = delete;
  ~HiveLock() {
    if (fd_ >= 0) ::close(fd_);  // closing the descriptor releases the flock
  }

 private:
  explicit HiveLock(int fd) : fd_(fd) {}
  int fd_;
};

// Keeps the unreadable original under the first free "<name>.bad[.N]".
bool keepDamagedOriginal(const fs::path& file, std::string_view bytes) {
  for (int n = 1; n < 1000; ++n) {
    fs::path copy = file;
    copy += n == 1 ? std::string(qv::names::kDamagedSuffix) : qv::names::kDamagedSuffix + ("." + std::to_string(n));
    std::error_code ec;
    if (fs::exists(fs::symlink_status(copy, ec))) continue;
    return replaceFile(copy, bytes);
  }
  return false;
}

// The last parse of each hive file, with the version of the file it came from.
class ParseCache {
 public:
  // The hive in `file` now: the cached parse when the file is unchanged,
  // else the file read and parsed again; an empty hive when the file is
  // missing, unreadable or too large.
  std::shared_ptr<const ParsedHive> current(const fs::path& file, std::string_view rootName) {
    std::lock_guard lock(mutex_);
    const auto cached = entries_.find(file);
    const FileStamp* stamp = cached == entries_.end() ? nullptr : &cached->second.stamp;
    const FileBytes content = readWholeFile(file, kMaxHiveBytes, stamp);
    if (content.status == ReadStatus::Unchanged) return cached->second.parsed;
    if (content.status != ReadStatus::Ok) {
      if (cached != entries_.end()) entries_.erase(cached);
      return std::make_shared<const ParsedHive>();
    }
    Entry& entry = entries_[file];
    entry = {content.stamp, std::make_shared<const ParsedHive>(parseHive(content.bytes, rootName))};
    return entry.parsed;
  }

 private:
  struct Entry {
    FileStamp stamp;
    std::shared_ptr<const ParsedHive> parsed;
  };
  std::mutex mutex_;
  std::map<fs::path, Entry> entries_;
};

ParseCache& parseCache() {
  static ParseCache cache;
  return cache;
}

}  // namespace

std::shared_ptr<const ParsedHive> readHive(const fs::path& file, std::string_view rootName) {
  // Without the lock (a folder we cannot write) the read still sees a whole
  // file, since writers only ever rename complete files into place.
  const auto lock = HiveLock::take(file, false);
  return parseCache().current(file, rootName);
}

bool updateHive(const fs::path& file, std::string_view rootName,
                const std::function<bool(Hive&)>& change) {
  std::error_code ec;
  fs::create_directories(file.parent_path(), ec);
  const auto lock = HiveLock::take(file, true);
  if (!lock) return false;
  const FileBytes content = readWholeFile(file, kMaxHiveBytes);
  if (content.status == ReadStatus::Failed || content.status == ReadStatus::TooLarge) return false;
  ParsedHive parsed = parseHive(content.bytes, rootName);
  if (!change(parsed.hive)) return true;
  if (parsed.damaged && !keepDamagedOriginal(file, content.bytes)) return false;
  return replaceFile(file, serializeHive(parsed.hive, rootName));
}

}  // namespace qv::reg
