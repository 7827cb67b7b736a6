// Reading the active theme once the show's windows are up. A settings
// database that another program keeps locked (the manager saving a theme) is
// read again every kRetryMs until it can be, instead of being taken for a
// theme without pictures; each read waits at most kBusyWaitMs for the lock,
// so the windows keep their first frame and input still ends the show
// meanwhile.
//
//   Start() --read--> read: `ready(theme)`, once
//             |
//             +--locked--> waiting --retry timer, read--> read | waiting
//
//   waiting --Stop()--> stopped (the show ends before the theme came)
#pragma once

#include <functional>
#include <memory>

#include "platform/clock/timer.h"
#include "saver/saver_process.h"
#include "saver/shuffle.h"
#include "saver/theme_settings.h"

namespace qv::saver {

class PendingTheme {
 public:
  static constexpr int kBusyWaitMs = 200;
  static constexpr int kRetryMs = 500;

  PendingTheme(const SaverProcess& process, clock::Clock& clock);

  // Reads the theme now and hands it to `ready` (at once, or after the
  // retries a locked database needs). A read that throws gives the defaults.
  void Start(std::function<void(ThemeSettings)> ready);
  void Stop();
  bool waiting() const { return retry_->enabled(); }

 private:
  void Read();

  const SaverProcess& process_;
  Shuffler shuffler_;  // shuffles the lists of the theme read
  std::unique_ptr<clock::Timer> retry_;
  std::function<void(ThemeSettings)> ready_;
};

}  // namespace qv::saver
