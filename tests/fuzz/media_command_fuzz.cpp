// Fuzzer for the media command strings: any text must parse without a
// fault; what parses must have its verb and keywords in lower case, must
// read back the same when written again with every word quoted, and a time
// word must read as the whole number it spells.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "platform/media/command_parser.h"

namespace {

using qv::media::ParsedCommand;

void check(bool condition) {
  if (!condition) std::abort();
}

bool hasUpperCase(std::string_view s) {
  for (char c : s) {
    if (c >= 'A' && c <= 'Z') return true;
  }
  return false;
}

// The value of a word of decimal digits, with an optional minus before a
// zero; nullopt for anything else or a number past int64.
std::optional<int64_t> spelledNumber(std::string_view word) {
  const bool minus = !word.empty() && word.front() == '-';
  if (minus) word.remove_prefix(1);
  if (word.empty()) return std::nullopt;
  int64_t n = 0;
  for (char c : word) {
    if (c < '0' || c > '9') return std::nullopt;
    if (n > (INT64_MAX - (c - '0')) / 10) return std::nullopt;
    n = n * 10 + (c - '0');
  }
  if (minus && n != 0) return std::nullopt;
  return n;
}

std::string rewritten(const ParsedCommand& command) {
  std::string text = qv::media::quoteDeviceName(command.verb) + " " +
                     qv::media::quoteDeviceName(command.device);
  for (const std::string& word : command.words) text += " " + qv::media::quoteDeviceName(word);
  return text;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const auto command = qv::media::parseCommand(text);
  if (!command) return 0;
  check(!hasUpperCase(command->verb));
  for (const std::string& word : command->words) {
    check(!hasUpperCase(word));
    check(qv::media::parseMilliseconds(word) == spelledNumber(word));
  }
  const auto again = qv::media::parseCommand(rewritten(*command));
  check(again && again->verb == command->verb && again->device == command->device &&
        again->words == command->words);
  return 0;
}
