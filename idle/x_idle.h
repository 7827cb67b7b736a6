// The idle starter's only contact with X: the server's idle time and its
// own saver (MIT-SCREEN-SAVER), and the focused window's full-screen state
// (x_full_screen.h).
//
// The server's saver is told our timeout and takes us as its external
// saver (an invisible one-pixel window off the screen instead of blanking).
// So it comes on exactly when we would start the show, and it stays off
// while a program suspends it (XScreenSaverSuspend, as video players do):
// the server reports a suspension nowhere else. The settings found at the
// start go back when the object ends.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "idle/idle_source.h"

namespace qv::idle {

class XFullScreen;

class XIdle : public IdleSource {
 public:
  // Connects to $DISPLAY. Empty, with the reason in *problem, when there is
  // no display or it lacks the screen-saver extension.
  static std::unique_ptr<XIdle> Connect(std::string* problem);
  ~XIdle() override;
  XIdle(const XIdle&) = delete;
  XIdle& operator=(const XIdle&) = delete;

  const std::string& displayName() const { return displayName_; }
  std::string name() const override { return "the X server"; }
  std::string session() const override { return displayName_; }
  // xscreensaver's window first: while it serves, the server's saver is its
  // to set. Then the server's idle time and saver, told our timeout when
  // we own it, and the focused window.
  std::optional<IdleReading> read(int timeoutSeconds) override;
  // The connection still works.
  bool alive() const override;

  // We are the server's external saver. False when another screen saver
  // holds that place: then the server's saver is left alone and says
  // nothing about suspensions.
  bool ownsServerSaver() const;

  // Hands the timeout to the server's saver when it holds another one.
  void useTimeout(int seconds);

  struct ServerSaver {
    int64_t idleMs = 0;  // since the last input
    bool on = false;     // the server's saver is on now
  };
  std::optional<ServerSaver> serverSaver();

  // An xscreensaver daemon serves the display: a window on the root holds
  // its _SCREENSAVER_VERSION, which goes with the daemon.
  bool xscreensaverServes();

 private:
  struct Connection;
  explicit XIdle(std::unique_ptr<Connection> connection);
  std::unique_ptr<Connection> x_;
  std::unique_ptr<XFullScreen> fullScreen_;  // on x_'s connection, so it goes first
  std::string displayName_;
};

}  // namespace qv::idle
