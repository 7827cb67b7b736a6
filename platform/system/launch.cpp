// Program start through posix_spawn with an argument vector. A detached
// thread waits for each child so that none is left as a zombie; it waits for
// that one pid only, so other code's children are left alone. A watched
// child is waited for on the event loop instead, through its pidfd.
#include "platform/system/launch.h"

#include "platform/system/files.h"
#include "platform/system/log_categories.h"

#include <QObject>
#include <QSocketNotifier>

#include <spawn.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <optional>
#include <string_view>
#include <thread>

extern char** environ;

namespace qv::sys {
namespace fs = std::filesystem;
namespace {

constexpr std::string_view kStateVariable = "QV_WINDOW_STATE=";

bool isExecutableFile(const fs::path& p) {
  std::error_code ec;
  return fs::is_regular_file(p, ec) && access(p.c_str(), X_OK) == 0;
}

std::optional<fs::path> searchPath(const std::string& name) {
  const char* pathVariable = std::getenv("PATH");
  std::string_view rest = pathVariable ? pathVariable : "/usr/local/bin:/usr/bin:/bin";
  while (true) {
    const std::size_t colon = rest.find(':');
    const std::string_view folder = rest.substr(0, colon);
    const fs::path candidate = fs::path(folder.empty() ? "." : std::string(folder)) / name;
    if (isExecutableFile(candidate)) return candidate;
    if (colon == std::string_view::npos) return std::nullopt;
    rest.remove_prefix(colon + 1);
  }
}

std::optional<fs::path> resolveProgram(const std::string& program) {
  if (program.empty()) return std::nullopt;
  if (program.find('/') == std::string::npos) return searchPath(program);
  const std::optional<fs::path> resolved = resolveNoCase(program);
  if (resolved && isExecutableFile(*resolved)) return resolved;
  return std::nullopt;
}

std::string stateEntry(WindowState state) {
  switch (state) {
    case WindowState::Minimized: return std::string(kStateVariable) + "minimized";
    case WindowState::Hidden: return std::string(kStateVariable) + "hidden";
    case WindowState::Normal: break;
  }
  return std::string(kStateVariable) + "normal";
}

// This process's environment with QV_WINDOW_STATE set to the hint.
std::vector<std::string> childEnvironment(WindowState state) {
  std::vector<std::string> env;
  for (char** entry = environ; entry && *entry; ++entry) {
    if (std::string_view(*entry).starts_with(kStateVariable)) continue;
    env.emplace_back(*entry);
  }
  env.push_back(stateEntry(state));
  return env;
}

std::vector<char*> pointers(std::vector<std::string>& texts) {
  std::vector<char*> result;
  result.reserve(texts.size() + 1);
  for (std::string& text : texts) result.push_back(text.data());
  result.push_back(nullptr);
  return result;
}

void reapLater(pid_t child) {
  std::thread([child] {
    int status = 0;
    while (waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
  }).detach();
}

// A local path (not an address with a scheme) is case-resolved, and kept
// from reading as an option of xdg-open.
std::string openTarget(const std::string& pathOrUrl) {
  if (pathOrUrl.find("://") != std::string::npos || pathOrUrl.starts_with("mailto:"))
    return pathOrUrl;
  std::string target = pathOrUrl;
  if (const auto resolved = resolveNoCase(pathOrUrl)) target = resolved->string();
  if (target.starts_with('-')) target = "./" + target;
  return target;
}

// The started child, not yet reaped; nullopt when it cannot be started.
std::optional<pid_t> spawnProgram(const std::string& program, const std::vector<std::string>& args,
                                  WindowState state) {
  const std::optional<fs::path> resolved = resolveProgram(program);
  if (!resolved) {
    qCWarning(lcPlatform, "cannot start %s: no such program", program.c_str());
    return std::nullopt;
  }

  std::vector<std::string> argv{resolved->string()};
  argv.insert(argv.end(), args.begin(), args.end());
  std::vector<std::string> env = childEnvironment(state);
  std::vector<char*> argvPointers = pointers(argv);
  std::vector<char*> envPointers = pointers(env);

  // The child starts with default signal handling and nothing blocked,
  // whatever this process has set up for itself.
  posix_spawnattr_t attributes;
  if (posix_spawnattr_init(&attributes) != 0) {
    qCWarning(lcPlatform, "cannot start %s: %s", program.c_str(), std::strerror(errno));
    return std::nullopt;
  }
  sigset_t none, all;
  sigemptyset(&none);
  sigfillset(&all);
  posix_spawnattr_setsigmask(&attributes, &none);
  posix_spawnattr_setsigdefault(&attributes, &all);
  posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF);

  pid_t child = 0;
  const int error = posix_spawn(&child, argvPointers[0], nullptr, &attributes,
                                argvPointers.data(), envPointers.data());
  posix_spawnattr_destroy(&attributes);
  if (error != 0) {
    qCWarning(lcPlatform, "cannot start %s: %s", resolved->c_str(), std::strerror(error));
    return std::nullopt;
  }
  return child;
}

// Waits for one child's end on the event loop: its pidfd turns readable when
// it ends. Gone before that (its context deleted), it leaves the child to
// the reaping thread.
class EndWatch : public QObject {
 public:
  EndWatch(pid_t child, int pidfd, QObject* context, std::function<void(bool)> ended)
      : QObject(context), child_(child), pidfd_(pidfd), ended_(std::move(ended)) {
    auto* notifier = new QSocketNotifier(pidfd_, QSocketNotifier::Read, this);
    connect(notifier, &QSocketNotifier::activated, this, [this, notifier] {
      notifier->setEnabled(false);
      int status = 0;
      while (waitpid(child_, &status, 0) < 0 && errno == EINTR) {
      }
      reaped_ = true;
      deleteLater();
      ended_(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    });
  }
  ~EndWatch() override {
    if (!reaped_) reapLater(child_);
    close(pidfd_);
  }

 private:
  pid_t child_;
  int pidfd_;
  std::function<void(bool)> ended_;
  bool reaped_ = false;
};

}  // namespace

bool startProgram(const std::string& program, const std::vector<std::string>& args,
                  WindowState state) {
  const std::optional<pid_t> child = spawnProgram(program, args, state);
  if (!child) return false;
  reapLater(*child);
  return true;
}

bool openWithAssociatedProgram(const std::string& pathOrUrl) {
  if (pathOrUrl.empty()) return false;
  return startProgram("xdg-open", {openTarget(pathOrUrl)}, WindowState::Normal);
}

void openWithAssociatedProgramWatched(const std::string& pathOrUrl, QObject* context,
                                      std::function<void()> whenFailed) {
  const std::optional<pid_t> child =
      pathOrUrl.empty() ? std::nullopt : spawnProgram("xdg-open", {openTarget(pathOrUrl)}, WindowState::Normal);
  if (!child) {
    whenFailed();
    return;
  }
  const int pidfd = static_cast<int>(syscall(SYS_pidfd_open, *child, 0));
  if (pidfd < 0) {  // a kernel without pidfds: started, but not watched
    reapLater(*child);
    return;
  }
  new EndWatch(*child, pidfd, context, [whenFailed = std::move(whenFailed)](bool worked) {
    if (!worked) whenFailed();
  });
}

}  // namespace qv::sys
