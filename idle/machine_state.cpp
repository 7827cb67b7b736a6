// The idle starter's reads from the emulated machine.
#include "idle/machine_state.h"

#include <cstring>
#include <string>

#include "idle/idle_rules.h"
#include "platform/registry/registry.h"
#include "platform/system/layout_names.h"
#include "platform/system/named_mutex.h"
#include "platform/system/screensaver_params.h"

namespace qv::idle {
namespace {

// The name every show holds while it runs (see the saver's run mode).

}  // namespace

int ReadTimeoutSeconds() { return ReadTimeoutSetting().value_or(kDefaultTimeoutSeconds); }

std::optional<int> ReadTimeoutSetting() {
  const auto value = reg::queryValue(reg::Root::CurrentUser, "Control Panel\\Desktop", "ScreenSaveTimeOut");
  if (!value) return std::nullopt;
  if (value->kind == reg::Kind::Dword && value->data.size() == 4) {
    uint32_t seconds = 0;
    for (int i = 3; i >= 0; --i) seconds = (seconds << 8) | value->data[i];
    return TimeoutFromText(std::to_string(static_cast<int32_t>(seconds)).c_str());
  }
  if (value->kind != reg::Kind::String) return kDefaultTimeoutSeconds;
  const std::string text(value->data.begin(), value->data.end());
  return TimeoutFromText(text.c_str());  // stops at the counted NUL
}

bool ScreenSaverSwitchOn() {
  if (sys::screenSaveActiveParam().value_or(true)) return true;
  // A show turns the switch off while it runs and on again when it closes.
  // Off, with the mark of a running show set but no show holding its name,
  // means a show died before it could close: its switch-off does not count.
  const auto mark = reg::queryValue(reg::Root::CurrentUser, "Control Panel\\Desktop", "ScreenSaveActive");
  const bool markSet = mark && mark->kind == reg::Kind::String && mark->data.size() >= 1 && mark->data[0] == '1';
  return markSet && !ShowHoldsItsMark();
}

bool ShowHoldsItsMark() { return sys::NamedMutex::isHeld(names::kShowMutex); }

std::string StarterMarkName(const std::string& display) {
  // ":0" and ":0.0" are the same display; the screen number does not count.
  std::string name = display;
  const std::size_t colon = name.rfind(':');
  if (colon != std::string::npos) {
    const std::size_t dot = name.find('.', colon);
    if (dot != std::string::npos) name.erase(dot);
  }
  return names::kIdleMutexPrefix + name;
}

}  // namespace qv::idle
