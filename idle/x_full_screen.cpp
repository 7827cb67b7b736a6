// EWMH reads of the focused window's state over xcb.
#include "idle/x_full_screen.h"

#include <algorithm>
#include <cstdlib>

#include "idle/xcb_reply.h"

namespace qv::idle {

// The three atoms are interned once, at construction, with a round trip each; an atom comes back
// as XCB_ATOM_NONE only when its reply fails, and focused() then always answers false.
XFullScreen::XFullScreen(xcb_connection_t* c, xcb_window_t root)
    : c_(c),
      root_(root),
      activeWindow_(Intern(c, "_NET_ACTIVE_WINDOW")),
      wmState_(Intern(c, "_NET_WM_STATE")),
      fullScreen_(Intern(c, "_NET_WM_STATE_FULLSCREEN")) {}

std::unique_ptr<XFullScreen> XFullScreen::Connect() {
  const char* display = std::getenv("DISPLAY");
  if (!display || !*display) return nullptr;
  int screenNumber = 0;
  xcb_connection_t* c = xcb_connect(nullptr, &screenNumber);
  xcb_screen_iterator_t screens = xcb_setup_roots_iterator(xcb_get_setup(c));
  // Steps to the screen xcb_connect chose, stopping early if the connection breaks or the screens
  // run out.
  for (int i = 0; !xcb_connection_has_error(c) && i < screenNumber && screens.rem; ++i) xcb_screen_next(&screens);
  if (xcb_connection_has_error(c) || !screens.rem) {
    xcb_disconnect(c);
    return nullptr;
  }
  auto probe = std::make_unique<XFullScreen>(c, screens.data->root);
  // Only a connection made here is marked owned, so the destructor never closes a connection
  // borrowed through the public constructor.
  probe->owned_ = true;
  return probe;
}

XFullScreen::~XFullScreen() {
  if (owned_) xcb_disconnect(c_);
}

bool XFullScreen::focused() const {
  if (xcb_connection_has_error(c_) || activeWindow_ == XCB_ATOM_NONE || fullScreen_ == XCB_ATOM_NONE) return false;
  Reply<xcb_get_property_reply_t> active(xcb_get_property_reply(
      c_, xcb_get_property(c_, 0, root_, activeWindow_, XCB_GET_PROPERTY_TYPE_ANY, 0, 1), nullptr));
  // One 32-bit item is needed: xcb_get_property_value_length counts bytes, so fewer than 4 means
  // no window id.
  if (!active || active->format != 32 || xcb_get_property_value_length(active.get()) < 4) return false;
  const xcb_window_t window = *static_cast<const uint32_t*>(xcb_get_property_value(active.get()));
  if (window == XCB_WINDOW_NONE) return false;
  Reply<xcb_get_property_reply_t> state(
      xcb_get_property_reply(c_, xcb_get_property(c_, 0, window, wmState_, XCB_ATOM_ATOM, 0, 64), nullptr));
  if (!state || state->format != 32) return false;
  const auto* atoms = static_cast<const xcb_atom_t*>(xcb_get_property_value(state.get()));
  const int count = xcb_get_property_value_length(state.get()) / 4;
  return std::find(atoms, atoms + count, fullScreen_) != atoms + count;
}

}  // namespace qv::idle
