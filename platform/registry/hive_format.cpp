// Parser and writer of the .reg text form.
#include "platform/registry/hive_format.h"

#include <cstdio>
#include <optional>

#include "platform/profile/text.h"

namespace qv::reg {
namespace {

using qv::profile::isValidUtf8;
using qv::profile::sameName;
using qv::profile::trimBlanks;
using qv::profile::utf16ToUtf8;

constexpr std::string_view kHeader = "Windows Registry Editor Version 5.00";
constexpr std::string_view kBom = "\xEF\xBB\xBF";
constexpr std::string_view kBomUtf16Le = "\xFF\xFE";
constexpr std::string_view kBomUtf16Be = "\xFE\xFF";

bool startsWith(std::string_view s, std::string_view prefix) {
  return s.substr(0, prefix.size()) == prefix;
}

std::optional<unsigned> hexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return std::nullopt;
}

// A hexadecimal number of 1 to 8 digits.
std::optional<uint32_t> parseHexNumber(std::string_view s) {
  if (s.empty() || s.size() > 8) return std::nullopt;
  uint32_t n = 0;
  for (char c : s) {
    const auto d = hexDigit(c);
    if (!d) return std::nullopt;
    n = n * 16 + *d;
  }
  return n;
}

// "0f,10" (blanks allowed around bytes; empty for no bytes).
std::optional<std::vector<uint8_t>> parseHexBytes(std::string_view s) {
  std::vector<uint8_t> bytes;
  if (trimBlanks(s).empty()) return bytes;
  for (;;) {
    const size_t comma = s.find(',');
    const std::string_view item = trimBlanks(s.substr(0, comma));
    if (item.size() != 2) return std::nullopt;
    const auto n = parseHexNumber(item);
    if (!n) return std::nullopt;
    bytes.push_back(static_cast<uint8_t>(*n));
    if (comma == std::string_view::npos) return bytes;
    s.remove_prefix(comma + 1);
  }
}

// Reads a quoted, escaped text at the start of s and removes it from s.
std::optional<std::string> takeQuoted(std::string_view& s) {
  if (s.empty() || s.front() != '"') return std::nullopt;
  std::string out;
  for (size_t i = 1; i < s.size(); ++i) {
    const char c = s[i];
    if (c == '"') {
      s.remove_prefix(i + 1);
      return out;
    }
    if (c == '\\') {
      if (i + 1 >= s.size() || (s[i + 1] != '\\' && s[i + 1] != '"')) return std::nullopt;
      ++i;
    }
    out += s[i];
  }
  return std::nullopt;
}

std::string quote(std::string_view text) {
  std::string out = "\"";
  for (char c : text) {
    if (c == '\\' || c == '"') out += '\\';
    out += c;
  }
  return out + "\"";
}

std::optional<Value> parseData(std::string_view data) {
  if (data.empty()) return std::nullopt;
  if (data.front() == '"') {
    auto text = takeQuoted(data);
    if (!text || !trimBlanks(data).empty()) return std::nullopt;
    Value v{Kind::String, {text->begin(), text->end()}};
    v.data.push_back(0);
    return v;
  }
  if (startsWith(data, "dword:")) {
    const auto n = parseHexNumber(trimBlanks(data.substr(6)));
    if (!n) return std::nullopt;
    return Value{Kind::Dword, {static_cast<uint8_t>(*n), static_cast<uint8_t>(*n >> 8),
                               static_cast<uint8_t>(*n >> 16), static_cast<uint8_t>(*n >> 24)}};
  }
  Kind kind = Kind::Binary;
  if (startsWith(data, "hex(")) {
    const size_t close = data.find("):");
    const auto n = close == std::string_view::npos ? std::nullopt
                                                   : parseHexNumber(data.substr(4, close - 4));
    if (!n) return std::nullopt;
    kind = static_cast<Kind>(*n);
    data.remove_prefix(close + 2);
  } else if (startsWith(data, "hex:")) {
    data.remove_prefix(4);
  } else {
    return std::nullopt;
  }
  auto bytes = parseHexBytes(data);
  if (!bytes) return std::nullopt;
  return Value{kind, std::move(*bytes)};
}

// True when a String value can be written as "text": UTF-8 on one line,
// ending in its one NUL.
bool fitsQuotedText(const Value& v) {
  if (v.data.empty() || v.data.back() != 0) return false;
  const std::string_view text(reinterpret_cast<const char*>(v.data.data()), v.data.size() - 1);
  return text.find_first_of(std::string_view("\0\r\n", 3)) == std::string_view::npos &&
         isValidUtf8(text);
}

std::string formatData(const Value& v) {
  if (v.kind == Kind::String && fitsQuotedText(v)) {
    return quote(std::string_view(reinterpret_cast<const char*>(v.data.data()), v.data.size() - 1));
  }
  char buf[32];
  if (v.kind == Kind::Dword && v.data.size() == 4) {
    const uint32_t n = v.data[0] | v.data[1] << 8 | v.data[2] << 16 | uint32_t{v.data[3]} << 24;
    std::snprintf(buf, sizeof buf, "dword:%08x", n);
    return buf;
  }
  std::string out = "hex:";
  if (v.kind != Kind::Binary) {
    std::snprintf(buf, sizeof buf, "hex(%x):", static_cast<unsigned>(v.kind));
    out = buf;
  }
  for (size_t i = 0; i < v.data.size(); ++i) {
    std::snprintf(buf, sizeof buf, i ? ",%02x" : "%02x", v.data[i]);
    out += buf;
  }
  return out;
}

// Splits text into lines without their line breaks, joining a hex value's
// continuation lines (a line ending in '\' goes on with the next one).
std::vector<std::string> logicalLines(std::string_view text) {
  std::vector<std::string> lines;
  bool continues = false;
  while (!text.empty()) {
    const size_t nl = text.find('\n');
    std::string_view line = text.substr(0, nl);
    text.remove_prefix(nl == std::string_view::npos ? text.size() : nl + 1);
    while (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    if (continues) {
      lines.back() += trimBlanks(line);
    } else {
      lines.emplace_back(line);
    }
    std::string& last = lines.back();
    const bool hexValue = last.find("=hex") != std::string::npos;
    continues = hexValue && !last.empty() && last.back() == '\\';
    // A logical line ends neither in CR nor, for a hex value, in '\', so
    // written on a line of its own (an unreadable line kept) it reads back
    // as itself.
    while (!last.empty() && (last.back() == '\r' || (hexValue && last.back() == '\\'))) {
      last.pop_back();
    }
  }
  return lines;
}

// Reads the key line "[ROOT\path]"; nullopt when it is malformed or names
// another root.
std::optional<std::string> parseKeyLine(std::string_view line, std::string_view rootName) {
  line = trimBlanks(line);
  if (line.size() < 2 || line.front() != '[' || line.back() != ']') return std::nullopt;
  const std::string_view full = line.substr(1, line.size() - 2);
  if (!sameName(full.substr(0, rootName.size()), rootName)) return std::nullopt;
  std::string_view rest = full.substr(rootName.size());
  if (rest.empty()) return std::string();
  if (rest.front() != '\\') return std::nullopt;
  rest.remove_prefix(1);
  if (rest.empty()) return std::nullopt;
  return normalizeKeyPath(rest);
}

// Reads "name"=data or @=data into key; false when the line is unreadable
// or repeats a name already read.
bool parseValueLine(std::string_view line, Key& key) {
  std::string name;
  if (line.front() == '@') {
    line.remove_prefix(1);
  } else {
    auto quotedName = takeQuoted(line);
    if (!quotedName) return false;
    name = std::move(*quotedName);
  }
  line = trimBlanks(line);
  if (line.empty() || line.front() != '=') return false;
  auto value = parseData(trimBlanks(line.substr(1)));
  if (!value || findValue(key, name)) return false;
  key.values.push_back(NamedValue{std::move(name), std::move(*value)});
  return true;
}

// The text as UTF-8: a UTF-16 hive (as regedit writes it, with its
// byte-order mark) is converted; `lossy` tells whether it had bad units.
std::string decodedText(std::string_view bytes, bool& lossy) {
  lossy = false;
  if (startsWith(bytes, kBomUtf16Le) || startsWith(bytes, kBomUtf16Be)) {
    return utf16ToUtf8(bytes.substr(2), startsWith(bytes, kBomUtf16Be), lossy);
  }
  if (startsWith(bytes, kBom)) bytes.remove_prefix(kBom.size());
  return std::string(bytes);
}

}  // namespace

ParsedHive parseHive(std::string_view bytes, std::string_view rootName) {
  bool unreadable = false;
  const std::string text = decodedText(bytes, unreadable);
  ParsedHive result;
  const std::vector<std::string> lines = logicalLines(text);
  size_t first = 0;
  while (first < lines.size() && trimBlanks(lines[first]).empty()) ++first;
  result.recognised = first == lines.size() || trimBlanks(lines[first]) == kHeader;
  if (first < lines.size() && trimBlanks(lines[first]) == kHeader) ++first;
  Key* current = nullptr;         // the key values go to; keys are added only at a key line, which sets it anew
  std::optional<size_t> last;     // index of the key lines are kept with
  const auto keep = [&](const std::string& line) {
    unreadable = true;
    (last ? result.hive.keys[*last].keptLines : result.hive.keptLines).push_back(line);
  };
  for (size_t i = first; i < lines.size(); ++i) {
    const std::string_view line = trimBlanks(lines[i]);
    if (line.empty()) continue;
    if (line.front() == '[') {
      current = nullptr;
      const auto path = parseKeyLine(line, rootName);
      if (!path) {
        keep(lines[i]);
        continue;
      }
      const Key* listed = findKey(result.hive, *path);
      if (listed) {
        unreadable = true;  // listed twice: the values are merged
      } else {
        listed = &result.hive.keys.emplace_back(Key{*path, {}, {}});
      }
      last = static_cast<size_t>(listed - result.hive.keys.data());
      current = &result.hive.keys[*last];
      continue;
    }
    if (!current || !parseValueLine(line, *current)) keep(lines[i]);
  }
  // A rewrite keeps every line; the original is worth keeping apart only
  // when it has lines this reader could not read and differs from what a
  // rewrite writes (so a rewritten hive is not kept again at every write).
  result.damaged = unreadable && serializeHive(result.hive, rootName) != bytes;
  return result;
}

std::string serializeHive(const Hive& hive, std::string_view rootName) {
  std::string out(kHeader);
  out += "\n";
  for (const std::string& line : hive.keptLines) out += line + "\n";
  for (const Key& key : hive.keys) {
    out += "\n[" + std::string(rootName) + (key.path.empty() ? "" : "\\") + key.path + "]\n";
    for (const NamedValue& v : key.values) {
      out += (v.name.empty() ? std::string("@") : quote(v.name)) + "=" + formatData(v.value) + "\n";
    }
    for (const std::string& line : key.keptLines) out += line + "\n";
  }
  return out;
}

}  // namespace qv::reg
