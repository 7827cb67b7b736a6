// Choosing the idle source.
#include "idle/idle_sources.h"

#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <string_view>

#include "idle/bus_idle.h"
#include "idle/wayland_idle.h"
#include "idle/x_full_screen.h"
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

// A Wayland session's source, with the focused X window's full-screen
// state added where the session has Xwayland: a film or game there holds
// the show back. Full-screen Wayland programs cannot be seen: Wayland
// tells other clients nothing of them.
class WithXwaylandFullScreen : public IdleSource {
 public:
  WithXwaylandFullScreen(std::unique_ptr<IdleSource> source, std::unique_ptr<XFullScreen> x)
      : source_(std::move(source)), x_(std::move(x)) {}
  std::string name() const override { return source_->name(); }
  std::string session() const override { return source_->session(); }
  bool alive() const override { return source_->alive(); }
  std::optional<IdleReading> read(int timeoutSeconds) override {
    std::optional<IdleReading> reading = source_->read(timeoutSeconds);
    if (reading) reading->fullScreenFocused = x_->focused();
    return reading;
  }

 private:
  std::unique_ptr<IdleSource> source_;
  std::unique_ptr<XFullScreen> x_;
};

std::unique_ptr<IdleSource> WithXwayland(std::unique_ptr<IdleSource> source) {
  std::unique_ptr<XFullScreen> x = XFullScreen::Connect();
  if (!x) return source;
  return std::make_unique<WithXwaylandFullScreen>(std::move(source), std::move(x));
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
  if (IsWaylandSession()) {
    std::unique_ptr<IdleSource> source = ChooseWayland(problem);
    return source ? WithXwayland(std::move(source)) : nullptr;
  }
  std::unique_ptr<XIdle> x = XIdle::Connect(problem);
  if (x && !x->ownsServerSaver())
    std::cerr << "quorvane-idle: another screen saver runs on " << x->displayName()
              << "; programs that suspend the screen saver cannot be seen\n";
  return x;
}

}  // namespace qv::idle
