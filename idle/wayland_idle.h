// Idle time from a wlroots compositor's idle protocol: ext-idle-notify-v1
// where the compositor offers it, else KDE's org_kde_kwin_idle (sway 1.7).
// Both tell only "idle for the timeout given" and "active again", so the
// notification is made anew whenever the timeout changes, and the idle
// time is counted from those events.
//
// The compositor sends no idle event while a client's surface holds an
// idle inhibitor (idle-inhibit-unstable-v1: a video player, a
// presentation): that inhibition is honoured here without a word.
//
//   active --idled--> idle --resumed--> active
//   either --read() with another timeout--> active (a new notification)
#pragma once

#include <chrono>
#include <memory>
#include <string>

#include "idle/idle_source.h"

struct wl_display;

namespace qv::idle {

class WaylandIdle : public IdleSource {
 public:
  // Connects to the compositor's socket (a path); empty when there is no
  // compositor there or it offers neither protocol.
  static std::unique_ptr<WaylandIdle> Connect(const std::string& socket, std::string session);
  ~WaylandIdle() override;
  WaylandIdle(const WaylandIdle&) = delete;
  WaylandIdle& operator=(const WaylandIdle&) = delete;

  std::string name() const override;
  std::string session() const override { return session_; }
  std::optional<IdleReading> read(int timeoutSeconds) override;
  bool alive() const override;

  struct Globals;  // the compositor's objects this driver binds

 private:
  using Clock = std::chrono::steady_clock;
  WaylandIdle(wl_display* display, std::unique_ptr<Globals> globals, std::string session);
  void watch(int timeoutMs);
  void dispatch();
  static void Idled(WaylandIdle* self);
  static void Resumed(WaylandIdle* self);

  wl_display* display_;
  std::unique_ptr<Globals> globals_;
  std::string session_;
  int timeoutMs_ = 0;
  bool idle_ = false;
  Clock::time_point since_;  // of the last idled or resumed, or of the notification
};

}  // namespace qv::idle
