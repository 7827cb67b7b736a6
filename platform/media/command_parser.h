// Splits a media command string into its verb, its device name and the words
// that follow. A double-quoted word may hold blanks ("open "/a b/c.wav"") and,
// written twice, a double quote ("open "/say ""hi"".wav"");
// verb and keywords match without regard to case, the device name keeps its
// case because it is a file path.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace qv::media {

struct ParsedCommand {
  std::string verb;                // lower case
  std::string device;              // without its quotes; may be empty ("")
  std::vector<std::string> words;  // the rest, lower case
};

// std::nullopt for an empty command, a missing device name or an unclosed
// quote.
std::optional<ParsedCommand> parseCommand(std::string_view text);

// A device name as one quoted word: in double quotes, each double quote of
// the name doubled, so any path (blanks, quotes) parses back to itself.
std::string quoteDeviceName(std::string_view name);

// A whole non-negative decimal number, as used for times ("from 1500").
std::optional<int64_t> parseMilliseconds(std::string_view word);

}  // namespace qv::media
