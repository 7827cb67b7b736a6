// Named mutex over flock. Every holder keeps a shared lock on the name's file
// under QUORVANE_HOME/run/, which the kernel drops when the holder dies. A
// newcomer first tries an exclusive lock: if that succeeds nobody else holds
// the name. A second "guard" file serializes newcomers so that the exclusive
// test and the switch to a shared lock happen as one step.
#include "platform/system/named_mutex.h"

#include "platform/system/home.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>

namespace qv::sys {
namespace fs = std::filesystem;
namespace {

// The name as a plain file name: any character that could change the path
// is written as %XX, so distinct names stay distinct.
std::string fileNameFor(const std::string& name) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string safe = "m_";
  for (const char c : name) {
    const bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') ||
                       (c >= '0' && c <= '9') || c == '_' || c == '-';
    if (plain) {
      safe += c;
    } else {
      const auto byte = static_cast<unsigned char>(c);
      safe += {'%', kHex[byte >> 4], kHex[byte & 15]};
    }
  }
  return safe;
}

int openLockFile(const fs::path& path) {
  int fd;
  do {
    fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
  } while (fd < 0 && errno == EINTR);
  return fd;
}

bool lock(int fd, int operation) {
  int result;
  do {
    result = ::flock(fd, operation);
  } while (result < 0 && errno == EINTR);
  return result == 0;
}

}  // namespace

NamedMutex::NamedMutex(const std::string& name) {
  const fs::path folder = quorvaneHome() / "run";
  std::error_code ec;
  fs::create_directories(folder, ec);
  const std::string base = fileNameFor(name);

  const int guard = openLockFile(folder / (base + ".guard"));
  if (guard < 0) return;
  if (lock(guard, LOCK_EX)) {
    fd_ = openLockFile(folder / (base + ".mutex"));
    if (fd_ >= 0) {
      const bool alone = lock(fd_, LOCK_EX | LOCK_NB);
      alreadyExisted_ = !alone && errno == EWOULDBLOCK;
      if ((!alone && !alreadyExisted_) || !lock(fd_, LOCK_SH)) {
        ::close(fd_);
        fd_ = -1;
      }
    }
  }
  ::close(guard);  // closing drops the guard lock
}

bool NamedMutex::isHeld(const std::string& name) {
  const fs::path folder = quorvaneHome() / "run";
  const std::string base = fileNameFor(name);
  int fd;
  do {
    fd = ::open((folder / (base + ".mutex")).c_str(), O_RDWR | O_CLOEXEC);
  } while (fd < 0 && errno == EINTR);
  if (fd < 0) return false;  // nobody ever held it
  bool held = false;
  // Under the guard a newcomer never sees our brief exclusive test.
  const int guard = openLockFile(folder / (base + ".guard"));
  if (guard >= 0 && lock(guard, LOCK_EX)) {
    if (lock(fd, LOCK_EX | LOCK_NB))
      lock(fd, LOCK_UN);
    else
      held = errno == EWOULDBLOCK;
  }
  if (guard >= 0) ::close(guard);
  ::close(fd);
  return held;
}

NamedMutex::~NamedMutex() {
  if (fd_ >= 0) ::close(fd_);
}

}  // namespace qv::sys
