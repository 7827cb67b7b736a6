// bench_soak_pictures: writes the soak benchmark's pictures, COUNT files of
// mixed sizes and kinds into FOLDER (those already there are kept): JPEG
// photographs from 640x480 up to 6000x4000 and portrait ones, PNGs in
// 8-bit colour, 16 bits a channel and two-colour palettes, a few with
// transparency. Each picture has enough detail to cost what a real one costs
// to decode.
//   bench_soak_pictures FOLDER COUNT
#include <QColor>
#include <QDir>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QSize>

#include <cstdio>
#include <cstdlib>

namespace {

struct Kind {
  QSize size;
  QImage::Format format;
  const char* suffix;
};

// The sizes and kinds, taken in turn.
constexpr Kind kKinds[] = {
    {{640, 480}, QImage::Format_RGB32, "jpg"},      {{1920, 1080}, QImage::Format_RGB32, "jpg"},
    {{4000, 3000}, QImage::Format_RGB32, "jpg"},    {{6000, 4000}, QImage::Format_RGB32, "jpg"},
    {{3000, 4000}, QImage::Format_RGB32, "jpg"},    {{2592, 1944}, QImage::Format_RGB32, "jpg"},
    {{1024, 768}, QImage::Format_ARGB32, "png"},    {{2000, 1500}, QImage::Format_RGB32, "png"},
    {{6000, 4000}, QImage::Format_RGBA64, "png"},   {{4000, 3000}, QImage::Format_Mono, "png"},
    {{5000, 3000}, QImage::Format_RGB32, "jpg"},    {{800, 600}, QImage::Format_Indexed8, "png"},
};

// The detailed base picture of a kind, drawn once.
QImage base(const Kind& kind) {
  QImage picture(kind.size, QImage::Format_ARGB32);
  picture.fill(QColor(90, 140, 200, kind.format == QImage::Format_ARGB32 ? 128 : 255));
  QPainter painter(&picture);
  const int w = kind.size.width(), h = kind.size.height();
  for (int i = 0; i < 300; ++i) {
    painter.setPen(QPen(QColor::fromHsv((i * 37) % 360, 200, 220), 2 + i % 11));
    painter.drawEllipse(QPoint((i * 7919) % w, (i * 104729) % h), 20 + (i * 3) % (w / 8 + 1), 15 + (i * 5) % (h / 8 + 1));
  }
  return picture;
}

// Picture `index` of a kind: its base with a few marks of its own, so no
// two files are alike, in the kind's pixel format.
QImage drawn(const Kind& kind, const QImage& basePicture, int index) {
  QImage picture = basePicture;
  QPainter painter(&picture);
  const int w = kind.size.width(), h = kind.size.height();
  for (int i = 0; i < 12; ++i) {
    painter.setPen(QPen(QColor::fromHsv((index * 47 + i * 29) % 360, 220, 240), 6));
    painter.drawRect((index * 131 + i * 977) % w, (index * 71 + i * 353) % h, w / 10, h / 10);
  }
  painter.end();
  if (kind.format == QImage::Format_Mono) return picture.convertToFormat(QImage::Format_Mono, Qt::ThresholdDither);
  if (kind.format == QImage::Format_Indexed8) return picture.convertToFormat(QImage::Format_Indexed8);
  return kind.format == QImage::Format_ARGB32 ? picture : picture.convertToFormat(kind.format);
}

}  // namespace

int main(int argc, char** argv) {
  QGuiApplication app(argc, argv);
  if (argc != 3) {
    std::fprintf(stderr, "usage: bench_soak_pictures FOLDER COUNT\n");
    return 2;
  }
  const QDir folder(QString::fromLocal8Bit(argv[1]));
  const int count = std::atoi(argv[2]);
  if (!folder.mkpath(".") || count <= 0) return 2;
  constexpr int kinds = int(sizeof kKinds / sizeof kKinds[0]);
  QImage bases[kinds];
  for (int i = 0; i < count; ++i) {
    const Kind& kind = kKinds[i % kinds];
    const QString path = folder.filePath(QStringLiteral("soak%1.%2").arg(i, 4, 10, QLatin1Char('0')).arg(kind.suffix));
    if (QFile::exists(path)) continue;
    QImage& basePicture = bases[i % kinds];
    if (basePicture.isNull()) basePicture = base(kind);
    if (!drawn(kind, basePicture, i).save(path, nullptr, 85)) {
      std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
      return 1;
    }
  }
  return 0;
}
