// One profile file held as its lines, so a change touches only the line it
// concerns and every other line (comments, blank lines, foreign keys, lines
// without "=") goes back to disk byte for byte.
//
// A line "[Name]" opens section Name; "key=value" lines belong to the section
// above them; a line whose first non-blank character is ';' or '#' is a
// comment. Names match without regard to letter case, and the first matching
// section and the first matching key in it win. A line that is not valid
// UTF-8 is read as Latin-1.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace qv::profile {

class IniDocument {
 public:
  explicit IniDocument(std::string_view bytes);

  // The value after the first "=", trimmed of blanks; nullopt when the
  // section or the key is missing.
  std::optional<std::string> value(std::string_view section, std::string_view key) const;

  // Replaces the value in place, or adds the key after the last key line of
  // its section, or adds the section and key at the end. Names and value are
  // UTF-8; false (and no change) when they cannot be written as one line
  // each: line breaks anywhere, '=' in the key, ']' in the section, a key
  // that would read as a comment or section, an empty name.
  bool setValue(std::string_view section, std::string_view key, std::string_view value);

  struct Entry {
    std::string section;
    std::string key;
    std::string value;
  };
  // Every key line in file order with the section it belongs to (keys
  // before any section are left out).
  std::vector<Entry> entries() const;

  std::string bytes() const;

 private:
  struct Line {
    std::string raw;   // as read, without the line break
    std::string eol;   // "\n", "\r\n", or "\r" or "" for a last line without a line feed
    std::string text;  // raw as UTF-8 (Latin-1 lines converted)
  };
  struct Place {
    std::optional<size_t> keyLine;
    std::optional<size_t> sectionEnd;  // the line new keys go after
  };

  Place find(std::string_view section, std::string_view key) const;
  void insertAfter(std::optional<size_t> index, std::string text);
  std::string lineBreak() const;

  std::vector<Line> lines_;
};

}  // namespace qv::profile
