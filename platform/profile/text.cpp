// Name matching, trimming and encoding checks for the text-file stand-ins.
#include "platform/profile/text.h"

#include <cstdint>

namespace qv::profile {
namespace {

// Only ASCII letters fold; bytes of multibyte UTF-8 sequences compare exactly, so "É" and "é"
// differ.
char foldAscii(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

bool isBlank(char c) { return c == ' ' || c == '\t'; }

// Length of the UTF-8 sequence that starts at s[i], 0 when it is malformed
// (bad lead, bad continuation, overlong form, surrogate, beyond U+10FFFF).
size_t sequenceLength(std::string_view s, size_t i) {
  // Bytes are taken unsigned so the masks and comparisons below work on values 0x80 and up.
  const auto byte = [&](size_t k) { return static_cast<uint8_t>(s[k]); };
  const uint8_t lead = byte(i);
  if (lead < 0x80) return 1;
  size_t len = 0;
  uint32_t cp = 0;
  // Leads 110xxxxx, 1110xxxx and 11110xxx start 2, 3 and 4 byte sequences; a continuation byte or
  // 0xF8 and up as a lead is malformed.
  if ((lead & 0xE0) == 0xC0) {
    len = 2;
    cp = lead & 0x1F;
  } else if ((lead & 0xF0) == 0xE0) {
    len = 3;
    cp = lead & 0x0F;
  } else if ((lead & 0xF8) == 0xF0) {
    len = 4;
    cp = lead & 0x07;
  } else {
    return 0;
  }
  // A sequence cut off by the end of the text is malformed.
  if (i + len > s.size()) return 0;
  for (size_t k = 1; k < len; ++k) {
    if ((byte(i + k) & 0xC0) != 0x80) return 0;
    // Each continuation adds six bits: C3 A9 gives (0x03 << 6) | 0x29 = 0xE9.
    cp = (cp << 6) | (byte(i + k) & 0x3F);
  }
  // Indexed by length: a code point below the least one needing that many bytes is overlong, so C0
  // 80 (U+0000 in two bytes) is rejected.
  static constexpr uint32_t kSmallest[] = {0, 0, 0x80, 0x800, 0x10000};
  // F4 90 80 80 decodes past U+10FFFF and ED A0 80 to the surrogate U+D800; both are rejected.
  if (cp < kSmallest[len] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return 0;
  return len;
}

// Callers pass code points up to U+10FFFF; the Latin-1 byte 0xE9 becomes C3 A9.
void appendUtf8(std::string& out, uint32_t cp) {
  if (cp < 0x80) {
    out += static_cast<char>(cp);
  } else if (cp < 0x800) {
    out += static_cast<char>(0xC0 | (cp >> 6));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else if (cp < 0x10000) {
    out += static_cast<char>(0xE0 | (cp >> 12));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (cp >> 18));
    out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  }
}

bool isHighSurrogate(uint32_t unit) { return unit >= 0xD800 && unit <= 0xDBFF; }
bool isLowSurrogate(uint32_t unit) { return unit >= 0xDC00 && unit <= 0xDFFF; }

}  // namespace

bool sameName(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    if (foldAscii(a[i]) != foldAscii(b[i])) return false;
  }
  return true;
}

// Only space and tab are blanks; a CR or other control character stays.
std::string_view trimBlanks(std::string_view s) {
  while (!s.empty() && isBlank(s.front())) s.remove_prefix(1);
  while (!s.empty() && isBlank(s.back())) s.remove_suffix(1);
  return s;
}

bool isValidUtf8(std::string_view bytes) {
  // Empty input counts as valid.
  for (size_t i = 0; i < bytes.size();) {
    const size_t len = sequenceLength(bytes, i);
    if (len == 0) return false;
    i += len;
  }
  return true;
}

std::string latin1ToUtf8(std::string_view bytes) {
  std::string out;
  // Each Latin-1 byte takes one or two UTF-8 bytes.
  out.reserve(bytes.size() * 2);
  for (char c : bytes) appendUtf8(out, static_cast<uint8_t>(c));
  return out;
}

std::string utf16ToUtf8(std::string_view bytes, bool bigEndian, bool& lossy) {
  // units drops an odd last byte, which shows only through lossy.
  lossy = bytes.size() % 2 != 0;
  const size_t units = bytes.size() / 2;
  const auto unit = [&](size_t i) -> uint32_t {
    const auto first = static_cast<uint8_t>(bytes[2 * i]), second = static_cast<uint8_t>(bytes[2 * i + 1]);
    // Little-endian bytes 41 00 give the unit 0x0041.
    return bigEndian ? (first << 8 | second) : (second << 8 | first);
  };
  std::string out;
  out.reserve(units * 3 / 2);
  for (size_t i = 0; i < units; ++i) {
    const uint32_t u = unit(i);
    if (isHighSurrogate(u) && i + 1 < units && isLowSurrogate(unit(i + 1))) {
      // D83D followed by DE00 gives 0x10000 + (0x3D << 10) + 0x200 = U+1F600.
      appendUtf8(out, 0x10000 + ((u - 0xD800) << 10) + (unit(i + 1) - 0xDC00));
      ++i;
    } else if (isHighSurrogate(u) || isLowSurrogate(u)) {
      appendUtf8(out, 0xFFFD);
      lossy = true;
    } else {
      appendUtf8(out, u);
    }
  }
  return out;
}

}  // namespace qv::profile
