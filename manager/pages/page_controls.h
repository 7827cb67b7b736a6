// Small pieces the configuration window's pages share: the tabbed pages
// they lie on, bold captions for the chosen option or a ticked box,
// whole-number columns, arrays of option buttons, and a tap on the events of
// a few controls.
#pragma once

#include <QObject>
#include <QString>

#include <functional>
#include <optional>
#include <vector>

#include "controls/control_list.h"
#include "controls/control_table.h"
#include "manager/pages/config_page.h"

class QEvent;
class QRadioButton;
class QWidget;

namespace qv::manager {

namespace page {

// The window's tabbed pages, "Tab_Config" on the window's panel: each page's
// controls lie on the page of its index.
controls::ControlDecl TabsDeclaration();

// A caption in bold or regular weight, keeping the rest of the font.
void SetCaptionBold(QWidget* control, bool bold);

// One column of the current theme row as a whole number; nothing when it
// cannot be read.
std::optional<int> IntField(const ConfigWindowAccess& access, const QString& column);

// The option buttons Name(0) .. Name(count - 1) of a page: the chosen one's
// caption bold, the others regular.
class OptionArray {
 public:
  void find(const controls::ControlList& controls, const QString& name, int count);
  // Calls `handler` with the index of an option the user clicks.
  void onChosen(QObject* context, std::function<void(int)> handler);
  // Checks option `index` without any signal; false (nothing changed) when
  // there is no such option.
  bool select(int index);
  // Leaves no option checked, without any signal.
  void clear();
  // The checked option, -1 when none is.
  int chosen() const;
  void boldChosen();
  QRadioButton* at(int index) const;

 private:
  std::vector<QRadioButton*> options_;
};

// Hands the events of the objects it watches to one function; that function
// answers true to stop an event.
class EventTap : public QObject {
 public:
  using Handler = std::function<bool(QObject* watched, QEvent* event)>;
  explicit EventTap(Handler handler) : handler_(std::move(handler)) {}
  void watch(QObject* object);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  Handler handler_;
};

}  // namespace page

}  // namespace qv::manager
