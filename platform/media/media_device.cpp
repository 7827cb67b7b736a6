// A media file played by its own playbin.
#include "platform/media/media_device.h"

#include <algorithm>
#include <filesystem>

namespace qv::media {
namespace {

// How long opening or seeking may take before the device gives up.
constexpr GstClockTime kSettleTimeout = 5 * GST_SECOND;

// The General MIDI soundfont the MIDI synthesiser loads.
constexpr const char* kGeneralMidiSoundfont = "/usr/share/sounds/sf2/TimGM6mb.sf2";

// playbin flags: audio only, with software volume. Video and subtitles of a
// file are not decoded.
constexpr guint kPlayFlagAudio = 1u << 1;
constexpr guint kPlayFlagSoftVolume = 1u << 4;

// Without sinks of its own for video and text, playbin would try the
// system's video outputs when a file holds pictures, and some of them crash
// where there is no display.
GstElement* discardingSink() {
  GstElement* sink = gst_element_factory_make("fakesink", nullptr);
  if (sink) g_object_set(sink, "sync", FALSE, nullptr);
  return sink;
}

void onElementSetup(GstElement*, GstElement* element, gpointer) {
  GstElementFactory* factory = gst_element_get_factory(element);
  if (!factory || std::string_view(GST_OBJECT_NAME(factory)) != "fluiddec") return;
  std::error_code ec;
  if (std::filesystem::exists(kGeneralMidiSoundfont, ec))
    g_object_set(element, "soundfont", kGeneralMidiSoundfont, nullptr);
}

GstElement* makePlaybin(const std::string& path, GstElement* sink) {
  GstElement* playbin = gst_element_factory_make("playbin", nullptr);
  if (!playbin) {
    if (sink) gst_object_unref(gst_object_ref_sink(sink));
    return nullptr;
  }
  gchar* uri = gst_filename_to_uri(path.c_str(), nullptr);
  g_object_set(playbin, "uri", uri, "audio-sink", sink, "video-sink", discardingSink(),
               "text-sink", discardingSink(), "flags", kPlayFlagAudio | kPlayFlagSoftVolume,
               nullptr);
  g_free(uri);
  g_signal_connect(playbin, "element-setup", G_CALLBACK(onElementSetup), nullptr);
  return playbin;
}

// Waits until the pipeline has settled in its target state. On failure, tells
// whether the error came from inside the audio sink.
bool settle(GstElement* pipeline, bool* sinkFailed = nullptr) {
  const GstStateChangeReturn result =
      gst_element_get_state(pipeline, nullptr, nullptr, kSettleTimeout);
  if (result == GST_STATE_CHANGE_SUCCESS || result == GST_STATE_CHANGE_NO_PREROLL) return true;
  if (sinkFailed) {
    GstElement* sink = nullptr;
    g_object_get(pipeline, "audio-sink", &sink, nullptr);
    GstBus* bus = gst_element_get_bus(pipeline);
    while (GstMessage* msg = gst_bus_pop_filtered(bus, GST_MESSAGE_ERROR)) {
      if (sink && (GST_MESSAGE_SRC(msg) == GST_OBJECT(sink) ||
                   gst_object_has_as_ancestor(GST_MESSAGE_SRC(msg), GST_OBJECT(sink))))
        *sinkFailed = true;
      gst_message_unref(msg);
    }
    gst_object_unref(bus);
    if (sink) gst_object_unref(sink);
  }
  return false;
}

void discard(GstElement* pipeline) {
  gst_element_set_state(pipeline, GST_STATE_NULL);
  gst_object_unref(pipeline);
}

bool hasSound(GstElement* pipeline) {
  gint audioStreams = 0;
  g_object_get(pipeline, "n-audio", &audioStreams, nullptr);
  return audioStreams > 0;
}

// A prepared (prerolled) pipeline for the file, or nullptr. A file without
// any sound in it (a picture, say) counts as one no decoder takes.
GstElement* preparePipeline(const std::string& path, OutputDriver driver) {
  GstElement* pipeline = makePlaybin(path, makeAudioSink(driver));
  if (!pipeline) return nullptr;
  bool sinkFailed = false;
  if (gst_element_set_state(pipeline, GST_STATE_PAUSED) != GST_STATE_CHANGE_FAILURE &&
      settle(pipeline, &sinkFailed) && hasSound(pipeline))
    return pipeline;
  discard(pipeline);
  if (sinkFailed && driver != OutputDriver::Null) return preparePipeline(path, OutputDriver::Null);
  return nullptr;
}

}  // namespace

std::unique_ptr<MediaDevice> MediaDevice::open(const std::string& path, OutputDriver driver) {
  GstElement* pipeline = preparePipeline(path, driver);
  if (!pipeline) return nullptr;
  return std::unique_ptr<MediaDevice>(new MediaDevice(pipeline));
}

MediaDevice::MediaDevice(GstElement* pipeline) : pipeline_(pipeline) {}

MediaDevice::~MediaDevice() { discard(pipeline_); }

void MediaDevice::poll() {
  GstBus* bus = gst_element_get_bus(pipeline_);
  const auto types = static_cast<GstMessageType>(GST_MESSAGE_EOS | GST_MESSAGE_ERROR);
  while (GstMessage* msg = gst_bus_pop_filtered(bus, types)) {
    if (GST_MESSAGE_TYPE(msg) == GST_MESSAGE_ERROR) {
      // A stream that breaks off ends where it broke.
      failed_ = true;
      gst_element_set_state(pipeline_, GST_STATE_NULL);
    }
    state_ = State::Ended;
    gst_message_unref(msg);
  }
  gst_object_unref(bus);
}

bool MediaDevice::play() {
  poll();
  if (failed_) return false;
  if (state_ == State::Ended) return true;
  if (gst_element_set_state(pipeline_, GST_STATE_PLAYING) == GST_STATE_CHANGE_FAILURE)
    return false;
  state_ = State::Playing;
  return true;
}

bool MediaDevice::playFrom(int64_t ms) {
  poll();
  if (failed_ || !seek(ms)) return false;
  if (gst_element_set_state(pipeline_, GST_STATE_PLAYING) == GST_STATE_CHANGE_FAILURE)
    return false;
  state_ = State::Playing;
  return true;
}

bool MediaDevice::seekTo(int64_t ms) {
  poll();
  if (failed_) return false;
  if (gst_element_set_state(pipeline_, GST_STATE_PAUSED) == GST_STATE_CHANGE_FAILURE ||
      !seek(ms))
    return false;
  state_ = State::Paused;
  return true;
}

bool MediaDevice::stop() {
  poll();
  if (failed_) return false;
  if (gst_element_set_state(pipeline_, GST_STATE_PAUSED) == GST_STATE_CHANGE_FAILURE ||
      !settle(pipeline_))
    return false;
  if (state_ == State::Playing) state_ = State::Paused;
  return true;
}

// A flushing, accurate seek; the pipeline keeps its playing or paused state.
bool MediaDevice::seek(int64_t ms) {
  const auto flags = static_cast<GstSeekFlags>(GST_SEEK_FLAG_FLUSH | GST_SEEK_FLAG_ACCURATE);
  if (!gst_element_seek_simple(pipeline_, GST_FORMAT_TIME, flags, ms * GST_MSECOND)) return false;
  lastPosition_ = ms;
  return settle(pipeline_);
}

std::optional<int64_t> MediaDevice::lengthMs() {
  poll();
  gint64 ns = 0;
  if (!failed_ && gst_element_query_duration(pipeline_, GST_FORMAT_TIME, &ns) && ns >= 0)
    length_ = ns / GST_MSECOND;
  return length_;
}

std::optional<int64_t> MediaDevice::positionMs() {
  const std::optional<int64_t> length = lengthMs();
  if (state_ == State::Ended) return length ? *length : lastPosition_;
  gint64 ns = 0;
  if (!gst_element_query_position(pipeline_, GST_FORMAT_TIME, &ns) || ns < 0) return std::nullopt;
  lastPosition_ = ns / GST_MSECOND;
  if (length) lastPosition_ = std::min(lastPosition_, *length);
  return lastPosition_;
}

}  // namespace qv::media
