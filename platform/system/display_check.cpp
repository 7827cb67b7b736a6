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

struct Trial {
  std::optional<std::string> problem;
  HeldDisplay held;
};

Trial tryDisplay() {
  if (!qtUsesX()) return {};
  const char* display = std::getenv("DISPLAY");
  if (!display || !*display) return {"DISPLAY is not set", {}};
  std::shared_ptr<void> connection(xcb_connect(nullptr, nullptr),
                                   [](void* c) { xcb_disconnect(static_cast<xcb_connection_t*>(c)); });
  if (xcb_connection_has_error(static_cast<xcb_connection_t*>(connection.get())))
    return {std::string("cannot open the display ") + display, {}};
  return {std::nullopt, {std::move(connection)}};
}

}  // namespace

std::optional<std::string> displayProblem() { return tryDisplay().problem; }

std::optional<HeldDisplay> prepareDisplay(std::string_view program, WithoutDisplay without) {
  Trial trial = tryDisplay();
  if (!trial.problem) return std::move(trial.held);
  if (without == WithoutDisplay::Offscreen) {
    useOffscreenPlatform();
    return HeldDisplay{};
  }
  std::fprintf(stderr, "%.*s: needs an X display (%s)\n", int(program.size()), program.data(),
               trial.problem->c_str());
  return std::nullopt;
}

void useOffscreenPlatform() { ::setenv("QT_QPA_PLATFORM", "offscreen", 1); }

}  // namespace qv::sys
