// GStreamer is initialised once per process, on first use of a media device.
#pragma once

namespace qv::media {

// True when GStreamer is initialised (now or before); false when it cannot be.
bool gstreamerReady();

}  // namespace qv::media
