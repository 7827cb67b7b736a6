// Tokenizer for media command strings.
#include "platform/media/command_parser.h"

#include <cctype>
#include <charconv>

namespace qv::media {
namespace {

std::string lowerCase(std::string s) {
  for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return s;
}

bool isBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

// Words separated by blanks; a word that starts with a double quote runs to
// the next double quote. std::nullopt when a quote is left open.
std::optional<std::vector<std::string>> splitWords(std::string_view text) {
  std::vector<std::string> words;
  size_t i = 0;
  while (true) {
    while (i < text.size() && isBlank(text[i])) ++i;
    if (i == text.size()) return words;
    if (text[i] == '"') {
      // Inside quotes a doubled quote stands for one quote of the word.
      std::string word;
      size_t at = i + 1;
      while (true) {
        const size_t close = text.find('"', at);
        if (close == std::string_view::npos) return std::nullopt;
        word.append(text.substr(at, close - at));
        if (close + 1 < text.size() && text[close + 1] == '"') {
          word.push_back('"');
          at = close + 2;
          continue;
        }
        i = close + 1;
        break;
      }
      words.push_back(std::move(word));
    } else {
      const size_t start = i;
      while (i < text.size() && !isBlank(text[i])) ++i;
      words.emplace_back(text.substr(start, i - start));
    }
  }
}

}  // namespace

std::optional<ParsedCommand> parseCommand(std::string_view text) {
  auto words = splitWords(text);
  if (!words || words->size() < 2) return std::nullopt;
  ParsedCommand command;
  command.verb = lowerCase((*words)[0]);
  command.device = (*words)[1];
  for (size_t i = 2; i < words->size(); ++i) command.words.push_back(lowerCase((*words)[i]));
  return command;
}

std::string quoteDeviceName(std::string_view name) {
  std::string quoted = "\"";
  for (const char c : name) {
    if (c == '"') quoted.push_back('"');
    quoted.push_back(c);
  }
  quoted.push_back('"');
  return quoted;
}

std::optional<int64_t> parseMilliseconds(std::string_view word) {
  int64_t value = 0;
  const char* end = word.data() + word.size();
  const auto [stop, error] = std::from_chars(word.data(), end, value);
  if (word.empty() || error != std::errc() || stop != end || value < 0) return std::nullopt;
  return value;
}

}  // namespace qv::media
