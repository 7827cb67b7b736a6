// Short sounds written by the tests themselves: a WAV of any length (a quiet
// sine tone) and, when GStreamer has an MP3 encoder, an MP3 made from it.
#pragma once

#include <gst/gst.h>

#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace qv::testing {

// 8 kHz, mono, 16-bit PCM: small files, exact lengths.
inline void writeToneWav(const std::filesystem::path& path, double seconds) {
  constexpr uint32_t kRate = 8000;
  const auto frames = static_cast<uint32_t>(seconds * kRate);
  std::vector<int16_t> samples(frames);
  for (uint32_t i = 0; i < frames; ++i)
    samples[i] = static_cast<int16_t>(3000 * std::sin(2 * M_PI * 440.0 * i / kRate));
  const uint32_t dataBytes = frames * 2;
  std::ofstream out(path, std::ios::binary);
  auto u32 = [&](uint32_t v) { out.write(reinterpret_cast<const char*>(&v), 4); };
  auto u16 = [&](uint16_t v) { out.write(reinterpret_cast<const char*>(&v), 2); };
  out.write("RIFF", 4);
  u32(36 + dataBytes);
  out.write("WAVEfmt ", 8);
  u32(16);
  u16(1);  // PCM
  u16(1);  // mono
  u32(kRate);
  u32(kRate * 2);
  u16(2);
  u16(16);
  out.write("data", 4);
  u32(dataBytes);
  out.write(reinterpret_cast<const char*>(samples.data()), dataBytes);
}

// Encodes a WAV file to MP3; false when no encoder is installed.
inline bool encodeMp3(const std::filesystem::path& wav, const std::filesystem::path& mp3) {
  gst_init(nullptr, nullptr);
  const std::string description = "filesrc location=\"" + wav.string() +
                                  "\" ! wavparse ! audioconvert ! audioresample ! "
                                  "lamemp3enc ! xingmux ! filesink location=\"" + mp3.string() + "\"";
  GError* error = nullptr;
  GstElement* pipeline = gst_parse_launch(description.c_str(), &error);
  if (error) {
    g_error_free(error);
    if (pipeline) gst_object_unref(pipeline);
    return false;
  }
  gst_element_set_state(pipeline, GST_STATE_PLAYING);
  GstBus* bus = gst_element_get_bus(pipeline);
  GstMessage* done = gst_bus_timed_pop_filtered(
      bus, 10 * GST_SECOND, static_cast<GstMessageType>(GST_MESSAGE_EOS | GST_MESSAGE_ERROR));
  const bool ok = done && GST_MESSAGE_TYPE(done) == GST_MESSAGE_EOS;
  if (done) gst_message_unref(done);
  gst_object_unref(bus);
  gst_element_set_state(pipeline, GST_STATE_NULL);
  gst_object_unref(pipeline);
  return ok;
}

}  // namespace qv::testing
