// Drawing the caption once per text and size, and placing it.
#include "platform/xshow/widget/picture_caption.h"

#include <QFont>
#include <QFontMetrics>
#include <QPainter>

#include <algorithm>
#include <cmath>

namespace qv::xshow {
namespace {

// The text's height: a 36th of the control's (30 pixels on a 1080-line
// screen), never too small to read.
constexpr int kHeightsPerText = 36;
constexpr int kMinTextPixels = 9;
// How dark the shadow is right under the text, where every faint copy lies.
constexpr double kShadowCore = 0.8;

int textPixels(int controlHeight) { return std::max(kMinTextPixels, controlHeight / kHeightsPerText); }

QFont captionFont(int pixels) {
  QFont font(QStringLiteral("Arial"));
  font.setStyleHint(QFont::SansSerif);
  font.setWeight(QFont::DemiBold);
  font.setPixelSize(pixels);
  return font;
}

// The corner of the full caption (shadow included) when nothing cuts it.
QRect placed(const QSize& drawn, const QRect& picture, int controlHeight) {
  const int margin = textPixels(controlHeight) / 2;
  return QRect(QPoint(picture.x() + picture.width() - margin - drawn.width(),
                      picture.y() + picture.height() - margin - drawn.height()),
               drawn);
}

}  // namespace

void PictureCaption::setText(const QString& text) {
  if (text == text_) return;
  text_ = text;
  drawn_ = QImage();
  drawnHeight_ = 0;
}

// The shadow: the text in faint black at every whole offset within a disc
// of `radius`, a little down and to the right; each copy so faint that all
// of them together darken the middle to kShadowCore, fading outwards.
const QImage& PictureCaption::drawn(int controlHeight) {
  if (drawnHeight_ == controlHeight || text_.isEmpty()) return drawn_;
  const int pixels = textPixels(controlHeight);
  const QFont font = captionFont(pixels);
  const QFontMetrics metrics(font);
  const int radius = std::max(1, pixels / 10);
  const int drop = std::max(1, radius / 2);
  const int pad = radius + drop;
  drawn_ = QImage(metrics.horizontalAdvance(text_) + 2 * pad, metrics.height() + 2 * pad,
                  QImage::Format_ARGB32_Premultiplied);
  drawn_.fill(Qt::transparent);
  QPainter painter(&drawn_);
  painter.setFont(font);
  const QPoint base(pad, pad + metrics.ascent());
  int copies = 0;
  for (int dy = -radius; dy <= radius; ++dy)
    for (int dx = -radius; dx <= radius; ++dx) copies += dx * dx + dy * dy <= radius * radius;
  const double alpha = 1.0 - std::pow(1.0 - kShadowCore, 1.0 / copies);
  painter.setPen(QColor::fromRgbF(0, 0, 0, float(alpha)));
  for (int dy = -radius; dy <= radius; ++dy)
    for (int dx = -radius; dx <= radius; ++dx)
      if (dx * dx + dy * dy <= radius * radius) painter.drawText(base + QPoint(dx + drop, dy + drop), text_);
  painter.setPen(Qt::white);
  painter.drawText(base, text_);
  drawnHeight_ = controlHeight;
  return drawn_;
}

QRect PictureCaption::rect(const QRect& picture, int controlHeight) {
  const QImage& image = drawn(controlHeight);
  if (text_.isEmpty() || image.isNull()) return {};
  return placed(image.size(), picture, controlHeight) & picture;
}

void PictureCaption::paint(QPainter& painter, const QRect& picture, int controlHeight) {
  const QImage& image = drawn(controlHeight);
  if (text_.isEmpty() || image.isNull()) return;
  const QRect full = placed(image.size(), picture, controlHeight);
  const QRect shown = full & picture;
  painter.drawImage(shown, image, shown.translated(-full.topLeft()));
}

}  // namespace qv::xshow
