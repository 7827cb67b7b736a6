// Named mutex over flock. Every holder keeps a shared lock on the name's file
// under QUORVANE_HOME/run/, which the kernel drops when the holder dies. A
// newcomer first tries an exclusive lock: if that succeeds nobody else holds
// the name. A second "guard" file serializes newcomers so that the exclusive
// test and the switch to a shared lock happen as one step; a holder that
// asks keeps the guard until it has acted on the answer.
//
// When the lock files cannot be made there (something else in their place)
// the name lives in a second folder, the same for every process of the user
// and machine folder: $XDG_RUNTIME_DIR, else /tmp, in a folder of our own.
#include "platform/system/named_mutex.h"

#include "platform/system/home.h"
#include "platform/system/layout_names.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <vector>

namespace qv::sys {
namespace fs = std::filesystem;

// The name as a plain file name: any character that could change the path
// is written as %XX, so distinct names stay distinct.
std::string NamedMutex::fileStem(const std::string& name) {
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

namespace {

// The second folder: named after the machine folder, so that two machine
// folders keep their names apart; only a real folder of ours is used.
fs::path fallbackFolder(bool create) {
  const char* runtime = std::getenv("XDG_RUNTIME_DIR");
  const fs::path base = runtime && *runtime ? fs::path(runtime) : fs::path("/tmp");
  char id[32];
  std::snprintf(id, sizeof id, "%zx", std::hash<std::string>{}(quorvaneHome().string()));
  const fs::path folder = base / ("quorvane-" + std::to_string(::getuid()) + "-" + id);
  if (create) ::mkdir(folder.c_str(), 0700);
  struct stat st {};
  if (::lstat(folder.c_str(), &st) != 0 || !S_ISDIR(st.st_mode) || st.st_uid != ::getuid()) return {};
  return folder;
}

// The folders a name may live in, in the order they are tried; made when
// `create` (a holder), only looked at otherwise.
std::vector<fs::path> lockFolders(bool create) {
  const fs::path main = quorvaneHome() / names::kRunFolder;
  std::error_code ec;
  if (create) fs::create_directories(main, ec);
  std::vector<fs::path> folders{main};
  if (fs::path second = fallbackFolder(create); !second.empty()) folders.push_back(second);
  return folders;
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

NamedMutex::NamedMutex(const std::string& name, Decision decision) {
  const std::string base = fileStem(name);
  for (const fs::path& folder : lockFolders(true)) {
    const int guard = openLockFile(folder / (base + names::kMutexGuardSuffix));
    const int fd = guard < 0 ? -1 : openLockFile(folder / (base + names::kMutexHoldSuffix));
    if (fd < 0) {
      if (guard >= 0) ::close(guard);
      continue;  // not usable here: the next folder
    }
    if (lock(guard, LOCK_EX)) {
      const bool alone = lock(fd, LOCK_EX | LOCK_NB);
      alreadyExisted_ = !alone && errno == EWOULDBLOCK;
      if ((alone || alreadyExisted_) && lock(fd, LOCK_SH)) fd_ = fd;
    }
    if (fd_ < 0) ::close(fd);
    if (fd_ >= 0 && decision == Decision::Held)
      guard_ = guard;
    else
      ::close(guard);  // closing drops the guard lock
    return;
  }
}

void NamedMutex::endDecision() {
  if (guard_ >= 0) ::close(guard_);
  guard_ = -1;
}

bool NamedMutex::isHeld(const std::string& name) {
  const std::string base = fileStem(name);
  for (const fs::path& folder : lockFolders(false)) {
    int fd;
    do {
      fd = ::open((folder / (base + names::kMutexHoldSuffix)).c_str(), O_RDWR | O_CLOEXEC);
    } while (fd < 0 && errno == EINTR);
    if (fd < 0) continue;  // nobody ever held it here
    bool held = false;
    // Under the guard a newcomer never sees our brief exclusive test.
    const int guard = openLockFile(folder / (base + names::kMutexGuardSuffix));
    if (guard >= 0 && lock(guard, LOCK_EX)) {
      if (lock(fd, LOCK_EX | LOCK_NB))
        lock(fd, LOCK_UN);
      else
        held = errno == EWOULDBLOCK;
    }
    if (guard >= 0) ::close(guard);
    ::close(fd);
    if (held) return true;
  }
  return false;
}

NamedMutex::~NamedMutex() {
  endDecision();
  if (fd_ >= 0) ::close(fd_);
}

}  // namespace qv::sys
