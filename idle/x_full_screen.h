// Whether the focused X window is full screen (a film, a game): the window
// _NET_ACTIVE_WINDOW names on the root has _NET_WM_STATE_FULLSCREEN. The X
// idle source asks it on its own connection. In a Wayland session the
// compositor is Xwayland's window manager and names the focused X window the
// same way (None while a Wayland program has the focus), so there a
// connection of its own asks it for the X programs.
#pragma once

#include <xcb/xcb.h>

#include <memory>

namespace qv::idle {

class XFullScreen {
 public:
  // On a connection someone else keeps open for as long as this object.
  XFullScreen(xcb_connection_t* c, xcb_window_t root);
  // On a connection of its own to $DISPLAY; empty without an X display.
  static std::unique_ptr<XFullScreen> Connect();
  ~XFullScreen();
  XFullScreen(const XFullScreen&) = delete;
  XFullScreen& operator=(const XFullScreen&) = delete;

  bool focused() const;

 private:
  xcb_connection_t* c_;
  xcb_window_t root_;
  bool owned_ = false;
  xcb_atom_t activeWindow_, wmState_, fullScreen_;
};

}  // namespace qv::idle
