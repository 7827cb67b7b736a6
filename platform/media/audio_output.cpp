// Sink elements for the output drivers.
#include "platform/media/audio_output.h"

#include <cstdlib>
#include <string_view>

namespace qv::media {
namespace {

// sync TRUE makes fakesink wait on the pipeline clock, so discarded sound still takes its real
// playing time.
GstElement* makeNullSink() {
  GstElement* sink = gst_element_factory_make("fakesink", nullptr);
  if (sink) g_object_set(sink, "sync", TRUE, nullptr);
  return sink;
}

}  // namespace

OutputDriver outputDriverFromEnvironment() {
  // The match is exact and case-sensitive: "NULL" or "Null" selects Auto.
  const char* value = std::getenv("QV_AUDIO_SINK");
  return value && std::string_view(value) == "null" ? OutputDriver::Null : OutputDriver::Auto;
}

GstElement* makeAudioSink(OutputDriver driver) {
  if (driver == OutputDriver::Auto) {
    if (GstElement* sink = gst_element_factory_make("autoaudiosink", nullptr)) return sink;
  }
  // Reached for Null, and for Auto when no autoaudiosink factory exists. It returns nullptr if
  // fakesink cannot be made either.
  return makeNullSink();
}

}  // namespace qv::media
