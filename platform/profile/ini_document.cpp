// Line-preserving reading and editing of profile files.
#include "platform/profile/ini_document.h"

#include "platform/profile/text.h"

namespace qv::profile {
namespace {

// Expects text already trimmed, so a comment marker after leading blanks still counts.
bool isComment(std::string_view trimmed) {
  return !trimmed.empty() && (trimmed.front() == ';' || trimmed.front() == '#');
}

// The section a header line opens, nullopt when the line is no header.
std::optional<std::string_view> sectionName(std::string_view text) {
  const std::string_view t = trimBlanks(text);
  if (t.empty() || t.front() != '[') return std::nullopt;
  const size_t close = t.find(']');
  if (close == std::string_view::npos) return std::nullopt;
  // The name lies between '[' and the first ']', trimmed, and anything after ']' is ignored: "[
  // Main ] x" gives "Main", "[]" gives an empty name; close is at least 1 because t starts with
  // '['.
  return trimBlanks(t.substr(1, close - 1));
}

// Key name of a "key=value" line, nullopt for any other line.
std::optional<std::string_view> keyName(std::string_view text) {
  const std::string_view t = trimBlanks(text);
  // Comments and headers are ruled out first, so ";a=b" and "[a=b]" are never keys.
  if (isComment(t) || sectionName(t)) return std::nullopt;
  const size_t eq = t.find('=');
  if (eq == std::string_view::npos) return std::nullopt;
  const std::string_view name = trimBlanks(t.substr(0, eq));
  if (name.empty()) return std::nullopt;
  return name;
}

bool hasLineBreak(std::string_view s) { return s.find_first_of("\r\n") != std::string_view::npos; }

bool writable(std::string_view section, std::string_view key, std::string_view value) {
  if (section.empty() || key.empty()) return false;
  if (hasLineBreak(section) || hasLineBreak(key) || hasLineBreak(value)) return false;
  if (section.find(']') != std::string_view::npos || key.find('=') != std::string_view::npos) {
    return false;
  }
  // The key is already trimmed, so its first character starts the written line; ';', '#' or '['
  // there would read back as a comment or header.
  return !isComment(key) && key.front() != '[';
}

}  // namespace

IniDocument::IniDocument(std::string_view bytes) {
  while (!bytes.empty()) {
    Line line;
    const size_t nl = bytes.find('\n');
    std::string_view raw = bytes.substr(0, nl);
    // Without a line feed the rest of the input is one last line; input that ends in a line feed
    // makes no empty line after it.
    bytes.remove_prefix(nl == std::string_view::npos ? bytes.size() : nl + 1);
    // A CR before the line feed, or ending the last line, is part of the
    // line break, so it never becomes part of a value.
    if (!raw.empty() && raw.back() == '\r') {
      raw.remove_suffix(1);
      line.eol = "\r";
    }
    // Only a CR at the very end is taken as part of the line break; a CR anywhere else stays in
    // raw and text.
    if (nl != std::string_view::npos) line.eol += "\n";
    line.raw = raw;
    // Decoding is chosen line by line, so one Latin-1 line does not change how the others are
    // read.
    line.text = isValidUtf8(raw) ? std::string(raw) : latin1ToUtf8(raw);
    lines_.push_back(std::move(line));
  }
}

IniDocument::Place IniDocument::find(std::string_view section, std::string_view key) const {
  Place place;
  bool inside = false;
  for (size_t i = 0; i < lines_.size(); ++i) {
    if (const auto name = sectionName(lines_[i].text)) {
      if (inside) break;  // the first matching section has ended
      inside = sameName(*name, section);
      // sectionEnd starts at the header, so a key added to a section with no keys goes right after
      // its header.
      if (inside) place.sectionEnd = i;
      continue;
    }
    if (!inside) continue;
    if (const auto name = keyName(lines_[i].text)) {
      // Only key lines move sectionEnd, so a new key lands after the last key and before any
      // comments or blank lines that trail the section.
      place.sectionEnd = i;
      // Later duplicates of the key are passed over, but the loop still runs to the end of the
      // section to find its last key line.
      if (!place.keyLine && sameName(*name, key)) place.keyLine = i;
    }
  }
  return place;
}

std::optional<std::string> IniDocument::value(std::string_view section,
                                              std::string_view key) const {
  // Trimmed here so " Main " matches a section named "Main".
  const Place place = find(trimBlanks(section), trimBlanks(key));
  if (!place.keyLine) return std::nullopt;
  const std::string& text = lines_[*place.keyLine].text;
  // keyName only accepts lines with '=', so find cannot return npos here; "a=b=c" gives "b=c".
  return std::string(trimBlanks(std::string_view(text).substr(text.find('=') + 1)));
}

bool IniDocument::setValue(std::string_view section, std::string_view key,
                           std::string_view value) {
  section = trimBlanks(section);
  key = trimBlanks(key);
  if (!writable(section, key, value)) return false;
  const Place place = find(section, key);
  const std::string entry = std::string(key) + "=" + std::string(value);
  if (place.keyLine) {
    Line& line = lines_[*place.keyLine];
    // Everything up to and including the first '=' is kept, spacing included, so "Key = old"
    // becomes "Key =new"; raw takes the UTF-8 text, so a Latin-1 line is written back as UTF-8.
    line.text = line.text.substr(0, line.text.find('=') + 1) + std::string(value);
    line.raw = line.text;
  } else if (place.sectionEnd) {
    insertAfter(place.sectionEnd, entry);
  } else {
    // An empty document gets the header as its first line; otherwise the header follows the last
    // line, which gets a line break if it had none.
    insertAfter(lines_.empty() ? std::nullopt : std::optional<size_t>(lines_.size() - 1),
                std::string("[").append(section).append("]"));
    // The header just inserted is now the last line.
    insertAfter(lines_.size() - 1, entry);
  }
  return true;
}

std::vector<IniDocument::Entry> IniDocument::entries() const {
  std::vector<Entry> found;
  std::optional<std::string> section;
  for (const Line& line : lines_) {
    if (const auto name = sectionName(line.text)) {
      section = std::string(*name);
    } else if (const auto key = keyName(line.text); key && section) {
      const std::string_view text = line.text;
      found.push_back({*section, std::string(*key), std::string(trimBlanks(text.substr(text.find('=') + 1)))});
    }
  }
  return found;
}

void IniDocument::insertAfter(std::optional<size_t> index, std::string text) {
  const std::string eol = lineBreak();
  if (index) {
    std::string& before = lines_[*index].eol;  // the last line may lack its line feed
    // A last line ending in a lone "\r" becomes "\r\n"; one with no break at all takes the file's
    // own line break.
    if (before.empty()) {
      before = eol;
    } else if (before.back() != '\n') {
      before += "\n";
    }
  }
  const size_t at = index ? *index + 1 : 0;
  // New lines are UTF-8 already, so raw and text are the same string.
  lines_.insert(lines_.begin() + static_cast<std::ptrdiff_t>(at), Line{text, eol, text});
}

// The line break the file already uses, "\n" for a new file.
std::string IniDocument::lineBreak() const {
  for (const Line& line : lines_) {
    // The first line that has a line feed decides, so a CRLF file gets CRLF lines.
    if (!line.eol.empty() && line.eol.back() == '\n') return line.eol;
  }
  return "\n";
}

std::string IniDocument::bytes() const {
  std::string out;
  // raw, not text, is written, so lines that were not changed go back byte for byte, Latin-1 ones
  // included.
  for (const Line& line : lines_) out += line.raw + line.eol;
  return out;
}

}  // namespace qv::profile
