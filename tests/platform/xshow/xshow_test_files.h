// Picture files for the transition control's tests: two-colour pictures
// written in any format, an EXIF orientation put into a JPEG, and colour
// checks that allow for JPEG's loss.
#pragma once

#include <QByteArray>
#include <QColor>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QString>
#include <cstdlib>

#include "platform/xshow/render/renderer.h"
#include "tests/support/exif_photos.h"

namespace qv::xshow::testing {

constexpr uint32_t kRed = 0xFFFF0000u;
constexpr uint32_t kBlue = 0xFF0000FFu;
constexpr uint32_t kGreen = 0xFF00FF00u;

inline bool writeBytes(const QString& path, const QByteArray& bytes) {
  QFile file(path);
  return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

// Qt reads TGA but does not write it: an uncompressed 24-bit one, top row
// first, with the version 2 footer Qt's reader asks for.
inline bool writeTga(const QString& path, const QImage& image) {
  QByteArray tga(18, '\0');
  tga[2] = 2;  // true colour, uncompressed
  tga[12] = char(image.width() & 0xFF);
  tga[13] = char(image.width() >> 8);
  tga[14] = char(image.height() & 0xFF);
  tga[15] = char(image.height() >> 8);
  tga[16] = 24;
  tga[17] = 0x20;  // top-left origin
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x) {
      const QRgb p = image.pixel(x, y);
      tga += char(qBlue(p));
      tga += char(qGreen(p));
      tga += char(qRed(p));
    }
  tga += QByteArray(8, '\0');  // no extension or developer area
  tga += QByteArray("TRUEVISION-XFILE.", 18);
  return writeBytes(path, tga);
}

// A w x h picture, left half `left`, right half `right`, saved as `format`.
inline bool writeHalves(const QString& path, int w, int h, uint32_t left, uint32_t right,
                        const char* format) {
  QImage image(w, h, QImage::Format_RGB32);
  image.fill(QColor::fromRgb(right));
  QPainter(&image).fillRect(0, 0, w / 2, h, QColor::fromRgb(left));
  if (QByteArray(format) == "tga") return writeTga(path, image);
  return image.save(path, format, 95);
}

inline bool writeSolid(const QString& path, int w, int h, uint32_t colour, const char* format) {
  return writeHalves(path, w, h, colour, colour, format);
}

// Puts an EXIF block with the given orientation right after the JPEG's
// start-of-image marker.
inline bool addExifOrientation(const QString& path, int orientation) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) return false;
  QByteArray jpeg = file.readAll();
  file.close();
  QByteArray tiff("MM\0\x2A\0\0\0\x08", 8);           // big-endian header, IFD at 8
  tiff += QByteArray("\0\x01", 2);                     // one entry
  tiff += QByteArray("\x01\x12\0\x03\0\0\0\x01", 8);  // Orientation, SHORT, count 1
  tiff += char(0) + QByteArray(1, char(orientation)) + QByteArray(2, '\0');
  tiff += QByteArray(4, '\0');  // no next IFD
  return writeBytes(path, test::WithExifSegment(jpeg, QByteArray("Exif\0\0", 6) + tiff));
}

// True when `pixel` is within a JPEG's error of `colour`.
inline bool near(uint32_t pixel, uint32_t colour) {
  for (int shift : {0, 8, 16})
    if (std::abs(int((pixel >> shift) & 0xFF) - int((colour >> shift) & 0xFF)) > 48) return false;
  return true;
}

inline uint32_t at(const Image& f, int x, int y) { return f.row(y)[x]; }

}  // namespace qv::xshow::testing
