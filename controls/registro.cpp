// Text conversions between the programs' QStrings and the profile-file and
// registry stand-ins.
#include "controls/registro.h"

#include <cstdint>
#include <string>

#include "platform/profile/profile.h"
#include "platform/profile/text_file.h"

namespace qv {
namespace {

// Profile values are cut to 254 characters. Registry data longer than 2048 bytes reads as "Not
// Found".
constexpr qsizetype kMaxIniChars = 254;
constexpr size_t kMaxRegBytes = 2048;
const QString kNotFound = QStringLiteral("Not Found");

std::filesystem::path toPath(const QString& file) { return file.toStdString(); }

// s cut to its first n characters (code points, so a pair of surrogates is
// never split).
QString firstChars(const QString& s, qsizetype n) {
  // units counts the UTF-16 code units taken so far. A high surrogate in the last position counts
  // as one unit. For "a😀b" with n = 2, units goes 1 then 3, and left(3) keeps "a😀".
  qsizetype units = 0;
  for (qsizetype count = 0; count < n && units < s.size(); ++count) {
    units += (s.at(units).isHighSurrogate() && units + 1 < s.size()) ? 2 : 1;
  }
  return s.left(units);
}

QString dwordText(const std::vector<uint8_t>& data) {
  uint32_t n = 0;
  // The bytes are taken as little-endian, and at most the first four are read. Shorter data leaves
  // the high bytes zero: {7} gives 7 and then "007". Width 3 only pads, so 1234 stays "1234".
  for (size_t i = 0; i < data.size() && i < 4; ++i) n |= uint32_t{data[i]} << (8 * i);
  return QStringLiteral("%1").arg(n, 3, 10, QLatin1Char('0'));
}

QString hexText(const std::vector<uint8_t>& data) {
  return QString::fromLatin1(
      QByteArray(reinterpret_cast<const char*>(data.data()), static_cast<qsizetype>(data.size()))
          .toHex()
          .toUpper());
}

// The last byte is taken as the terminating NUL and dropped, and the rest is decoded as UTF-8.
QString textWithoutLastByte(const std::vector<uint8_t>& data) {
  if (data.empty()) return QString();
  return QString::fromUtf8(reinterpret_cast<const char*>(data.data()),
                           static_cast<qsizetype>(data.size() - 1));
}

std::vector<uint8_t> dwordBytes(const QString& text) {
  bool ok = false;
  // toInt parses a signed 32-bit number, and the cast keeps its bit pattern: "-1" is stored as FF
  // FF FF FF. Text that is not a number, or is out of range, stores 0. The bytes come out low byte
  // first.
  const uint32_t n = static_cast<uint32_t>(text.trimmed().toInt(&ok));
  const uint32_t stored = ok ? n : 0;
  return {static_cast<uint8_t>(stored), static_cast<uint8_t>(stored >> 8),
          static_cast<uint8_t>(stored >> 16), static_cast<uint8_t>(stored >> 24)};
}

std::vector<uint8_t> stringBytes(const QString& text) {
  const QByteArray utf8 = text.toUtf8();
  std::vector<uint8_t> bytes(utf8.begin(), utf8.end());
  // The NUL is what textWithoutLastByte later drops.
  bytes.push_back(0);
  return bytes;
}

}  // namespace

// The file is read once, and every Read looks values up in this in-memory document.
ProfileSnapshot::ProfileSnapshot(const QString& file)
    : document_(qv::profile::readWholeFile(toPath(file)).bytes) {}

QString ProfileSnapshot::Read(const QString& section, const QString& key) const {
  const auto stored = document_.value(section.toStdString(), key.toStdString());
  return firstChars(QString::fromStdString(stored.value_or("")), kMaxIniChars);
}

QString ReadINI(const QString& file, const QString& section, const QString& key,
                const QString& defaultValue) {
  const auto stored =
      qv::profile::readValue(toPath(file), section.toStdString(), key.toStdString());
  const QString value = firstChars(QString::fromStdString(stored.value_or("")), kMaxIniChars);
  // The default is written only when the stored value is empty and a default exists. The result of
  // WriteINI is ignored, so the default is returned even when the write fails.
  if (!value.isEmpty() || defaultValue.isEmpty()) return value;
  WriteINI(file, section, key, defaultValue);
  return defaultValue;
}

bool WriteINI(const QString& file, const QString& section, const QString& key,
              const QString& value) {
  return qv::profile::writeValue(toPath(file), section.toStdString(), key.toStdString(),
                          value.toStdString());
}

QString GetRegValue(qv::reg::Root root, const QString& keyPath, const QString& valueName) {
  const auto value = qv::reg::queryValue(root, keyPath.toStdString(), valueName.toStdString());
  // A missing value and oversized data both give the same "Not Found" text.
  if (!value || value->data.size() > kMaxRegBytes) return kNotFound;
  switch (value->kind) {
    case qv::reg::Kind::Dword:
      return dwordText(value->data);
    case qv::reg::Kind::Binary:
      return hexText(value->data);
    default:
      return textWithoutLastByte(value->data);
  }
}

bool SetRegValue(qv::reg::Root root, const QString& keyPath, const QString& valueName,
                 qv::reg::Kind kind, const QString& value) {
  std::vector<uint8_t> data;
  // Only Dword and String are encoded. Any other kind returns false before the registry is
  // touched.
  if (kind == qv::reg::Kind::Dword) {
    data = dwordBytes(value);
  } else if (kind == qv::reg::Kind::String) {
    data = stringBytes(value);
  } else {
    return false;
  }
  return qv::reg::setValue(root, keyPath.toStdString(), valueName.toStdString(), {kind, std::move(data)});
}

}  // namespace qv
