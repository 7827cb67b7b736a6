// Filling and writing the bound controls.
#include "manager/forms/bound_columns.h"

#include <QCheckBox>
#include <QComboBox>
#include <QSignalBlocker>

namespace qv::manager {

void FillBoundControls(const controls::ControlList& controls, ConfigWindowAccess& window) {
  for (const BoundColumn& bound : kBoundColumns) {
    const std::optional<db::Value> value = window.ThemeField(bound.column);
    if (!value) continue;
    if (auto* box = controls.get<QCheckBox>(bound.control)) {
      const QSignalBlocker quiet(box);
      if (const std::optional<bool> on = value->toBool()) box->setChecked(*on);
    } else if (auto* list = controls.get<QComboBox>(bound.control)) {
      const QSignalBlocker quiet(list);
      const std::optional<qint64> number = value->toInt();
      list->setCurrentIndex(number ? list->findText(QString::number(*number)) : -1);
    }
  }
}

void ConnectBoundControls(const controls::ControlList& controls, ConfigWindowAccess& window) {
  for (const BoundColumn& bound : kBoundColumns) {
    const QString column = QString::fromLatin1(bound.column);
    if (auto* box = controls.get<QCheckBox>(bound.control)) {
      QObject::connect(box, &QCheckBox::clicked, box, [&window, column](bool checked) {
        window.SaveValue(column, db::Value::boolean(checked));
      });
    } else if (auto* list = controls.get<QComboBox>(bound.control)) {
      QObject::connect(list, &QComboBox::activated, list, [&window, column, list](int index) {
        if (index >= 0) window.SaveValue(column, list->itemText(index));
      });
    }
  }
}

}  // namespace qv::manager
