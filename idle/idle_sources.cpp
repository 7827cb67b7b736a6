// Choosing the idle source.
#include "idle/idle_sources.h"

#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <string_view>

#include "idle/bus_idle.h"
#include "idle/wayland_idle.h"
#include "idle/x_idle.h"

namespace qv::idle {
namespace {

std::string Env(const char* name) {
  const char* value = std::getenv(name);
  return value ? value : "";
}

// The compositor's socket, as libwayland-client finds it: one starter per
// socket. Empty when a name is given but no XDG_RUNTIME_DIR to find it in.
std::string WaylandSocket() {
  std::string name = Env("WAYLAND_DISPLAY");
  if (name.empty()) name = "wayland-0";
  if (name.front() == '/') return name;
  const std::string runtime = Env("XDG_RUNTIME_DIR");
  return runtime.empty() ? std::string() : (std::filesystem::path(runtime) / name).string();
}

std::unique_ptr<IdleSource> ChooseWayland(std::string* problem) {
  const std::string socket = WaylandSocket();
  const std::string session = "wayland " + (socket.empty() ? Env("WAYLAND_DISPLAY") : socket);
  if (auto mutter = BusIdle::Connect(kMutterIdleMonitor, session)) return mutter;
  if (auto plasma = BusIdle::Connect(kSessionScreenSaver, session)) return plasma;
  if (!socket.empty())
    if (auto compositor = WaylandIdle::Connect(socket, session)) return compositor;
  *problem = "this Wayland session offers no idle time: no org.gnome.Mutter.IdleMonitor nor "
             "org.freedesktop.ScreenSaver idle time on the session bus, and " +
             (socket.empty() ? std::string("no compositor to ask (XDG_RUNTIME_DIR is not set)")
                             : "the compositor at " + socket + " offers neither ext-idle-notify-v1 nor org_kde_kwin_idle");
  return nullptr;
}

}  // namespace

bool IsWaylandSession() { return Env("XDG_SESSION_TYPE") == "wayland" || !Env("WAYLAND_DISPLAY").empty(); }

std::unique_ptr<IdleSource> ChooseIdleSource(std::string* problem) {
  if (IsWaylandSession()) return ChooseWayland(problem);
  std::unique_ptr<XIdle> x = XIdle::Connect(problem);
  if (x && !x->ownsServerSaver())
    std::cerr << "quorvane-idle: another screen saver runs on " << x->displayName()
              << "; programs that suspend the screen saver cannot be seen\n";
  return x;
}

}  // namespace qv::idle
