// The display check: the platform Qt would pick, and a trial connection to
// the X server.
#include "platform/system/display_check.h"

#include <xcb/xcb.h>

#include <cstdio>
#include <cstdlib>

namespace qv::sys {
namespace {

// True when every platform QT_QPA_PLATFORM lists ("xcb", "wayland;xcb",
// "xcb:option") is X's; true as well when it is unset or empty, where Qt
// picks X here.
bool qtUsesX() {
  const char* value = std::getenv("QT_QPA_PLATFORM");
  std::string_view platforms = value ? value : "";
  while (!platforms.empty()) {
    const size_t end = platforms.find(';');
    const std::string_view entry = platforms.substr(0, end);
    if (entry.substr(0, entry.find(':')) != "xcb") return false;
    platforms.remove_prefix(end == std::string_view::npos ? platforms.size() : end + 1);
  }
  return true;
}

}  // namespace

std::optional<std::string> displayProblem() {
  if (!qtUsesX()) return std::nullopt;
  const char* display = std::getenv("DISPLAY");
  if (!display || !*display) return "DISPLAY is not set";
  xcb_connection_t* connection = xcb_connect(nullptr, nullptr);
  const bool failed = xcb_connection_has_error(connection) != 0;
  xcb_disconnect(connection);
  if (failed) return std::string("cannot open the display ") + display;
  return std::nullopt;
}

bool prepareDisplay(std::string_view program, WithoutDisplay without) {
  const std::optional<std::string> problem = displayProblem();
  if (!problem) return true;
  if (without == WithoutDisplay::Offscreen) {
    useOffscreenPlatform();
    return true;
  }
  std::fprintf(stderr, "%.*s: needs an X display (%s)\n", int(program.size()), program.data(),
               problem->c_str());
  return false;
}

void useOffscreenPlatform() { ::setenv("QT_QPA_PLATFORM", "offscreen", 1); }

}  // namespace qv::sys
