// MIT-SCREEN-SAVER reads over xcb.
#include "idle/x_idle.h"

#include <xcb/screensaver.h>
#include <xcb/xcb.h>

#include <algorithm>
#include <cstdlib>
#include <vector>

#include "idle/x_full_screen.h"
#include "idle/xcb_reply.h"

namespace qv::idle {

// Keeps the xcb connection together with what its end must put back: the saver settings found at
// the start and whether we became the external saver.
struct XIdle::Connection {
  xcb_connection_t* c = nullptr;
  xcb_window_t root = XCB_WINDOW_NONE;
  xcb_get_screen_saver_reply_t found{};  // the server's saver settings we found
  bool haveFound = false;
  bool external = false;                 // we hold the external-saver attributes
  xcb_atom_t saverVersion = XCB_ATOM_NONE;

  ~Connection() {
    if (!c) return;
    if (!xcb_connection_has_error(c)) {
      // Settings go back only if they were read and we changed them; while another saver holds the
      // external place, they were never touched.
      if (haveFound && external)
        xcb_set_screen_saver(c, found.timeout, found.interval, found.prefer_blanking, found.allow_exposures);
      if (external) xcb_screensaver_unset_attributes(c, root);
      std::free(xcb_get_input_focus_reply(c, xcb_get_input_focus(c), nullptr));  // both reached the server
    }
    xcb_disconnect(c);
  }
};

std::unique_ptr<XIdle> XIdle::Connect(std::string* problem) {
  const char* display = std::getenv("DISPLAY");
  if (!display || !*display) {
    *problem = "no X display: DISPLAY is not set";
    return nullptr;
  }
  auto x = std::make_unique<Connection>();
  int screenNumber = 0;
  x->c = xcb_connect(nullptr, &screenNumber);
  // xcb_connect returns a connection object even on failure, so x's destructor still disconnects
  // it on this and each later early return.
  if (xcb_connection_has_error(x->c)) {
    *problem = std::string("cannot open the X display ") + display;
    return nullptr;
  }
  const xcb_query_extension_reply_t* extension = xcb_get_extension_data(x->c, &xcb_screensaver_id);
  if (!extension || !extension->present) {
    *problem = std::string("the X display ") + display + " has no MIT-SCREEN-SAVER extension: no idle time to watch";
    return nullptr;
  }
  xcb_screen_iterator_t screens = xcb_setup_roots_iterator(xcb_get_setup(x->c));
  for (int i = 0; i < screenNumber && screens.rem; ++i) xcb_screen_next(&screens);
  if (!screens.rem) {
    *problem = std::string("the X display ") + display + " has no such screen";
    return nullptr;
  }
  x->root = screens.data->root;
  // Read before anything is changed, so the destructor can restore them and useTimeout can keep
  // their blanking and exposure choices.
  Reply<xcb_get_screen_saver_reply_t> found(xcb_get_screen_saver_reply(x->c, xcb_get_screen_saver(x->c), nullptr));
  if (found) {
    x->found = *found;
    x->haveFound = true;
  }
  // Invisible and off the screen: what the server maps instead of blanking.
  xcb_generic_error_t* error = xcb_request_check(
      x->c, xcb_screensaver_set_attributes_checked(x->c, x->root, -1, -1, 1, 1, 0, XCB_WINDOW_CLASS_INPUT_ONLY, 0,
                                                   XCB_COPY_FROM_PARENT, 0, nullptr));
  // xcb_request_check waits for the server's answer, so whether we hold the external-saver place
  // is known before the first read.
  x->external = error == nullptr;  // another screen saver may hold them already
  std::free(error);
  x->saverVersion = Intern(x->c, "_SCREENSAVER_VERSION");
  std::unique_ptr<XIdle> idle(new XIdle(std::move(x)));
  idle->displayName_ = display;
  return idle;
}

XIdle::XIdle(std::unique_ptr<Connection> connection)
    : x_(std::move(connection)), fullScreen_(std::make_unique<XFullScreen>(x_->c, x_->root)) {}

XIdle::~XIdle() = default;

bool XIdle::alive() const { return xcb_connection_has_error(x_->c) == 0; }

std::optional<IdleReading> XIdle::read(int timeoutSeconds) {
  IdleReading reading;
  // While xscreensaver serves, the reading carries only the daemon's name; idleMs and the other
  // fields keep their defaults.
  if (xscreensaverServes()) {
    reading.daemon = "xscreensaver";
    return reading;
  }
  // Another screen saver owns the server's saver: its settings stay as
  // they are, and a suspension cannot be seen.
  const bool owned = ownsServerSaver();
  if (owned) useTimeout(timeoutSeconds);
  const auto server = serverSaver();
  if (!server) return std::nullopt;
  reading.idleMs = server->idleMs;
  // With our timeout in the server's saver, an idle time past it and the saver still off marks a
  // suspension.
  reading.heldBack = owned && !server->on;
  reading.fullScreenFocused = fullScreen_->focused();
  return reading;
}

bool XIdle::ownsServerSaver() const { return x_->external; }

void XIdle::useTimeout(int seconds) {
  // The server keeps the timeout in 16 bits: 0 seconds becomes 1, 40000 becomes 32767.
  const auto timeout = static_cast<int16_t>(std::clamp(seconds, 1, 32767));
  Reply<xcb_get_screen_saver_reply_t> now(xcb_get_screen_saver_reply(x_->c, xcb_get_screen_saver(x_->c), nullptr));
  // Already ours, with no cycling: no request is sent on this read.
  if (now && now->timeout == timeout && now->interval == 0) return;
  xcb_set_screen_saver(x_->c, timeout, 0, x_->found.prefer_blanking, x_->found.allow_exposures);
  xcb_flush(x_->c);
}

std::optional<XIdle::ServerSaver> XIdle::serverSaver() {
  Reply<xcb_screensaver_query_info_reply_t> info(
      xcb_screensaver_query_info_reply(x_->c, xcb_screensaver_query_info(x_->c, x_->root), nullptr));
  if (!info) return std::nullopt;
  ServerSaver saver;
  saver.idleMs = info->ms_since_user_input;
  // A saver in its cycle state counts as on, like one that is plainly on.
  saver.on = info->state == XCB_SCREENSAVER_STATE_ON || info->state == XCB_SCREENSAVER_STATE_CYCLE;
  return saver;
}

bool XIdle::xscreensaverServes() {
  Reply<xcb_query_tree_reply_t> tree(xcb_query_tree_reply(x_->c, xcb_query_tree(x_->c, x_->root), nullptr));
  if (!tree) return false;
  const xcb_window_t* children = xcb_query_tree_children(tree.get());
  const int count = xcb_query_tree_children_length(tree.get());
  // All asked at once: one round trip whatever the number of windows.
  std::vector<xcb_get_property_cookie_t> cookies;
  cookies.reserve(static_cast<std::size_t>(count));
  for (int i = 0; i < count; ++i)
    cookies.push_back(xcb_get_property(x_->c, 0, children[i], x_->saverVersion, XCB_ATOM_STRING, 0, 0));
  bool found = false;
  for (const xcb_get_property_cookie_t cookie : cookies) {
    Reply<xcb_get_property_reply_t> version(xcb_get_property_reply(x_->c, cookie, nullptr));
    // Every cookie's reply is still taken and freed after a match, so none is left waiting on the
    // connection.
    found = found || (version && version->type != XCB_ATOM_NONE);
  }
  return found;
}

}  // namespace qv::idle
