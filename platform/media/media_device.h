// One open media file: a GStreamer playbin of its own, so that several files
// play at the same time. The pipeline's bus is polled on every call, so the
// end of the media is known without any event loop.
//
// States (poll() runs at the start of every public call):
//
//   open() ──> Paused ──play()/playFrom()──> Playing ──end of stream or
//                ^  ^                          │       stream error (poll)──> Ended
//                │  └────────stop()────────────┘                                │
//                └──────────seekTo()──────────────────── playFrom() ────────────┘
//
// play() in Ended plays nothing: the position stays at the end, as with a
// device that has played its media through. After a stream error the device
// stays Ended for good.
#pragma once

#include <gst/gst.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "platform/media/audio_output.h"

namespace qv::media {

class MediaDevice {
 public:
  // Opens the file and prepares it to play from its start; nullptr when no
  // decoder takes it or it cannot be prepared within a few seconds.
  static std::unique_ptr<MediaDevice> open(const std::string& path, OutputDriver driver);
  ~MediaDevice();
  MediaDevice(const MediaDevice&) = delete;
  MediaDevice& operator=(const MediaDevice&) = delete;

  bool play();
  bool playFrom(int64_t ms);
  bool seekTo(int64_t ms);
  bool stop();
  std::optional<int64_t> lengthMs();
  std::optional<int64_t> positionMs();

 private:
  enum class State { Paused, Playing, Ended };
  explicit MediaDevice(GstElement* pipeline);
  void poll();
  bool seek(int64_t ms);

  GstElement* pipeline_;
  State state_ = State::Paused;
  bool failed_ = false;
  std::optional<int64_t> length_;
  int64_t lastPosition_ = 0;
};

}  // namespace qv::media
