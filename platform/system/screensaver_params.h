// The two screen-saver switches other processes must see: "screen saver
// active" and "screen saver running". Kept in a small file under
// QUORVANE_HOME, apart from the registry profile.
#pragma once

#include <optional>

namespace qv::sys {

bool setScreenSaveActiveParam(bool active);
std::optional<bool> screenSaveActiveParam();  // std::nullopt: never set or unreadable

bool setScreenSaverRunningParam(bool running);
std::optional<bool> screenSaverRunningParam();

}  // namespace qv::sys
