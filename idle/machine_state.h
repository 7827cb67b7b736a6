// What the idle starter reads outside X: the timeout from the registry, the
// screen-saver switch, and whether a show holds its instance mark.
#pragma once

#include <optional>
#include <string>

namespace qv::idle {

// ScreenSaveTimeOut under HKEY_CURRENT_USER\Control Panel\Desktop, in
// seconds (text or number); 600 when missing or not a positive number.
int ReadTimeoutSeconds();
// The same, empty when the value is not set at all.
std::optional<int> ReadTimeoutSetting();

// The screen-saver switch the manager turns on when Quorvane becomes the
// screen saver and the show turns off while it runs. Never set counts as on,
// and so does an off left behind by a show that died while it ran.
bool ScreenSaverSwitchOn();

// A show runs: it holds the per-user mark every show takes.
bool ShowHoldsItsMark();

// The name of the idle starter's own mark, one per user and display.
std::string StarterMarkName(const std::string& display);

}  // namespace qv::idle
