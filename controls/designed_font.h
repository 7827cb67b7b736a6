// The fonts windows are designed with: Arial 8.25 points unless a control
// says otherwise. One place makes the QFont of a design, for windows,
// controls and lists alike.
#pragma once

#include <QFont>
#include <QString>

namespace qv::controls {

struct FontDecl {
  QString family = QStringLiteral("Arial");
  double points = 8.25;
  bool bold = false;
};

inline QFont DesignedFont(const FontDecl& f = {}) {
  QFont font(f.family);
  font.setPointSizeF(f.points);
  font.setBold(f.bold);
  return font;
}

}  // namespace qv::controls
