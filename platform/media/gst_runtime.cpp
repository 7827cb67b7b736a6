// One-time GStreamer initialisation.
#include "platform/media/gst_runtime.h"

#include <gst/gst.h>

#include <mutex>

namespace qv::media {

bool gstreamerReady() {
  static std::once_flag once;
  static bool ready = false;
  std::call_once(once, [] {
    GError* error = nullptr;
    ready = gst_init_check(nullptr, nullptr, &error);
    if (error) g_error_free(error);
  });
  return ready;
}

}  // namespace qv::media
