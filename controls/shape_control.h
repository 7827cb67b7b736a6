// The outline shapes windows draw around groups of controls: a rectangle
// frame or a line, one pixel wide, in a stored colour value.
#pragma once

#include <QWidget>

#include "controls/system_colors.h"

namespace qv::controls {

class ShapeControl : public QWidget {
  Q_OBJECT
 public:
  enum class Form { Rectangle, Line };
  ShapeControl(Form form, QWidget* parent = nullptr);

  Color BorderColor() const { return borderColor_; }
  void setBorderColor(Color c);

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  Form form_;
  Color borderColor_ = systemColor(sys::kWindowText);
};

}  // namespace qv::controls
