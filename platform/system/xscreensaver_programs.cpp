// Reading and changing xscreensaver's programs list in any wrapping.
#include "platform/system/xscreensaver_programs.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>

namespace qv::sys::xscreensaver {
namespace {

// KeyLine matches only at a line's start, so this key never finds the defaults' "*programs:" line,
// which starts with the asterisk.
constexpr char kUserKey[] = "programs:";
constexpr char kDefaultsKey[] = "*programs:";
constexpr char kSelectedKey[] = "selected:";
// The separator is a backslash and the letter n. The continuation is a backslash and a real
// newline, which carries the value on to the next line.
constexpr char kSeparator[] = "\\n";
constexpr char kContinuation[] = "\\\n";

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

// Where a line starting with `key` lies; npos when none does.
std::size_t KeyLine(const std::string& text, const std::string& key) {
  // Steps from line start to line start. compare gives nonzero when fewer than key.size()
  // characters remain, so a key cut off at the text's end never matches.
  for (std::size_t p = 0; p < text.size();) {
    if (text.compare(p, key.size(), key) == 0) return p;
    p = text.find('\n', p);
    if (p == std::string::npos) break;
    ++p;
  }
  return std::string::npos;
}

// The words of one program's span, the wrapping undone: continuations go,
// blanks collapse to one space, the trailing "\n" goes.
std::string Unwrapped(const std::string& span) {
  std::string words;
  bool blank = false;
  for (std::size_t i = 0; i < span.size(); ++i) {
    // A continuation and a separator each count as one blank. Example: a continuation, two spaces,
    // "Cubes" cubes -root and a separator unwrap to "Cubes" cubes -root.
    if (span[i] == '\\' && i + 1 < span.size() && (span[i + 1] == '\n' || span[i + 1] == 'n')) {
      ++i;
      blank = true;
      continue;
    }
    if (IsBlank(span[i]) || span[i] == '\n') {
      blank = true;
      continue;
    }
    if (blank && !words.empty()) words += ' ';
    blank = false;
    words += span[i];
  }
  return words;
}

// Splits "[-] [visual:] ["Name"] command" into the program's name and command.
void ParseEntry(const std::string& words, Program& program) {
  std::size_t p = 0;
  const auto skipBlanks = [&] {
    while (p < words.size() && words[p] == ' ') ++p;
  };
  // Example: - GL: "Cubes" cubes -root gives the name Cubes and the command cubes -root. A first
  // word ending in a colon is skipped only when it is longer than the colon and holds no quote or
  // slash.
  if (p < words.size() && words[p] == '-') ++p;
  skipBlanks();
  const std::size_t wordEnd = std::min(words.find(' ', p), words.size());
  const std::string first = words.substr(p, wordEnd - p);
  if (first.size() > 1 && first.back() == ':' && first.find_first_of("\"'/") == std::string::npos) {
    p = wordEnd;
    skipBlanks();
  }
  if (p < words.size() && words[p] == '"') {
    // Without a closing quote the name stays empty and the quote stays part of the command.
    const std::size_t close = words.find('"', p + 1);
    if (close != std::string::npos) {
      program.name = words.substr(p + 1, close - p - 1);
      p = close + 1;
      skipBlanks();
    }
  }
  program.command = words.substr(p);
}

// A space and a separator follow the entry, so an added program ends like the ones before it.
std::string Entry(const std::string& entry) { return "  " + entry + " " + kSeparator; }

// The text with `selected:` moved to follow the removal of the programs at
// these indices (ascending).
std::string SelectedAfterRemoval(const std::string& text, const std::vector<int>& removed) {
  const std::optional<int> selected = Selected(text);
  if (!selected || *selected < 0) return text;
  int now = *selected;
  // Example: selected 5 with {1, 3} removed becomes 3. With {2, 5} removed, the match sets it to
  // -1.
  for (const int index : removed) {
    if (index == *selected) {
      now = -1;
      break;
    }
    if (index < *selected) --now;
  }
  // An unchanged index leaves the text as it is. Otherwise the line exists, since Selected read
  // it.
  if (now == *selected) return text;
  const std::size_t line = KeyLine(text, kSelectedKey);
  std::size_t begin = line + std::string(kSelectedKey).size();
  while (begin < text.size() && IsBlank(text[begin])) ++begin;
  std::size_t end = begin;
  // Only an optional minus and its digits are replaced, so the rest of that line is kept.
  if (end < text.size() && text[end] == '-') ++end;
  while (end < text.size() && std::isdigit(static_cast<unsigned char>(text[end]))) ++end;
  return text.substr(0, begin) + std::to_string(now) + text.substr(end);
}

}  // namespace

std::optional<ProgramsList> FindPrograms(const std::string& text, const std::string& key) {
  const std::size_t line = KeyLine(text, key);
  if (line == std::string::npos) return std::nullopt;
  ProgramsList list;
  list.valueBegin = line + key.size();
  list.valueEnd = text.size();
  std::size_t start = list.valueBegin;
  const auto close = [&](std::size_t end) {
    Program program;
    ParseEntry(Unwrapped(text.substr(start, end - start)), program);
    program.begin = start;
    program.end = end;
    // A span with no command, such as only blanks and continuations, is dropped, yet start still
    // moves past it.
    if (!program.command.empty()) list.programs.push_back(program);
    start = end;
  };
  for (std::size_t i = list.valueBegin; i < text.size(); ++i) {
    // A backslash always takes the next character with it, so a continuation's newline never ends
    // the value.
    if (text[i] == '\\' && i + 1 < text.size()) {
      // Each separator closes a span that includes it and the wrapping before it, so a program
      // begins where the previous separator ends.
      if (text[i + 1] == 'n') close(i + 2);
      ++i;
      continue;
    }
    if (text[i] == '\n') {
      list.valueEnd = i;
      break;
    }
  }
  // Text after the last separator forms a final program whose span has no separator.
  if (start < list.valueEnd) close(list.valueEnd);
  return list;
}

std::string CommandWord(const std::string& command) {
  std::string word;
  char quote = 0;
  bool escaped = false;
  // Example: 'my saver' -root gives my saver, and a backslash before a space keeps that space in
  // the word.
  for (const char c : command) {
    if (escaped) {
      word += c;
      escaped = false;
    } else if (quote) {
      if (c == quote)
        quote = 0;
      else
        word += c;
    } else if (c == '\\') {
      escaped = true;
    } else if (c == '\'' || c == '"') {
      quote = c;
    } else if (c == ' ') {
      break;
    } else {
      word += c;
    }
  }
  return word;
}

std::optional<std::string> WithProgram(const std::string& text, const std::string& entry, const IsOurs& isOurs,
                                       const std::optional<std::string>& defaults) {
  std::optional<ProgramsList> list = FindPrograms(text, kUserKey);
  if (!list) {
    if (!defaults) return std::nullopt;
    // The list goes on a line of its own under the user key. The recursion, given no defaults,
    // finds it there and never recurses again.
    std::string filled = text;
    if (!filled.empty() && filled.back() != '\n') filled += '\n';
    filled += kUserKey + *defaults + "\n";
    return WithProgram(filled, entry, isOurs, std::nullopt);
  }
  Program wanted;
  ParseEntry(Unwrapped(entry), wanted);
  // The first program that isOurs accepts decides the result, and any later one of ours is left
  // alone.
  for (const Program& program : list->programs) {
    if (!isOurs(program)) continue;
    // Ours as xscreensaver-settings saves it (its name left out where it
    // matches the command's, "-root" as "--root") stays as it is.
    if (CommandWord(program.command) == CommandWord(wanted.command)) return text;
    // An earlier form is rewritten in its place, its wrapping before and
    // its "\n" after kept.
    std::size_t begin = program.begin;
    // Skipping blanks and continuations puts the entry where the old words began, keeping the
    // wrapping before them.
    while (begin < program.end && (IsBlank(text[begin]) || text.compare(begin, 2, kContinuation) == 0))
      begin += IsBlank(text[begin]) ? 1 : 2;
    const bool separated = text.compare(program.end - 2, 2, kSeparator) == 0;
    // Ending before the separator keeps it after the new entry.
    const std::size_t end = separated ? program.end - 2 : program.end;
    return text.substr(0, begin) + entry + " " + text.substr(end);
  }
  // With no programs, the entry goes on a continued line just before the newline that ends the
  // value.
  if (list->programs.empty()) return text.substr(0, list->valueEnd) + kContinuation + Entry(entry) +
                                    text.substr(list->valueEnd);
  const Program& last = list->programs.back();
  const bool separated = text.compare(last.end - 2, 2, kSeparator) == 0;
  // A last program without a separator gets one first, so the entry becomes a program of its own.
  return text.substr(0, last.end) + (separated ? "" : std::string(" ") + kSeparator) + kContinuation +
         Entry(entry) + text.substr(last.end);
}

std::string WithoutPrograms(const std::string& text, const IsOurs& isOurs) {
  const std::optional<ProgramsList> list = FindPrograms(text, kUserKey);
  if (!list) return text;
  std::vector<int> removed;
  for (std::size_t i = 0; i < list->programs.size(); ++i)
    if (isOurs(list->programs[i])) removed.push_back(static_cast<int>(i));
  if (removed.empty()) return text;
  std::string result = text;
  // Erasing from the back keeps the earlier spans' offsets valid. Each span takes its separator
  // and its leading wrapping with it, and `removed` stays ascending for SelectedAfterRemoval.
  for (auto it = removed.rbegin(); it != removed.rend(); ++it) {
    const Program& program = list->programs[static_cast<std::size_t>(*it)];
    result.erase(program.begin, program.end - program.begin);
  }
  return SelectedAfterRemoval(result, removed);
}

bool HasProgram(const std::string& text, const IsOurs& isOurs) {
  const std::optional<ProgramsList> list = FindPrograms(text, kUserKey);
  return list && std::any_of(list->programs.begin(), list->programs.end(), isOurs);
}

std::optional<std::string> DefaultProgramsValue(const std::string& appDefaults) {
  const std::optional<ProgramsList> list = FindPrograms(appDefaults, kDefaultsKey);
  // The value is returned raw, with its wrapping kept and without the newline that ends it.
  if (!list || list->programs.empty()) return std::nullopt;
  return appDefaults.substr(list->valueBegin, list->valueEnd - list->valueBegin);
}

std::string PreferencesFromDefaults(const std::string& defaultsValue) {
  return "# XScreenSaver preferences, begun by quorvane-install with the system's list of programs.\n\n" +
         std::string(kUserKey) + defaultsValue + "\n";
}

std::optional<int> Selected(const std::string& text) {
  const std::size_t line = KeyLine(text, kSelectedKey);
  if (line == std::string::npos) return std::nullopt;
  const char* begin = text.c_str() + line + std::string(kSelectedKey).size();
  char* end = nullptr;
  // strtol skips whitespace after the key and stops at the first non-digit. A value with no digits
  // gives nullopt.
  const long value = std::strtol(begin, &end, 10);
  if (end == begin) return std::nullopt;
  return static_cast<int>(value);
}

}  // namespace qv::sys::xscreensaver
