// The output drivers a media device can play into.
//
//   Auto  the desktop's audio output (autoaudiosink). A device whose pipeline
//         cannot start because its audio sink fails falls back to Null.
//   Null  a sink that discards the sound but keeps real time (fakesink
//         sync=true), so lengths, positions and the end of the media behave as
//         with a sound card: the driver of headless machines and tests.
//
// The environment variable QV_AUDIO_SINK chooses: "null" forces Null; unset,
// "auto" or any other value means Auto.
#pragma once

#include <gst/gst.h>

namespace qv::media {

enum class OutputDriver { Auto, Null };

OutputDriver outputDriverFromEnvironment();

// A new sink element (floating reference) for the driver.
GstElement* makeAudioSink(OutputDriver driver);

}  // namespace qv::media
