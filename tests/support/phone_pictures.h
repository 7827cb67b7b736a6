// HEIF, AVIF and JPEG XL pictures for tests: made from a PNG the test
// writes by the encoders Debian ships (heif-enc, avifenc, cjxl), and
// crafted headers that declare sizes their files cannot hold.
#pragma once

#include <QByteArray>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QString>
#include <QStringList>
#include <cstdint>

namespace qv::test {

// A smooth picture whose colours tell every corner apart (red grows to the
// right, green downwards), so a turned or mirrored decode shows.
inline QImage GradientPicture(int w, int h) {
  QImage image(w, h, QImage::Format_RGB32);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x)
      image.setPixel(x, y, qRgb(30 + 190 * x / (w - 1), 30 + 190 * y / (h - 1), 120));
  return image;
}

// Runs an encoder; true when it ends well.
inline bool Encode(const QString& program, const QStringList& args) {
  QProcess encoder;
  encoder.setProcessChannelMode(QProcess::ForwardedErrorChannel);
  encoder.setStandardOutputFile(QProcess::nullDevice());
  encoder.start(program, args);
  return encoder.waitForFinished(120000) && encoder.exitStatus() == QProcess::NormalExit && encoder.exitCode() == 0;
}

inline QByteArray ReadAll(const QString& path) {
  QFile file(path);
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

inline bool WriteAll(const QString& path, const QByteArray& bytes) {
  QFile file(path);
  return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

// A bare JPEG XL codestream whose SizeHeader declares width x height (each
// at most 2^18; not the small form; ratio 0, so the width has its own
// field), whose image metadata is all default, followed by `tail` bytes of
// nothing.
inline QByteArray JxlDeclaring(uint32_t width, uint32_t height, int tail = 16) {
  QByteArray bytes("\xFF\x0A", 2);
  uint64_t bits = 0;
  int count = 0;
  const auto put = [&](uint64_t value, int n) {
    bits |= value << count;
    count += n;
  };
  const auto size = [&](uint32_t v) {  // the narrowest of 9, 13 and 18 bits
    static constexpr int kWidths[] = {9, 13, 18};
    const int selector = v <= 512 ? 0 : v <= 8192 ? 1 : 2;
    put(uint64_t(selector), 2);
    put(v - 1, kWidths[selector]);
  };
  put(0, 1);  // not small
  size(height);
  put(0, 3);  // no ratio: the width follows
  size(width);
  put(1, 1);  // image metadata: all default
  for (int i = 0; i < (count + 7) / 8; ++i) bytes += char((bits >> (8 * i)) & 0xFF);
  return bytes + QByteArray(tail, '\0');
}

// The HEIF file with every `ispe` property (the stored sizes) declaring
// width x height instead; false when it has none.
inline bool DeclareIspe(const QString& path, uint32_t width, uint32_t height) {
  QByteArray bytes = ReadAll(path);
  bool found = false;
  for (qsizetype at = bytes.indexOf("ispe"); at >= 4; at = bytes.indexOf("ispe", at + 4)) {
    const qsizetype values = at + 4 + 4;  // after the type, the version and flags
    if (values + 8 > bytes.size()) break;
    for (int i = 0; i < 4; ++i) {
      bytes[values + i] = char(width >> (24 - 8 * i));
      bytes[values + 4 + i] = char(height >> (24 - 8 * i));
    }
    found = true;
  }
  return found && WriteAll(path, bytes);
}

}  // namespace qv::test
