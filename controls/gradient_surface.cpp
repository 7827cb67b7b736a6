// Gradient bands, background painting and bitmap saving on a surface.
//
// Per-pixel formula of a band running from vertex 0 (channels C0 = c0 * 256)
// at position s to vertex 1 (C1 = c1 * 256) at position e, e > s: the pixel at
// position p (s <= p < e) along the direction gets, per channel,
//     v = C0 + ((C1 - C0) * (p - s)) / (e - s)     (integer division, truncated)
//     channel = v >> 8
// so the first row or column is exactly color1 and the colour reaches color2
// just beyond the band's far end; across the direction every pixel of the
// band gets the same colour.
#include "controls/gradient_surface.h"

#include <QSaveFile>
#include <algorithm>
#include <vector>

namespace qv::controls {
namespace {

constexpr int kTitleBand = 26;

QRgb bandColor(const RgbTriple& from, const RgbTriple& to, int64_t offset, int64_t length) {
  auto channel = [&](int c0, int c1) {
    const int64_t v0 = ToVertexChannel(c0), v1 = ToVertexChannel(c1);
    return static_cast<int>((v0 + (v1 - v0) * offset / length) >> 8);
  };
  return qRgb(channel(from.red, to.red), channel(from.green, to.green), channel(from.blue, to.blue));
}

}  // namespace

GradientSurface::GradientSurface(int width, int height) { resize(width, height); }

void GradientSurface::resize(int width, int height) {
  image_ = QImage(std::max(width, 0), std::max(height, 0), QImage::Format_RGB32);
  image_.fill(toQColor(backColor_));
}

void GradientSurface::clear(Color backColor) {
  backColor_ = backColor;
  image_.fill(toQColor(backColor_));
}

void GradientSurface::GradObj(Color color1, Color color2, int direccion, int inicio, int largo) {
  if (direccion != direction::kHorizontal && direccion != direction::kVertical) return;
  if (largo == 0) largo = direccion == direction::kHorizontal ? width() : height();
  if (largo <= 0) return;
  fillBand(SplitColor(color1), SplitColor(color2), direccion, inicio, inicio + largo);
}

void GradientSurface::fillBand(const RgbTriple& from, const RgbTriple& to, int direccion,
                               int start, int end) {
  const int extent = direccion == direction::kHorizontal ? width() : height();
  const int first = std::max(start, 0), last = std::min(end, extent);
  if (first >= last || image_.isNull()) return;
  const int64_t length = end - start;
  if (direccion == direction::kVertical) {
    // Each row is one colour: fill the row as one span.
    for (int y = first; y < last; ++y) {
      auto* row = reinterpret_cast<QRgb*>(image_.scanLine(y));
      std::fill_n(row, width(), bandColor(from, to, y - start, length));
    }
    return;
  }
  // Horizontal: build the band's span of one row once, copy it to every row.
  std::vector<QRgb> span(last - first);
  for (int x = first; x < last; ++x) span[x - first] = bandColor(from, to, x - start, length);
  for (int y = 0; y < height(); ++y)
    std::copy(span.begin(), span.end(), reinterpret_cast<QRgb*>(image_.scanLine(y)) + first);
}

bool GradientSurface::SaveGradient(const QString& gradPath) const {
  if (image_.isNull()) return false;
  QSaveFile file(gradPath);
  if (!file.open(QIODevice::WriteOnly)) return false;
  if (!image_.save(&file, "BMP")) {
    file.cancelWriting();
    return false;
  }
  return file.commit();
}

GradientEnds gradientEnds(Color beginColor, Color endColor, int kind, int colorPrimerLinea) {
  GradientEnds ends{resolveColor(beginColor), resolveColor(endColor)};
  if (ends.c1 == ends.c2) {
    if (colorPrimerLinea == 1)
      ends.c1 = LightenColor(beginColor, kind);
    else
      ends.c2 = LightenColor(endColor, kind);
  }
  return ends;
}

void PaintBackground(GradientSurface& surface, int kind, Color beginColor, Color endColor,
                     int direction, int colorPrimerLinea, bool alike) {
  if (kind == kind::kFlat) {
    surface.clear(alike ? LightenColor(resolveColor(beginColor), kind) : beginColor);
    return;
  }
  const GradientEnds e = gradientEnds(beginColor, endColor, kind, colorPrimerLinea);
  if (kind >= kind::kWindowPanel) {
    surface.GradObj(e.c2, e.c1, direction, 0, kTitleBand);
    surface.GradObj(e.c1, e.c2, direction, kTitleBand, 0);
    return;
  }
  surface.GradObj(e.c1, e.c2, direction, 0, 0);
}

}  // namespace qv::controls
