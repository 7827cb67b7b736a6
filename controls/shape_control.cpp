// Painting the outline shapes; they let the mouse through to what lies below.
#include "controls/shape_control.h"

#include <QPainter>

namespace qv::controls {

ShapeControl::ShapeControl(Form form, QWidget* parent) : QWidget(parent), form_(form) {
  setAttribute(Qt::WA_TransparentForMouseEvents);
  setAttribute(Qt::WA_NoSystemBackground);
}

void ShapeControl::setBorderColor(Color c) {
  borderColor_ = c;
  update();
}

void ShapeControl::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.setPen(toQColor(borderColor_));
  if (form_ == Form::Line)
    p.drawLine(0, 0, width() - 1, 0);
  else
    p.drawRect(rect().adjusted(0, 0, -1, -1));
}

}  // namespace qv::controls
