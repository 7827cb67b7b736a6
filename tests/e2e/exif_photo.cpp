// Writes a photo for the end-to-end tests: the picture given, as a JPEG
// that Qt writes, with an EXIF block that says when it was taken when a
// date is given. Usage: qv-test-exif-photo <in picture> <out.jpg> ["2019:07:14 18:02:11"]
#include <QCoreApplication>
#include <QImage>

#include <cstdio>

#include "tests/support/exif_photos.h"

int main(int argc, char** argv) {
  if (argc < 3) {
    std::fprintf(stderr, "usage: %s <in picture> <out.jpg> [EXIF date]\n", argv[0]);
    return 2;
  }
  const QCoreApplication app(argc, argv);  // finds Qt's picture format plugins
  const QImage picture(QString::fromLocal8Bit(argv[1]));
  if (picture.isNull()) return 1;
  const QByteArray block = argc > 3 ? qv::test::ExifBlock(argv[3]) : QByteArray();
  return qv::test::WriteJpeg(QString::fromLocal8Bit(argv[2]), picture, block) ? 0 : 1;
}
