// Asking the X server about windows of other programs, and listening to them.
#include "saver/x11_window.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <xcb/xcb.h>

#include <cstdlib>

namespace qv::saver {

namespace {

xcb_connection_t* Connection() {
  auto* x11 = qApp ? qApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
  return x11 ? x11->connection() : nullptr;
}

// Window ids are 32-bit on the wire, so 0 or anything above UINT32_MAX gives null before any
// request is made. The caller owns a non-null reply and must free it; a window that does not exist
// comes back as null with its error already freed here.
xcb_get_geometry_reply_t* Geometry(xcb_connection_t* connection, uint64_t window) {
  if (!connection || window == 0 || window > UINT32_MAX) return nullptr;
  xcb_generic_error_t* error = nullptr;
  xcb_get_geometry_reply_t* reply =
      xcb_get_geometry_reply(connection, xcb_get_geometry(connection, xcb_drawable_t(window)), &error);
  std::free(error);
  return reply;
}

// Adds the structure events to what this client already listens to on the
// window (the mask is per client, and Qt has its own on the root window).
void ListenToStructure(xcb_connection_t* connection, xcb_window_t window) {
  xcb_generic_error_t* error = nullptr;
  xcb_get_window_attributes_reply_t* attributes =
      xcb_get_window_attributes_reply(connection, xcb_get_window_attributes(connection, window), &error);
  std::free(error);
  if (!attributes) return;
  // your_event_mask is this client's own selection on the window; OR-ing keeps it (Qt's selection
  // on the root window included) and adds ConfigureNotify and DestroyNotify, which setting
  // STRUCTURE_NOTIFY alone would drop.
  const uint32_t mask = attributes->your_event_mask | XCB_EVENT_MASK_STRUCTURE_NOTIFY;
  std::free(attributes);
  xcb_change_window_attributes(connection, window, XCB_CW_EVENT_MASK, &mask);
  // Sends the request at once, so the selection is in place before events on the window are
  // expected.
  xcb_flush(connection);
}

}  // namespace

std::optional<QSize> ForeignWindowSize(uint64_t window) {
  xcb_get_geometry_reply_t* reply = Geometry(Connection(), window);
  if (!reply) return std::nullopt;
  // Width and height of the geometry reply exclude the border.
  const QSize size(reply->width, reply->height);
  std::free(reply);
  return size;
}

std::optional<uint64_t> RootWindowOf(uint64_t window) {
  xcb_get_geometry_reply_t* reply = Geometry(Connection(), window);
  if (!reply) return std::nullopt;
  const uint64_t root = reply->root;
  std::free(reply);
  return root;
}

ForeignWindowWatch::ForeignWindowWatch(uint64_t window, std::function<void(QSize)> resized,
                                       std::function<void()> gone)
    : window_(window), resized_(std::move(resized)), gone_(std::move(gone)) {
  xcb_connection_t* connection = Connection();
  // With no X connection or an id too wide for X, nothing is listened to and the filter is never
  // installed, so neither callback ever runs.
  if (!connection || window > UINT32_MAX) return;
  // The starting size is kept so that a later ConfigureNotify for a move or restack, with the size
  // unchanged, reports no resize.
  size_ = ForeignWindowSize(window).value_or(QSize());
  ListenToStructure(connection, xcb_window_t(window));
  QCoreApplication::instance()->installNativeEventFilter(this);
}

ForeignWindowWatch::~ForeignWindowWatch() {
  // The application may already be gone when the watch is destroyed.
  if (QCoreApplication::instance()) QCoreApplication::instance()->removeNativeEventFilter(this);
}

bool ForeignWindowWatch::nativeEventFilter(const QByteArray& eventType, void* message, qintptr*) {
  if (eventType != "xcb_generic_event_t") return false;
  const auto* event = static_cast<const xcb_generic_event_t*>(message);
  // The high bit marks events sent with SendEvent; masking it handles synthetic notifications like
  // real ones.
  switch (event->response_type & ~0x80) {
    case XCB_CONFIGURE_NOTIFY: {
      const auto* configure = reinterpret_cast<const xcb_configure_notify_event_t*>(event);
      if (configure->window != window_) break;
      const QSize size(configure->width, configure->height);
      // ConfigureNotify also comes for moves and stacking changes; only a new size reaches the
      // callback.
      if (size == size_) break;
      size_ = size;
      if (resized_) resized_(size);
      break;
    }
    case XCB_DESTROY_NOTIFY: {
      const auto* destroy = reinterpret_cast<const xcb_destroy_notify_event_t*>(event);
      if (destroy->window == window_ && gone_) gone_();
      break;
    }
    default: break;
  }
  // Always false, so Qt still receives every event it would have handled.
  return false;
}

}  // namespace qv::saver
