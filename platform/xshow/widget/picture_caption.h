// A line of text over the picture on screen (the date the photo was
// taken), in the picture's lower right corner, wherever the picture lies
// in the control. A soft shadow under the white text (the text drawn many
// times around its place in faint black) keeps it readable on light and
// dark photos alike. Its size follows the control's height. The drawn text
// is kept as a small picture until the text or the size changes, so
// drawing it over every still frame costs one small copy.
#pragma once

#include <QImage>
#include <QRect>
#include <QString>

class QPainter;

namespace qv::xshow {

class PictureCaption {
 public:
  void setText(const QString& text);
  const QString& text() const { return text_; }

  // What the caption covers for a picture lying at `picture` in a control
  // `controlHeight` pixels high; empty without text. Never beyond the
  // picture.
  QRect rect(const QRect& picture, int controlHeight);
  // Draws the caption there.
  void paint(QPainter& painter, const QRect& picture, int controlHeight);

 private:
  const QImage& drawn(int controlHeight);

  QString text_;
  QImage drawn_;      // the text with its shadow, for drawnHeight_
  int drawnHeight_ = 0;
};

}  // namespace qv::xshow
