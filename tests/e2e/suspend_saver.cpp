// A program that holds the X server's screen saver back, as a video player
// does (XScreenSaverSuspend): prints "suspended" once the server has the
// request, then lives until killed; the suspension ends with it.
#include <xcb/screensaver.h>
#include <xcb/xcb.h>

#include <cstdio>
#include <cstdlib>

int main() {
  xcb_connection_t* connection = xcb_connect(nullptr, nullptr);
  if (xcb_connection_has_error(connection)) return 1;
  if (xcb_generic_error_t* error = xcb_request_check(connection, xcb_screensaver_suspend_checked(connection, 1))) {
    std::free(error);
    return 1;
  }
  std::printf("suspended\n");
  std::fflush(stdout);
  while (xcb_generic_event_t* event = xcb_wait_for_event(connection)) std::free(event);
  return 0;
}
