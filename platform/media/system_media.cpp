// The process's media interpreter. The media module (GStreamer, its plugins
// and libraries) is loaded from the running program's folder on the first
// command, so starting a program costs nothing for sounds it may never play.
// Without the module no media opens, as on a machine without a sound
// device; the reason is told once on the standard error.
#include <dlfcn.h>

#include <cstdio>
#include <filesystem>
#include <mutex>
#include <string>

#include "platform/media/command_interface.h"
#include "platform/media/command_parser.h"
#include "platform/system/layout_names.h"

namespace qv::media {
namespace {

constexpr char kEntryName[] = "qv_media_interpreter";

// Answers every command as an interpreter whose devices never open.
class NoMedia : public CommandInterface {
 public:
  MediaError sendString(std::string_view text, std::string&) override {
    const std::optional<ParsedCommand> command = parseCommand(text);
    if (!command) return MediaError::UnrecognizedCommand;
    return command->verb == "open" ? MediaError::CannotPlayFile : MediaError::InvalidDeviceName;
  }
};

CommandInterface* loadModule() {
  std::error_code ec;
  const std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", ec);
  if (ec) {
    std::fprintf(stderr, "quorvane: sounds are off: the program's folder is unknown (%s)\n", ec.message().c_str());
    return nullptr;
  }
  const std::string path = (program.parent_path() / names::kMediaModule).string();
  // Kept loaded for the life of the process: its devices may play to the end.
  void* module = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (!module) {
    std::fprintf(stderr, "quorvane: sounds are off: %s\n", dlerror());
    return nullptr;
  }
  using Entry = CommandInterface* (*)();
  const auto entry = reinterpret_cast<Entry>(dlsym(module, kEntryName));
  if (!entry) {
    std::fprintf(stderr, "quorvane: sounds are off: %s has no %s\n", path.c_str(), kEntryName);
    return nullptr;
  }
  return entry();
}

class LoadedOnFirstCommand : public CommandInterface {
 public:
  MediaError sendString(std::string_view text, std::string& reply) override {
    std::call_once(loaded_, [this] {
      interpreter_ = loadModule();
      if (!interpreter_) interpreter_ = &none_;
    });
    return interpreter_->sendString(text, reply);
  }

 private:
  std::once_flag loaded_;
  CommandInterface* interpreter_ = nullptr;
  NoMedia none_;
};

}  // namespace

CommandInterface& systemMedia() {
  static LoadedOnFirstCommand media;
  return media;
}

}  // namespace qv::media
