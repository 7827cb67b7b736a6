// A photograph-sized JPEG with enough detail that decoding costs what a real
// photograph costs, written for the benchmarks that decode one (5640x3172
// unless another size is asked for).
#pragma once

#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QSize>
#include <QString>

namespace qv::bench {

inline constexpr QSize kPhotoSize(5640, 3172);

inline QString WritePhoto(const QString& folder, int index, QSize size = kPhotoSize) {
  QImage photo(size, QImage::Format_RGB32);
  QPainter painter(&photo);
  QLinearGradient sky(0, 0, size.width(), size.height());
  sky.setColorAt(0, QColor::fromHsv(40 * index, 200, 240));
  sky.setColorAt(1, QColor::fromHsv(40 * index + 120, 220, 90));
  painter.fillRect(photo.rect(), sky);
  for (int i = 0; i < 400; ++i) {
    painter.setPen(QPen(QColor::fromHsv((i * 37) % 360, 180, 200), 3 + i % 17));
    painter.drawEllipse(QPoint((i * 7919) % size.width(), (i * 104729) % size.height()), 40 + i % 300,
                        30 + i % 200);
  }
  painter.end();
  const QString path = QStringLiteral("%1/photo%2.jpg").arg(folder).arg(index);
  photo.save(path, "JPEG", 90);
  return path;
}

}  // namespace qv::bench
