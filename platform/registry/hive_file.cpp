// Locked reads and atomic rewrites of hive files.
#include "platform/registry/hive_file.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>

#include "platform/profile/text_file.h"
#include "platform/system/layout_names.h"
#include "platform/system/log_categories.h"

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
    copy += qv::names::kDamagedSuffix;
    if (n > 1) copy += std::string(".").append(std::to_string(n));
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

// A hive file that is a symbolic link to a file that is no hive (a user's
// text file, say): that file is not ours to rewrite.
bool linksToForeignFile(const fs::path& file, const ParsedHive& parsed) {
  std::error_code ec;
  return !parsed.recognised && fs::is_symlink(fs::symlink_status(file, ec));
}

// The hives of this run that live in memory only, because their file links
// to something that is no hive. Once there, a hive stays there for the run.
class MemoryHives {
 public:
  // The kept hive of `file`, or null when it lives in its file.
  std::shared_ptr<const ParsedHive> find(const fs::path& file) {
    std::lock_guard lock(mutex_);
    const auto kept = hives_.find(file);
    return kept == hives_.end() ? nullptr : kept->second;
  }

  // Runs change on the kept hive of `file`, which starts empty; the first
  // time, says on the standard error why the file is left alone.
  void update(const fs::path& file, const std::function<bool(Hive&)>& change) {
    std::lock_guard lock(mutex_);
    auto& kept = hives_[file];
    if (!kept) {
      kept = std::make_shared<const ParsedHive>();
      sayWhy(file);
    }
    ParsedHive next = *kept;
    if (change(next.hive)) kept = std::make_shared<const ParsedHive>(std::move(next));
  }

 private:
  static void sayWhy(const fs::path& file) {
    std::error_code ec;
    const fs::path target = fs::read_symlink(file, ec);
    std::fprintf(stderr,
                 "%s: %s links to %s, which is not a registry hive; it is left as it is, and the "
                 "settings of this run are kept in memory only\n",
                 program_invocation_short_name, file.c_str(), ec ? "another file" : target.c_str());
  }

  std::mutex mutex_;
  std::map<fs::path, std::shared_ptr<const ParsedHive>> hives_;
};

MemoryHives& memoryHives() {
  static MemoryHives hives;
  return hives;
}

// A write to a hive that did not happen: logged under qv.platform, answers false.
bool failed(const fs::path& file, const char* why) {
  qCWarning(qv::lcPlatform, "registry hive %s not written: %s", file.c_str(), why);
  return false;
}

}  // namespace

std::shared_ptr<const ParsedHive> readHive(const fs::path& file, std::string_view rootName) {
  if (auto kept = memoryHives().find(file)) return kept;
  // Without the lock (a folder we cannot write) the read still sees a whole
  // file, since writers only ever rename complete files into place.
  const auto lock = HiveLock::take(file, false);
  auto parsed = parseCache().current(file, rootName);
  if (linksToForeignFile(file, *parsed)) return std::make_shared<const ParsedHive>();
  return parsed;
}

bool updateHive(const fs::path& file, std::string_view rootName,
                const std::function<bool(Hive&)>& change) {
  if (memoryHives().find(file)) {
    memoryHives().update(file, change);
    return true;
  }
  std::error_code ec;
  fs::create_directories(file.parent_path(), ec);
  const auto lock = HiveLock::take(file, true);
  if (!lock) return failed(file, "cannot lock it");
  const FileBytes content = readWholeFile(file, kMaxHiveBytes);
  if (content.status == ReadStatus::Failed || content.status == ReadStatus::TooLarge)
    return failed(file, "cannot read it");
  ParsedHive parsed = parseHive(content.bytes, rootName);
  if (linksToForeignFile(file, parsed)) {
    memoryHives().update(file, change);
    return true;
  }
  if (!change(parsed.hive)) return true;
  if (parsed.damaged && !keepDamagedOriginal(file, content.bytes)) return failed(file, "cannot keep its damaged original");
  return replaceFile(file, serializeHive(parsed.hive, rootName)) || failed(file, "cannot write it");
}

}  // namespace qv::reg
