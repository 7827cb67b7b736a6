// The command interpreter over GStreamer: one MediaDevice per open file,
// named by the file's path. Commands may come from any thread; they run one
// at a time.
#pragma once

#include <map>
#include <memory>
#include <mutex>

#include "platform/media/audio_output.h"
#include "platform/media/command_interface.h"
#include "platform/media/command_parser.h"
#include "platform/media/media_device.h"

namespace qv::media {

class MediaCommands : public CommandInterface {
 public:
  explicit MediaCommands(OutputDriver driver);
  MediaError sendString(std::string_view command, std::string& reply) override;

 private:
  MediaError run(const ParsedCommand& command, std::string& reply);
  MediaError open(const ParsedCommand& command);
  MediaError play(MediaDevice& device, const ParsedCommand& command);
  MediaError seek(MediaDevice& device, const ParsedCommand& command);
  MediaError status(MediaDevice& device, const ParsedCommand& command, std::string& reply);
  MediaError setTimeFormat(const ParsedCommand& command);

  const OutputDriver driver_;
  std::mutex mutex_;
  std::map<std::string, std::unique_ptr<MediaDevice>> devices_;
};

}  // namespace qv::media
