// Taking, filling and writing the bound controls.
#include "manager/forms/bound_columns.h"

#include <QCheckBox>
#include <QComboBox>
#include <QSignalBlocker>

namespace qv::manager {

void BoundControls::take(const controls::ControlHandles& controls, const std::vector<BoundColumn>& columns) {
  for (const BoundColumn& c : columns) {
    const QString name = QString::fromLatin1(c.control);
    auto* control = controls.take<QWidget>(name);
    const Bound bound{qobject_cast<QCheckBox*>(control), qobject_cast<QComboBox*>(control),
                      QString::fromLatin1(c.column)};
    // A control of neither kind is reported through reject with its name.
    if (!bound.box && !bound.list) controls.reject(name, controls::kNoIndex, "QCheckBox or QComboBox", control);
    bound_.push_back(bound);
  }
}

void BoundControls::writeOnChange(ConfigWindowAccess& window) const {
  for (const Bound& bound : bound_) {
    if (bound.box) {
      // The column name is copied into the lambda. The box is the connection's context, so the
      // connection ends with the box. The window is held by reference and must outlive the
      // controls.
      QObject::connect(bound.box, &QCheckBox::clicked, bound.box, [&window, column = bound.column](bool checked) {
        window.SaveValue(column, db::Value::boolean(checked));
      });
    } else {
      QObject::connect(bound.list, &QComboBox::activated, bound.list,
                       [&window, column = bound.column, list = bound.list](int index) {
                         // The list writes the chosen entry's text, not its position; for example,
                         // choosing the entry "5" stores "5".
                         if (index >= 0) window.SaveValue(column, list->itemText(index));
                       });
    }
  }
}

void BoundControls::fill(const ConfigWindowAccess& window) const {
  for (const Bound& bound : bound_) {
    const std::optional<db::Value> value = window.ThemeField(bound.column);
    if (!value) continue;
    if (bound.box) {
      // Signals are blocked while the control is set, so filling from the row never reaches
      // SaveValue.
      const QSignalBlocker quiet(bound.box);
      // A value that is not a truth value leaves the box as it was.
      if (const std::optional<bool> on = value->toBool()) bound.box->setChecked(*on);
    } else {
      const QSignalBlocker quiet(bound.list);
      const std::optional<qint64> number = value->toInt();
      // findText gives -1 when no entry has the number's text, and index -1 clears the selection.
      // For example, a stored 7 with entries "5" and "10" selects nothing.
      bound.list->setCurrentIndex(number ? bound.list->findText(QString::number(*number)) : -1);
    }
  }
}

}  // namespace qv::manager
