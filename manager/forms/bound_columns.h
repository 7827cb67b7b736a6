// The controls of the configuration window that each show one column of
// the current theme row (the pages name them: ConfigPage::BoundColumns) and
// write it when the user changes them: a check box takes the column as a
// truth value, a drop-down list of numbers as the number. Filling them
// from the row blocks their signals, so it never writes.
#pragma once

#include <QString>

#include <vector>

#include "controls/control_handles.h"
#include "manager/pages/config_page.h"

class QCheckBox;
class QComboBox;

namespace qv::manager {

class BoundControls {
 public:
  // Takes the handles of the controls; each must be a check box or a
  // drop-down list.
  void take(const controls::ControlHandles& controls, const std::vector<BoundColumn>& columns);
  // Writes a control's column on the user's change.
  void writeOnChange(ConfigWindowAccess& window) const;
  // Shows the current row's values. The list selects the stored number, or
  // nothing when the number is not one of its entries. A column that cannot
  // be read leaves its control as it was.
  void fill(const ConfigWindowAccess& window) const;

 private:
  struct Bound {
    QCheckBox* box = nullptr;   // one of these two
    QComboBox* list = nullptr;
    QString column;
  };
  std::vector<Bound> bound_;
};

}  // namespace qv::manager
