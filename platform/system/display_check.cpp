// The display check: the displays a program may draw on, in order, and a
// trial connection to each until one answers.
#include "platform/system/display_check.h"

#include <QDir>
#include <QLibraryInfo>
#include <QString>

#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>
#include <xcb/xcb.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace qv::sys {
namespace {

// A kind of display Qt draws on, as the messages name it.
struct Kind {
  std::string_view noun;   // "an X display", after "needs"
  std::string_view label;  // "X", in a list of reasons
};
constexpr Kind kX{"an X display", "X"};
constexpr Kind kWayland{"a Wayland display", "Wayland"};

struct Trial {
  std::optional<std::string> problem;
  HeldDisplay held;
};

std::string_view environment(const char* name) {
  const char* value = std::getenv(name);
  return value ? value : "";
}

Trial tryX() {
  const std::string_view display = environment("DISPLAY");
  if (display.empty()) return {"DISPLAY is not set", {}};
  std::shared_ptr<void> connection(xcb_connect(nullptr, nullptr),
                                   [](void* c) { xcb_disconnect(static_cast<xcb_connection_t*>(c)); });
  if (xcb_connection_has_error(static_cast<xcb_connection_t*>(connection.get())))
    return {"cannot open the display " + std::string(display), {}};
  return {std::nullopt, {std::move(connection)}};
}

// Whether Qt has a Wayland platform plug-in in a folder it loads platforms
// from (Debian's qt6-wayland puts them beside xcb's).
bool waylandPlatformInstalled() {
  QStringList folders;
  if (const QString own = qEnvironmentVariable("QT_QPA_PLATFORM_PLUGIN_PATH"); !own.isEmpty()) folders << own;
  for (const QString& path : qEnvironmentVariable("QT_PLUGIN_PATH").split(QLatin1Char(':'), Qt::SkipEmptyParts))
    folders << path + QStringLiteral("/platforms");
  folders << QLibraryInfo::path(QLibraryInfo::PluginsPath) + QStringLiteral("/platforms");
  for (const QString& folder : folders)
    if (!QDir(folder).entryList({QStringLiteral("libqwayland-*.so")}, QDir::Files).isEmpty()) return true;
  return false;
}

// The compositor's socket as a Wayland client finds it (WAYLAND_DISPLAY, a
// name in XDG_RUNTIME_DIR or a whole path), connected to and let go: unlike
// Xvfb, a compositor does not end with its last client.
Trial tryWayland() {
  const std::string_view name = environment("WAYLAND_DISPLAY");
  if (name.empty()) return {"WAYLAND_DISPLAY is not set", {}};
  std::string path(name);
  if (path.front() != '/') {
    const std::string_view runtime = environment("XDG_RUNTIME_DIR");
    if (runtime.empty()) return {"XDG_RUNTIME_DIR is not set", {}};
    path = std::string(runtime) + "/" + path;
  }
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  bool answered = false;
  if (path.size() < sizeof(address.sun_path)) {
    std::memcpy(address.sun_path, path.c_str(), path.size() + 1);
    const int socket = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    answered = socket >= 0 && ::connect(socket, reinterpret_cast<sockaddr*>(&address), sizeof(address)) == 0;
    if (socket >= 0) ::close(socket);
  }
  if (!answered) return {"cannot connect to " + path, {}};
  if (!waylandPlatformInstalled()) return {"Qt's Wayland platform is not installed (qt6-wayland)", {}};
  return {};
}

// One display to try: the entry of QT_QPA_PLATFORM that names it ("xcb",
// "wayland", options kept), and its kind.
struct Candidate {
  std::string entry;
  const Kind* kind;
};

// The displays to try, in order; nullopt when QT_QPA_PLATFORM names a
// platform that is neither X nor Wayland.
std::optional<std::vector<Candidate>> candidates(DisplayNeed need) {
  std::vector<Candidate> list;
  std::string_view platforms = environment("QT_QPA_PLATFORM");
  if (platforms.empty()) list = {{"xcb", &kX}, {"wayland", &kWayland}};
  if (platforms.empty() && need == DisplayNeed::FullScreen && !environment("SWAYSOCK").empty())
    std::swap(list[0], list[1]);
  while (!platforms.empty()) {
    const size_t end = platforms.find(';');
    const std::string_view entry = platforms.substr(0, end);
    const std::string_view name = entry.substr(0, entry.find(':'));
    if (name == "xcb")
      list.push_back({std::string(entry), &kX});
    else if (name.starts_with("wayland"))
      list.push_back({std::string(entry), &kWayland});
    else
      return std::nullopt;
    platforms.remove_prefix(end == std::string_view::npos ? platforms.size() : end + 1);
  }
  if (need == DisplayNeed::X) {
    std::erase_if(list, [](const Candidate& c) { return c.kind != &kX; });
    if (list.empty()) list.push_back({"xcb", &kX});
  }
  return list;
}

// "needs an X display (why)", or for several: "needs a display (X: why;
// Wayland: why)".
std::string needsText(const std::vector<std::pair<const Kind*, std::string>>& failed) {
  if (failed.size() == 1) return "needs " + std::string(failed[0].first->noun) + " (" + failed[0].second + ")";
  std::string text = "needs a display (";
  for (size_t i = 0; i < failed.size(); ++i)
    text += (i ? "; " : "") + std::string(failed[i].first->label) + ": " + failed[i].second;
  return text + ")";
}

struct Choice {
  bool leftToQt = false;
  std::string platform;                // the entry chosen; empty when none answered
  std::optional<std::string> problem;  // why none answered
  HeldDisplay held;
};

Choice choose(DisplayNeed need) {
  const std::optional<std::vector<Candidate>> list = candidates(need);
  if (!list) return {.leftToQt = true};
  std::vector<std::pair<const Kind*, std::string>> failed;
  for (const Candidate& candidate : *list) {
    Trial trial = candidate.kind == &kX ? tryX() : tryWayland();
    if (!trial.problem) return {.platform = candidate.entry, .held = std::move(trial.held)};
    failed.emplace_back(candidate.kind, std::move(*trial.problem));
  }
  return {.problem = needsText(failed)};
}

}  // namespace

std::optional<std::string> displayProblem(DisplayNeed need) { return choose(need).problem; }

std::optional<HeldDisplay> prepareDisplay(std::string_view program, WithoutDisplay without, DisplayNeed need) {
  Choice choice = choose(need);
  if (choice.leftToQt) return HeldDisplay{};
  if (!choice.problem) {
    ::setenv("QT_QPA_PLATFORM", choice.platform.c_str(), 1);
    return std::move(choice.held);
  }
  if (without == WithoutDisplay::Offscreen) {
    useOffscreenPlatform();
    return HeldDisplay{};
  }
  std::fprintf(stderr, "%.*s: %s\n", int(program.size()), program.data(), choice.problem->c_str());
  return std::nullopt;
}

void useOffscreenPlatform() { ::setenv("QT_QPA_PLATFORM", "offscreen", 1); }

}  // namespace qv::sys
