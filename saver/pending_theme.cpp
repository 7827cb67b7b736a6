// The theme read while the windows are up, again while the database is locked.
#include "saver/pending_theme.h"

#include <chrono>
#include <optional>

#include "saver/theme_loading.h"
#include "saver/try_step.h"

namespace qv::saver {

PendingTheme::PendingTheme(const SaverProcess& process, clock::Clock& clock)
    : process_(process), retry_(clock.createTimer()) {
  retry_->setInterval(kRetryMs);
  retry_->onTimeout([this] { Read(); });
}

void PendingTheme::Start(std::function<void(ThemeSettings)> ready) {
  ready_ = std::move(ready);
  Read();
}

void PendingTheme::Stop() { retry_->setEnabled(false); }

void PendingTheme::Read() {
  // Starts as the defaults: when the load throws before assigning, the defaults go to `ready`;
  // only an empty answer (the database still locked) keeps the retry running.
  std::optional<ThemeSettings> theme = ThemeSettings{};
  TryStep([&] {
    theme = LoadThemeSettings(process_.installFolder, process_.userName, shuffler_,
                              std::chrono::milliseconds(kBusyWaitMs));
  });
  // Turned off before `ready` runs, so a theme found on a retry stops the timer and `ready` is
  // called once.
  retry_->setEnabled(!theme);
  if (theme) ready_(std::move(*theme));
}

}  // namespace qv::saver
