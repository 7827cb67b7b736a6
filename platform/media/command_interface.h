// The command-string interface to the media devices, in the manner of
// mciSendString: "open", "close", "play [from N]", "seek to N", "stop",
// "status length|position", "set time format milliseconds", each followed by
// the device name (the file path, in double quotes when it holds blanks).
// Times are in milliseconds. The MCI control speaks only this interface, so a
// test can put its own devices behind it.
#pragma once

#include <string>
#include <string_view>

namespace qv::media {

// Results of a command; Ok is 0, everything else is a failure.
enum class MediaError {
  Ok = 0,
  UnrecognizedCommand,   // unknown verb or keyword, missing or extra words
  InvalidDeviceName,     // empty name, or no open device of that name
  DeviceAlreadyOpen,     // "open" of a name that is open already
  FileNotFound,          // "open" of a path that names no file
  CannotPlayFile,        // no decoder takes the file, or no output at all
  OutOfRange,            // a position past the end of the media
  StatusUnavailable,     // the media cannot tell its length or position now
};

class CommandInterface {
 public:
  virtual ~CommandInterface() = default;
  // Carries out one command. A "status" query writes its answer (a decimal
  // number of milliseconds) into reply; reply is left alone on failure and
  // for every other command.
  virtual MediaError sendString(std::string_view command, std::string& reply) = 0;
};

// The process-wide interpreter over GStreamer; created on first use.
CommandInterface& systemMedia();

}  // namespace qv::media
