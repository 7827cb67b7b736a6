// Asking the X server about windows of other programs.
#include "saver/x11_window.h"

#include <QGuiApplication>
#include <xcb/xcb.h>

#include <cstdlib>

namespace qv::saver {

namespace {

xcb_connection_t* Connection() {
  auto* x11 = qApp ? qApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
  return x11 ? x11->connection() : nullptr;
}

}  // namespace

std::optional<QSize> ForeignWindowSize(uint64_t window) {
  xcb_connection_t* connection = Connection();
  if (!connection || window > UINT32_MAX) return std::nullopt;
  xcb_generic_error_t* error = nullptr;
  xcb_get_geometry_reply_t* reply =
      xcb_get_geometry_reply(connection, xcb_get_geometry(connection, xcb_drawable_t(window)), &error);
  std::free(error);
  if (!reply) return std::nullopt;
  const QSize size(reply->width, reply->height);
  std::free(reply);
  return size;
}

}  // namespace qv::saver
