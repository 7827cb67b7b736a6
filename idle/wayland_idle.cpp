// The idle protocols over libwayland-client. The display is read only at
// each look (the cycle looks at most a second apart, and 50 ms apart near
// the timeout), so no event loop of Qt's is involved.
#include "idle/wayland_idle.h"

#include <ext-idle-notify-v1-client-protocol.h>
#include <idle-client-protocol.h>
#include <poll.h>
#include <wayland-client.h>

#include <algorithm>
#include <cstring>

namespace qv::idle {

// Holds the proxies bound from the registry, plus at most one live idle notification from
// whichever protocol is in use. Connect fills it before the WaylandIdle that owns it exists.
struct WaylandIdle::Globals {
  wl_registry* registry = nullptr;
  wl_seat* seat = nullptr;
  ext_idle_notifier_v1* notifier = nullptr;
  org_kde_kwin_idle* kdeIdle = nullptr;
  ext_idle_notification_v1* notification = nullptr;
  org_kde_kwin_idle_timeout* kdeTimeout = nullptr;

  // Removing the old notification before watch() makes a new one means events for an old timeout
  // no longer reach the listener.
  void dropNotification() {
    if (notification) ext_idle_notification_v1_destroy(notification);
    if (kdeTimeout) org_kde_kwin_idle_timeout_release(kdeTimeout);
    notification = nullptr;
    kdeTimeout = nullptr;
  }
  // The objects made from the notifier, seat and registry go first, and those go before the
  // registry; the display itself is disconnected afterwards by the owner.
  ~Globals() {
    dropNotification();
    if (notifier) ext_idle_notifier_v1_destroy(notifier);
    if (kdeIdle) org_kde_kwin_idle_destroy(kdeIdle);
    if (seat) wl_seat_destroy(seat);
    if (registry) wl_registry_destroy(registry);
  }
};

namespace {

void OnGlobal(void* data, wl_registry* registry, uint32_t id, const char* interface, uint32_t) {
  auto* globals = static_cast<WaylandIdle::Globals*>(data);
  // Only the first seat announced is bound, so the idle time follows that seat. Each global is
  // bound at version 1.
  if (!globals->seat && std::strcmp(interface, wl_seat_interface.name) == 0)
    globals->seat = static_cast<wl_seat*>(wl_registry_bind(registry, id, &wl_seat_interface, 1));
  else if (std::strcmp(interface, ext_idle_notifier_v1_interface.name) == 0)
    globals->notifier =
        static_cast<ext_idle_notifier_v1*>(wl_registry_bind(registry, id, &ext_idle_notifier_v1_interface, 1));
  else if (std::strcmp(interface, org_kde_kwin_idle_interface.name) == 0)
    globals->kdeIdle = static_cast<org_kde_kwin_idle*>(wl_registry_bind(registry, id, &org_kde_kwin_idle_interface, 1));
}
// Globals removed later are ignored.
void OnGlobalRemove(void*, wl_registry*, uint32_t) {}
const wl_registry_listener kRegistryListener = {OnGlobal, OnGlobalRemove};

}  // namespace

std::unique_ptr<WaylandIdle> WaylandIdle::Connect(const std::string& socket, std::string session) {
  wl_display* display = wl_display_connect(socket.c_str());
  if (!display) return nullptr;
  auto globals = std::make_unique<Globals>();
  globals->registry = wl_display_get_registry(display);
  wl_registry_add_listener(globals->registry, &kRegistryListener, globals.get());
  // One roundtrip delivers the globals announced at connection. Without a seat, or without either
  // idle protocol, this compositor cannot give idle time, so Connect returns null.
  if (wl_display_roundtrip(display) < 0 || !globals->seat || (!globals->notifier && !globals->kdeIdle)) {
    // The proxies belong to the display, so they are destroyed before it is disconnected.
    globals.reset();
    wl_display_disconnect(display);
    return nullptr;
  }
  return std::unique_ptr<WaylandIdle>(new WaylandIdle(display, std::move(globals), std::move(session)));
}

WaylandIdle::WaylandIdle(wl_display* display, std::unique_ptr<Globals> globals, std::string session)
    : display_(display), globals_(std::move(globals)), session_(std::move(session)), since_(Clock::now()) {}

WaylandIdle::~WaylandIdle() {
  // Same order as in Connect: the proxies first, then the display.
  globals_.reset();
  wl_display_disconnect(display_);
}

std::string WaylandIdle::name() const {
  // watch() prefers ext-idle-notify when the compositor offers both, so the name follows that same
  // choice.
  return globals_->notifier ? "the compositor's ext-idle-notify" : "the compositor's org_kde_kwin_idle";
}

// Called when the seat has been idle for the whole timeout. since_ marks that moment, so read()
// adds the time since it to the timeout.
void WaylandIdle::Idled(WaylandIdle* self) {
  self->idle_ = true;
  self->since_ = Clock::now();
}

// Called on new input. The active stretch is measured from here.
void WaylandIdle::Resumed(WaylandIdle* self) {
  self->idle_ = false;
  self->since_ = Clock::now();
}

// The compositor counts idle time only against the timeout it was given, so a new timeout means a
// new notification. The state restarts as active from now until the compositor sends idled.
void WaylandIdle::watch(int timeoutMs) {
  globals_->dropNotification();
  timeoutMs_ = timeoutMs;
  idle_ = false;
  since_ = Clock::now();
  const auto ms = static_cast<uint32_t>(timeoutMs);
  if (globals_->notifier) {
    // The listeners are plain function tables: lambdas without captures convert to function
    // pointers, and this is passed as their user data. Being static, the tables outlive every
    // notification.
    static const ext_idle_notification_v1_listener listener = {
        [](void* self, ext_idle_notification_v1*) { Idled(static_cast<WaylandIdle*>(self)); },
        [](void* self, ext_idle_notification_v1*) { Resumed(static_cast<WaylandIdle*>(self)); }};
    globals_->notification = ext_idle_notifier_v1_get_idle_notification(globals_->notifier, ms, globals_->seat);
    ext_idle_notification_v1_add_listener(globals_->notification, &listener, this);
  } else {
    static const org_kde_kwin_idle_timeout_listener listener = {
        [](void* self, org_kde_kwin_idle_timeout*) { Idled(static_cast<WaylandIdle*>(self)); },
        [](void* self, org_kde_kwin_idle_timeout*) { Resumed(static_cast<WaylandIdle*>(self)); }};
    globals_->kdeTimeout = org_kde_kwin_idle_get_idle_timeout(globals_->kdeIdle, globals_->seat, ms);
    org_kde_kwin_idle_timeout_add_listener(globals_->kdeTimeout, &listener, this);
  }
}

// Sends what is queued and handles whatever the compositor has sent, without waiting.
void WaylandIdle::dispatch() {
  while (wl_display_prepare_read(display_) != 0) wl_display_dispatch_pending(display_);
  // Flushing sends any new notification request before the compositor's events are read.
  wl_display_flush(display_);
  pollfd fd = {wl_display_get_fd(display_), POLLIN, 0};
  // A poll with a zero timeout never waits. After prepare_read, exactly one of read_events or
  // cancel_read must follow, whichever way the poll goes.
  if (::poll(&fd, 1, 0) > 0 && (fd.revents & POLLIN))
    wl_display_read_events(display_);
  else
    wl_display_cancel_read(display_);
  // Runs the listeners for whatever was just read, which updates idle_ and since_.
  wl_display_dispatch_pending(display_);
}

std::optional<IdleReading> WaylandIdle::read(int timeoutSeconds) {
  // The timeout is clamped to 1 s through 24 h, so 0 or a negative value becomes 1000 ms. 86400000
  // ms still fits in an int.
  const int timeoutMs = std::clamp(timeoutSeconds, 1, 24 * 3600) * 1000;
  // The notification is rebuilt only when the clamped timeout differs from the one being watched.
  if (timeoutMs != timeoutMs_) watch(timeoutMs);
  dispatch();
  // After a fatal display error the connection cannot be used again, so no reading is given.
  if (!alive()) return std::nullopt;
  const auto sinceMs = std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - since_).count();
  IdleReading reading;
  // Idle: the timeout passed before the event. Active: idle at most since
  // the last event, and not yet the timeout, which the event would tell.
  reading.idleMs = idle_ ? timeoutMs_ + sinceMs : std::min<int64_t>(sinceMs, timeoutMs_ - 1);
  return reading;
}

// wl_display_get_error becomes nonzero after a fatal protocol or connection error, so this turns
// false once the compositor is gone.
bool WaylandIdle::alive() const { return wl_display_get_error(display_) == 0; }

}  // namespace qv::idle
