// The desktops' own lockers, by program name.
#include "idle/desktop_lockers.h"

#include <array>
#include <string_view>

namespace qv::idle {

// Exact, case-sensitive match on the bare name; a path or a different case does not match.
bool IsDesktopLocker(const std::string& program) {
  static constexpr std::array<std::string_view, 5> kLockers = {"gnome-shell", "ksmserver", "kscreenlocker_greet",
                                                               "plasmashell", "kwin_wayland"};
  for (const std::string_view locker : kLockers)
    if (program == locker) return true;
  return false;
}

}  // namespace qv::idle
