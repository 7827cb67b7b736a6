// POSIX implementation of whole-file reads and temp-file-and-rename writes.
#include "platform/profile/text_file.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <charconv>
#include <optional>

#include "platform/system/layout_names.h"

namespace qv::profile {
namespace {

namespace fs = std::filesystem;

// Closes the descriptor it holds when it goes out of scope.
class Fd {
 public:
  // Takes ownership of fd; a negative value holds nothing.
  explicit Fd(int fd) : fd_(fd) {}
  Fd(const Fd&) = delete;
  Fd& operator=(const Fd&) = delete;
  ~Fd() {
    if (fd_ >= 0) ::close(fd_);
  }
  int get() const { return fd_; }
  bool valid() const { return fd_ >= 0; }
  // fd_ is cleared first so the destructor never closes it again; the result of close is returned
  // because replaceFile checks it, as a write error can first show up there.
  bool close() {
    const int fd = fd_;
    fd_ = -1;
    return ::close(fd) == 0;
  }

 private:
  int fd_;
};

// Opens for reading without waiting for a writer (a FIFO) or a device.
Fd openForReading(const fs::path& file) {
  // O_NONBLOCK keeps open from waiting on a FIFO; callers still refuse anything that is not a
  // regular file.
  return Fd(::open(file.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
}

FileStamp stampOf(const struct stat& st) {
  // Device, inode, modification time in nanoseconds and size together tell whether the file was
  // replaced or rewritten.
  return {st.st_dev, st.st_ino, int64_t(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec,
          int64_t(st.st_size)};
}

bool writeAll(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t n = ::write(fd, bytes.data(), bytes.size());
    // Interrupted writes are retried; a zero-byte write counts as failure so the loop cannot spin.
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    bytes.remove_prefix(static_cast<size_t>(n));
  }
  return true;
}

// The file a write should replace: the file a chain of symbolic links ends
// at, whether or not it exists yet; else file itself.
fs::path replaceTarget(const fs::path& file) {
  constexpr int kMaxLinks = 40;  // as the kernel's own limit
  fs::path target = file;
  std::error_code ec;
  // Following stops after kMaxLinks, so a cycle of links ends instead of looping.
  for (int links = 0; links < kMaxLinks && fs::is_symlink(fs::symlink_status(target, ec)); ++links) {
    const fs::path next = fs::read_symlink(target, ec);
    if (ec) return file;
    // A relative link is resolved from the folder that holds the link.
    target = next.is_absolute() ? next : target.parent_path() / next;
  }
  return target;
}

// A fresh temporary file beside target, created exclusively.
std::optional<fs::path> createTemp(const fs::path& target, int& fdOut) {
  // Shared by all threads; the process id plus this counter give names that differ between and
  // within processes.
  static std::atomic<unsigned> counter{0};
  for (int attempt = 0; attempt < 100; ++attempt) {
    fs::path temp = target;
    temp += names::kTemporaryMark + std::to_string(::getpid()) + "-" + std::to_string(counter++);
    // O_EXCL fails on an existing name, so another writer's temporary is never reused; 0666 is
    // reduced by the umask.
    const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd >= 0) {
      fdOut = fd;
      return temp;
    }
    // Only a name clash is worth another try; any other error gives up at once.
    if (errno != EEXIST) return std::nullopt;
  }
  return std::nullopt;
}

void syncFolder(const fs::path& folder) {
  // An empty parent means the current folder; syncing the folder makes the rename itself durable.
  Fd dir(::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (dir.valid()) ::fsync(dir.get());
}

// The writer's process id in a temporary's name: "<prefix>[-]<pid>" followed
// by nothing or "-..."; nullopt for any other name.
std::optional<pid_t> writerOf(std::string_view name, std::string_view prefix) {
  if (name.substr(0, prefix.size()) != prefix) return std::nullopt;
  name.remove_prefix(prefix.size());
  // Both "<prefix>1234" and "<prefix>-1234-7" give 1234.
  if (!name.empty() && name.front() == '-') name.remove_prefix(1);
  pid_t pid = 0;
  const auto [end, error] = std::from_chars(name.data(), name.data() + name.size(), pid);
  // Rejects a missing number, overflow, a pid of 0 or below, and anything after the number other
  // than '-'.
  if (error != std::errc() || pid <= 0 || (end != name.data() + name.size() && *end != '-')) {
    return std::nullopt;
  }
  return pid;
}

// Signal 0 only checks; EPERM means the process exists under another user.
bool processRuns(pid_t pid) { return ::kill(pid, 0) == 0 || errno == EPERM; }

}  // namespace

FileBytes readWholeFile(const fs::path& file, size_t maxBytes, const FileStamp* unchanged) {
  Fd fd = openForReading(file);
  // errno is read right after open: only a missing file is Missing, any other error such as a
  // denied permission is Failed.
  if (!fd.valid()) return {errno == ENOENT ? ReadStatus::Missing : ReadStatus::Failed, {}, {}};
  struct stat st {};
  if (::fstat(fd.get(), &st) != 0 || !S_ISREG(st.st_mode)) return {ReadStatus::Failed, {}, {}};
  FileBytes result{ReadStatus::Ok, {}, stampOf(st)};
  // A matching stamp skips reading the content.
  if (unchanged && *unchanged == result.stamp) return {ReadStatus::Unchanged, {}, result.stamp};
  if (uint64_t(st.st_size) > maxBytes) return {ReadStatus::TooLarge, {}, result.stamp};
  result.bytes.reserve(size_t(st.st_size));
  char buffer[65536];
  for (;;) {
    const ssize_t n = ::read(fd.get(), buffer, sizeof buffer);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return {ReadStatus::Failed, {}, {}};
    // End of file: the stamp is the one taken before reading.
    if (n == 0) return result;
    // The file may grow while it is read.
    if (result.bytes.size() + size_t(n) > maxBytes) return {ReadStatus::TooLarge, {}, result.stamp};
    result.bytes.append(buffer, static_cast<size_t>(n));
  }
}

// The caller owns the returned descriptor; -1 when the file cannot be opened or is not a regular
// file.
int openRegularFile(const fs::path& file) {
  const int fd = ::open(file.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  struct stat st {};
  if (fd >= 0 && ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode)) return fd;
  if (fd >= 0) ::close(fd);
  return -1;
}

bool isRegularFile(const fs::path& file) { return Fd(openRegularFile(file)).valid(); }

bool replaceFile(const fs::path& file, std::string_view bytes, std::optional<mode_t> mode) {
  // Through a symbolic link the link's target is replaced, so the link itself stays.
  const fs::path target = replaceTarget(file);
  // Temporaries left by writers that no longer run are removed first.
  removeStaleTemporaries(target);
  int rawFd = -1;
  const std::optional<fs::path> temp = createTemp(target, rawFd);
  if (!temp) return false;
  Fd fd(rawFd);
  struct stat old {};
  bool ok = true;
  // An explicit mode wins; otherwise the old file's permission bits are copied, and a new file
  // keeps the temporary's own.
  if (mode) {
    ok = ::fchmod(fd.get(), *mode & 07777) == 0;
  } else if (::stat(target.c_str(), &old) == 0) {
    ok = ::fchmod(fd.get(), old.st_mode & 07777) == 0;
  }
  // The data is synced before the rename so the name never points at content that is not yet on
  // disk.
  ok = ok && writeAll(fd.get(), bytes) && ::fsync(fd.get()) == 0;
  // close runs even after an earlier failure, and its own failure counts too.
  ok = fd.close() && ok;
  // rename replaces target in one step within its folder, so readers see the old file or the new
  // one.
  ok = ok && ::rename(temp->c_str(), target.c_str()) == 0;
  // On any failure the temporary is removed and target stays as it was.
  if (!ok) {
    ::unlink(temp->c_str());
    return false;
  }
  syncFolder(target.parent_path());
  return true;
}

Temporary temporaryOf(std::string_view fileName, std::string_view targetName) {
  const std::string prefix = std::string(targetName) + names::kTemporaryMark;
  const std::optional<pid_t> writer = writerOf(fileName, prefix);
  if (!writer) return Temporary::None;
  return processRuns(*writer) ? Temporary::Live : Temporary::Stale;
}

void removeStaleTemporaries(const fs::path& target) {
  const std::string targetName = target.filename().string();
  // A bare file name lives in the current folder.
  const fs::path folder = target.parent_path().empty() ? fs::path(".") : target.parent_path();
  std::error_code ec;
  // An error reading the folder ends the sweep quietly; failed unlinks are ignored.
  for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
    if (temporaryOf(it->path().filename().string(), targetName) == Temporary::Stale) ::unlink(it->path().c_str());
  }
}

}  // namespace qv::profile
