// HostedShow: the show run by a screen-saver daemon (xscreensaver,
// xfce4-screensaver, mate-screensaver), which hands it a window to draw in or
// asks for the root window. The daemon owns everything else: the keyboard and
// the mouse (our window lets every input event through to the host), the
// password, the cursor and the screen-saver switches; it ends the show with
// SIGTERM. So the show here only draws, fills the host window and follows
// its size, and plays its sounds (no end sound).
//
//   Open() --SIGTERM / SIGINT, or the host window destroyed--> End(): music stopped, event loop left
#pragma once

#include <QString>
#include <QWidget>
#include <QWindow>

#include <memory>
#include <optional>

#include "platform/clock/timer.h"
#include "platform/media/command_interface.h"
#include "saver/command_line.h"
#include "saver/pending_theme.h"
#include "saver/saver_process.h"
#include "saver/saver_sounds.h"
#include "saver/show.h"
#include "saver/theme_settings.h"
#include "saver/x11_window.h"

namespace qv::saver {

class HostedShow {
 public:
  explicit HostedShow(const SaverProcess& process, clock::Clock& clock = clock::systemClock(),
                      media::CommandInterface& media = media::systemMedia());
  ~HostedShow();

  // Puts the show's window into the target, filling it, and opens the show
  // of the active theme (once the settings database can be read) or of
  // `theme`. False when there is no such window.
  bool Open(const HostedTarget& target);
  bool Open(const HostedTarget& target, ThemeSettings theme);
  // Stops the music and the pictures and leaves the event loop.
  void End();
  bool ending() const { return ending_; }

  QWidget& window() { return surface_; }
  Show* show() { return show_.get(); }
  // The X window the show fills.
  uint64_t host() const { return host_; }

 private:
  bool Embed(const HostedTarget& target);
  void Resize(QSize size);

  const SaverProcess& process_;
  clock::Clock& clock_;
  media::CommandInterface& media_;
  uint64_t host_ = 0;
  bool ending_ = false;
  PendingTheme pendingTheme_;
  ThemeSettings theme_;
  std::unique_ptr<QWindow> hostWindow_;  // the daemon's window as Qt knows it
  QWidget surface_;                      // the show's own window, inside the host
  QWidget soundHolder_;                  // hidden parent of the media controls
  std::unique_ptr<SaverSounds> sounds_;
  std::unique_ptr<Show> show_;
  std::unique_ptr<ForeignWindowWatch> watch_;
};

// The hosted mode: the show in the target until a signal ends it. Answers the
// process exit code: 0, or 1 when there is no window to draw in (one line on
// the error output says so).
int RunHosted(const SaverProcess& process, const HostedTarget& target);

}  // namespace qv::saver
