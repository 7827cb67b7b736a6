// The entry of the media module: the process's interpreter over GStreamer,
// to which systemMedia() hands every command.
#include "platform/media/media_commands.h"

extern "C" __attribute__((visibility("default"))) qv::media::CommandInterface* qv_media_interpreter() {
  static qv::media::MediaCommands commands(qv::media::outputDriverFromEnvironment());
  return &commands;
}
