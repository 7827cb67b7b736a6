// One-time GStreamer initialisation, and the process's rule that media are
// sounds only: every video and picture decoder is taken out of automatic
// selection, so a picture or a film given as a sound is never decoded into
// frames (a large picture named .mp3 would otherwise cost gigabytes). A film
// still plays its sound; a file with no sound in it fails to open at once.
#include "platform/media/gst_runtime.h"

#include <gst/gst.h>

#include <mutex>
#include <string_view>

namespace qv::media {
namespace {

bool decodesPictures(GstElementFactory* factory) {
  const char* klass = gst_element_factory_get_metadata(factory, GST_ELEMENT_METADATA_KLASS);
  if (!klass) return false;
  const std::string_view k(klass);
  const bool decoder = k.find("Decoder") != std::string_view::npos;
  const bool pictures = k.find("Video") != std::string_view::npos ||
                        k.find("Image") != std::string_view::npos;
  return decoder && pictures && k.find("Audio") == std::string_view::npos;
}

// Decoders of rank none are never picked by decodebin or playbin.
void keepPictureDecodersOut() {
  GList* factories =
      gst_element_factory_list_get_elements(GST_ELEMENT_FACTORY_TYPE_DECODER, GST_RANK_NONE);
  for (GList* f = factories; f; f = f->next) {
    auto* factory = GST_ELEMENT_FACTORY(f->data);
    if (decodesPictures(factory)) gst_plugin_feature_set_rank(GST_PLUGIN_FEATURE(factory), GST_RANK_NONE);
  }
  gst_plugin_feature_list_free(factories);
}

}  // namespace

bool gstreamerReady() {
  static std::once_flag once;
  static bool ready = false;
  std::call_once(once, [] {
    GError* error = nullptr;
    ready = gst_init_check(nullptr, nullptr, &error);
    if (error) g_error_free(error);
    if (ready) keepPictureDecodersOut();
  });
  return ready;
}

}  // namespace qv::media
