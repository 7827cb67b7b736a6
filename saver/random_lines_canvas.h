// The persistent image of the empty-list animation: black with the fixed
// picture in the top-left corner, and every line drawn so far OR-ed into it.
// Both axes run from -1000 (left, top) to +1000 (right, bottom) whatever the
// size in pixels: a coordinate v on an axis of n pixels lies at pixel
// floor((v + 1000) * n / 2000).
#pragma once

#include <QImage>
#include <QPoint>
#include <QPointF>
#include <QRect>
#include <QSize>

namespace qv::saver {

class LinesCanvas {
 public:
  // A new size keeps what is drawn at the top left; new area is blank.
  void Resize(QSize size);
  // Back to black and the picture.
  void Wipe();
  // Draws a one-pixel line between two points, each pixel OR-ed with the
  // colour; answers the pixels it touched (empty when none are inside).
  QRect OrLine(QPoint from, QPoint to, QRgb colour);

  QPoint ToPixels(QPoint logical) const;
  QPointF ToLogical(QPointF pixels) const;
  const QImage& image() const { return image_; }

  // The picture under everything drawn.
  static const QImage& Picture();

 private:
  QImage Blank(QSize size) const;

  QImage image_;
};

}  // namespace qv::saver
