// The byte-exact text of file names.
#include "platform/system/path_text.h"

namespace qv::sys {
namespace {

constexpr char32_t kEscapeBase = 0xF700;
constexpr char32_t kFirstEscape = 0xF780, kLastEscape = 0xF7FF;

bool isContinuation(unsigned char c) { return (c & 0xC0) == 0x80; }

// The code point of the valid UTF-8 sequence at bytes[at] and its length;
// length 0 when no valid sequence starts there (a stray or overlong byte, a
// surrogate, a value past U+10FFFF, or a sequence cut short).
std::pair<char32_t, size_t> decodeOne(std::string_view bytes, size_t at) {
  const auto byte = [&](size_t i) { return static_cast<unsigned char>(bytes[at + i]); };
  const unsigned char lead = byte(0);
  if (lead < 0x80) return {lead, 1};
  size_t length = 0;
  char32_t value = 0, least = 0;
  if ((lead & 0xE0) == 0xC0) {
    length = 2, value = lead & 0x1F, least = 0x80;
  } else if ((lead & 0xF0) == 0xE0) {
    length = 3, value = lead & 0x0F, least = 0x800;
  } else if ((lead & 0xF8) == 0xF0) {
    length = 4, value = lead & 0x07, least = 0x10000;
  } else {
    return {0, 0};
  }
  if (at + length > bytes.size()) return {0, 0};
  for (size_t i = 1; i < length; ++i) {
    if (!isContinuation(byte(i))) return {0, 0};
    value = (value << 6) | (byte(i) & 0x3F);
  }
  if (value < least || value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF)) return {0, 0};
  return {value, length};
}

void appendEscape(QString& text, unsigned char byte) { text += QChar(char16_t(kEscapeBase + byte)); }

void appendUtf8(std::string& out, char32_t c) {
  if (c < 0x80) {
    out += char(c);
  } else if (c < 0x800) {
    out += char(0xC0 | (c >> 6));
    out += char(0x80 | (c & 0x3F));
  } else if (c < 0x10000) {
    out += char(0xE0 | (c >> 12));
    out += char(0x80 | ((c >> 6) & 0x3F));
    out += char(0x80 | (c & 0x3F));
  } else {
    out += char(0xF0 | (c >> 18));
    out += char(0x80 | ((c >> 12) & 0x3F));
    out += char(0x80 | ((c >> 6) & 0x3F));
    out += char(0x80 | (c & 0x3F));
  }
}

}  // namespace

QString pathText(std::string_view bytes) {
  QString text;
  text.reserve(qsizetype(bytes.size()));
  for (size_t at = 0; at < bytes.size();) {
    const auto [c, length] = decodeOne(bytes, at);
    if (length == 0) {
      appendEscape(text, static_cast<unsigned char>(bytes[at++]));
      continue;
    }
    if (c >= kFirstEscape && c <= kLastEscape) {
      for (size_t i = 0; i < length; ++i) appendEscape(text, static_cast<unsigned char>(bytes[at + i]));
    } else if (QChar::requiresSurrogates(c)) {
      text += QChar(QChar::highSurrogate(c));
      text += QChar(QChar::lowSurrogate(c));
    } else {
      text += QChar(char16_t(c));
    }
    at += length;
  }
  return text;
}

std::string pathBytes(const QString& text) {
  std::string bytes;
  bytes.reserve(size_t(text.size()));
  for (qsizetype i = 0; i < text.size(); ++i) {
    const char16_t unit = text[i].unicode();
    char32_t c = unit;
    if (QChar::isHighSurrogate(unit) && i + 1 < text.size() && text[i + 1].isLowSurrogate()) {
      c = QChar::surrogateToUcs4(unit, text[++i].unicode());
    } else if (QChar::isSurrogate(unit)) {
      c = 0xFFFD;  // half a pair names no character
    }
    if (c >= kFirstEscape && c <= kLastEscape)
      bytes += char(c - kEscapeBase);
    else
      appendUtf8(bytes, c);
  }
  return bytes;
}

QString pathShown(const QString& text) {
  const std::string bytes = pathBytes(text);
  return QString::fromUtf8(bytes.data(), qsizetype(bytes.size()));
}

}  // namespace qv::sys
