// Persistent image, coordinate scale and OR-ed line drawing of the animation.
#include "saver/random_lines_canvas.h"

#include <QPainter>
#include <algorithm>
#include <cstdlib>

#include "saver/random_lines_picture.h"

namespace qv::saver {

namespace {

constexpr int kSpan = 2000;  // -1000..+1000

// floor((v + 1000) * n / 2000), also for points left of or above the control.
int ToPixel(int v, int n) {
  // Computed in long long so v times n cannot overflow int; division truncates toward zero, so a
  // negative remainder steps q down one: v = -1001, n = 800 gives -800 / 2000 = 0, remainder -800,
  // pixel -1.
  const long long scaled = (static_cast<long long>(v) + kSpan / 2) * n;
  const long long q = scaled / kSpan;
  return static_cast<int>(scaled % kSpan < 0 ? q - 1 : q);
}

}  // namespace

const QImage& LinesCanvas::Picture() {
  // Decoded and converted once, on the first call, then shared by every canvas.
  static const QImage picture =
      QImage::fromData(RandomLinesPicturePng(), "PNG").convertToFormat(QImage::Format_RGB32);
  return picture;
}

QImage LinesCanvas::Blank(QSize size) const {
  QImage blank(size, QImage::Format_RGB32);
  if (blank.isNull()) return blank;  // empty size, or no memory for it
  blank.fill(Qt::black);
  QPainter painter(&blank);
  painter.drawImage(0, 0, Picture());
  return blank;
}

void LinesCanvas::Resize(QSize size) {
  if (size == image_.size()) return;
  QImage resized = Blank(size);
  // The old drawing goes on top at the top left; the first resize, from a null image, keeps the
  // blank alone.
  if (!resized.isNull() && !image_.isNull()) {
    QPainter painter(&resized);
    painter.drawImage(0, 0, image_);
  }
  image_ = std::move(resized);
}

void LinesCanvas::Wipe() { image_ = Blank(image_.size()); }

QPoint LinesCanvas::ToPixels(QPoint logical) const {
  return {ToPixel(logical.x(), image_.width()), ToPixel(logical.y(), image_.height())};
}

QPointF LinesCanvas::ToLogical(QPointF pixels) const {
  // An axis of no pixels answers 0 instead of dividing by zero.
  const auto axis = [](qreal p, int n) { return n > 0 ? p * kSpan / n - kSpan / 2 : 0.0; };
  return {axis(pixels.x(), image_.width()), axis(pixels.y(), image_.height())};
}

QRect LinesCanvas::OrLine(QPoint from, QPoint to, QRgb colour) {
  if (image_.isNull()) return {};
  const QPoint a = ToPixels(from), b = ToPixels(to);
  const int w = image_.width(), h = image_.height();
  const int stride = static_cast<int>(image_.bytesPerLine() / sizeof(QRgb));
  QRgb* const bits = reinterpret_cast<QRgb*>(image_.bits());
  // Alpha is masked off so the OR leaves the RGB32 alpha byte as it is.
  const QRgb ink = colour & 0x00FFFFFF;

  // Bresenham: one pixel per step along the longer axis.
  int x = a.x(), y = a.y();
  const int dx = std::abs(b.x() - x), dy = -std::abs(b.y() - y);
  const int sx = x < b.x() ? 1 : -1, sy = y < b.y() ? 1 : -1;
  int err = dx + dy;
  for (;;) {
    // Ends may lie outside the image (v = +1000 maps to pixel n); only points inside are written.
    if (x >= 0 && x < w && y >= 0 && y < h) bits[y * stride + x] |= ink;
    if (x == b.x() && y == b.y()) break;
    const int e2 = 2 * err;
    if (e2 >= dy) {
      err += dy;
      x += sx;
    }
    if (e2 <= dx) {
      err += dx;
      y += sy;
    }
  }
  // Both ends are inclusive corners, so the rect covers every pixel the line set, clipped to the
  // image.
  return QRect(a, b).normalized().intersected(image_.rect());
}

}  // namespace qv::saver
