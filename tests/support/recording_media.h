// Test helper: the real media devices with every command they are sent
// logged, so a test can tell which file a control opened.
#pragma once

#include <QString>

#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

#include "platform/media/command_interface.h"
#include "platform/media/command_parser.h"

namespace qv::test {

class RecordingMedia : public media::CommandInterface {
 public:
  media::MediaError sendString(std::string_view command, std::string& reply) override {
    log.emplace_back(command);
    return media::systemMedia().sendString(command, reply);
  }
  bool opened(const QString& path) const {
    const std::string open = "open " + media::quoteDeviceName(path.toStdString());
    return std::find(log.begin(), log.end(), open) != log.end();
  }
  std::vector<std::string> log;
};

}  // namespace qv::test
