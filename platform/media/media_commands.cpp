// Carries out media command strings on the open devices.
#include "platform/media/media_commands.h"

#include <filesystem>

#include "platform/media/gst_runtime.h"

namespace qv::media {
namespace {

// Maps a device call's bool onto Ok or the given error code.
MediaError result(bool ok, MediaError failure) { return ok ? MediaError::Ok : failure; }

// The error_code overload never throws. A directory, a missing path or an unreadable location all
// give false, which open() reports as FileNotFound.
bool isFile(const std::string& path) {
  std::error_code ec;
  return std::filesystem::is_regular_file(path, ec);
}

// The time in "to N" / "from N".
std::optional<int64_t> timeAfter(const ParsedCommand& command, std::string_view keyword) {
  // Exactly the keyword and one number are accepted. For example, "from -5", "from 1.5" or "from
  // 10 to 20" all give nullopt, which callers report as UnrecognizedCommand.
  if (command.words.size() != 2 || command.words[0] != keyword) return std::nullopt;
  return parseMilliseconds(command.words[1]);
}

}  // namespace

MediaCommands::MediaCommands(OutputDriver driver) : driver_(driver) {}

// Parsing happens before the lock, so a malformed command fails without waiting for one that is
// running. The mutex makes commands from different threads run one after another.
MediaError MediaCommands::sendString(std::string_view text, std::string& reply) {
  const std::optional<ParsedCommand> command = parseCommand(text);
  if (!command) return MediaError::UnrecognizedCommand;
  std::lock_guard lock(mutex_);
  return run(*command, reply);
}

// open is handled first because it needs the device to be absent. Every other verb is checked on
// its own, so an unknown verb on an unknown device still gives UnrecognizedCommand. A close or
// stop followed by extra words falls through to UnrecognizedCommand.
MediaError MediaCommands::run(const ParsedCommand& command, std::string& reply) {
  if (command.verb == "open") return open(command);
  const auto found = devices_.find(command.device);
  const bool known = found != devices_.end();
  MediaDevice* device = known ? found->second.get() : nullptr;
  const bool bare = command.words.empty();
  if (command.verb == "close" && bare) {
    if (!known) return MediaError::InvalidDeviceName;
    // Erasing destroys the MediaDevice, which sets its pipeline to the null state and releases it.
    devices_.erase(found);
    return MediaError::Ok;
  }
  if (command.verb == "stop" && bare)
    return known ? result(device->stop(), MediaError::CannotPlayFile) : MediaError::InvalidDeviceName;
  if (command.verb == "play") return known ? play(*device, command) : MediaError::InvalidDeviceName;
  if (command.verb == "seek") return known ? seek(*device, command) : MediaError::InvalidDeviceName;
  if (command.verb == "status")
    return known ? status(*device, command, reply) : MediaError::InvalidDeviceName;
  // setTimeFormat never touches the device, but the device must still be open.
  if (command.verb == "set") return known ? setTimeFormat(command) : MediaError::InvalidDeviceName;
  return MediaError::UnrecognizedCommand;
}

// The order of checks decides which error is reported; for example, a name already open gives
// DeviceAlreadyOpen even if its file has since been deleted. GStreamer is first initialised only
// when a real file is being opened.
MediaError MediaCommands::open(const ParsedCommand& command) {
  if (!command.words.empty()) return MediaError::UnrecognizedCommand;
  if (command.device.empty()) return MediaError::InvalidDeviceName;
  if (devices_.contains(command.device)) return MediaError::DeviceAlreadyOpen;
  if (!isFile(command.device)) return MediaError::FileNotFound;
  if (!gstreamerReady()) return MediaError::CannotPlayFile;
  auto device = MediaDevice::open(command.device, driver_);
  if (!device) return MediaError::CannotPlayFile;
  // The key is the device name exactly as written, so "./a.wav" and "a.wav" open two separate
  // devices on one file.
  devices_.emplace(command.device, std::move(device));
  return MediaError::Ok;
}

MediaError MediaCommands::play(MediaDevice& device, const ParsedCommand& command) {
  if (command.words.empty()) return result(device.play(), MediaError::CannotPlayFile);
  const std::optional<int64_t> from = timeAfter(command, "from");
  if (!from) return MediaError::UnrecognizedCommand;
  // An unknown length counts as 0, so only "from 0" is accepted then. A time equal to the length
  // is allowed: with length 3000, 3000 passes and 3001 is OutOfRange.
  if (*from > device.lengthMs().value_or(0)) return MediaError::OutOfRange;
  return result(device.playFrom(*from), MediaError::CannotPlayFile);
}

MediaError MediaCommands::seek(MediaDevice& device, const ParsedCommand& command) {
  const std::optional<int64_t> to = timeAfter(command, "to");
  if (!to) return MediaError::UnrecognizedCommand;
  // Same bound as play: when the length is unknown, any time above 0 is OutOfRange.
  if (*to > device.lengthMs().value_or(0)) return MediaError::OutOfRange;
  return result(device.seekTo(*to), MediaError::CannotPlayFile);
}

MediaError MediaCommands::status(MediaDevice& device, const ParsedCommand& command,
                                 std::string& reply) {
  if (command.words.size() != 1) return MediaError::UnrecognizedCommand;
  std::optional<int64_t> value;
  if (command.words[0] == "length")
    value = device.lengthMs();
  else if (command.words[0] == "position")
    value = device.positionMs();
  else
    return MediaError::UnrecognizedCommand;
  if (!value) return MediaError::StatusUnavailable;
  // reply changes only on success, as CommandInterface promises.
  reply = std::to_string(*value);
  return MediaError::Ok;
}

// Milliseconds are the one time format the devices keep.
MediaError MediaCommands::setTimeFormat(const ParsedCommand& command) {
  const auto& w = command.words;
  const bool timeFormat = w.size() == 3 && w[0] == "time" && w[1] == "format";
  if (!timeFormat) return MediaError::UnrecognizedCommand;
  // "ms" is accepted as well as "milliseconds"; any other format is rejected.
  return w[2] == "milliseconds" || w[2] == "ms" ? MediaError::Ok : MediaError::UnrecognizedCommand;
}

}  // namespace qv::media
