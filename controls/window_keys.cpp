// Tab order from the controls' places, and Enter and Escape as an event
// filter on the window: it sees the keys the focused control passed on.
#include "controls/window_keys.h"

#include <QKeyEvent>
#include <QPointer>
#include <QWidget>

#include <algorithm>
#include <set>
#include <vector>

#include "controls/control_handles.h"
#include "controls/control_table.h"
#include "controls/qvbutton.h"

namespace qv::controls {
namespace {

// The direct child widgets of `container`, in rows from the top down, left
// to right within a row. A widget joins the row whose first widget's middle
// lies below its top.
std::vector<QWidget*> childrenByPlace(const QWidget* container) {
  std::vector<QWidget*> children;
  for (QObject* o : container->children())
    if (auto* w = qobject_cast<QWidget*>(o); w && !w->isWindow()) children.push_back(w);
  std::stable_sort(children.begin(), children.end(),
                   [](const QWidget* a, const QWidget* b) { return a->y() < b->y(); });
  auto row = children.begin();
  while (row != children.end()) {
    const int middle = (*row)->geometry().center().y();
    const auto end = std::find_if(row + 1, children.end(), [middle](const QWidget* w) { return w->y() > middle; });
    std::stable_sort(row, end, [](const QWidget* a, const QWidget* b) { return a->x() < b->x(); });
    row = end;
  }
  return children;
}

// The widget Tab stops at for `w`: itself, or the control inside it that it
// hands its focus to (the tab bar of tabbed pages); null when it takes none.
QWidget* tabStopOf(QWidget* w) {
  QWidget* stop = w;
  while (stop->focusProxy()) stop = stop->focusProxy();
  if (stop != w && !w->isAncestorOf(stop)) return nullptr;
  return (stop->focusPolicy() & Qt::TabFocus) ? stop : nullptr;
}

// A control that takes the focus itself is one stop; its insides are its
// own. Containers, and controls that hand their focus on, are entered.
void collectTabStops(const QWidget* container, std::vector<QWidget*>& stops, std::set<QWidget*>& seen) {
  for (QWidget* w : childrenByPlace(container)) {
    if (seen.count(w)) continue;
    QWidget* stop = tabStopOf(w);
    if (stop && seen.insert(stop).second) stops.push_back(stop);
    if (stop != w) collectTabStops(w, stops, seen);
  }
}

class WindowKeys : public QObject {
 public:
  WindowKeys(QWidget* window, std::function<void()> enter, std::function<void()> escape)
      : QObject(window), enter_(std::move(enter)), escape_(std::move(escape)) {
    window->installEventFilter(this);
  }

 protected:
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() != QEvent::KeyPress) return false;
    const auto* key = static_cast<QKeyEvent*>(event);
    if (key->isAutoRepeat()) return false;
    const std::function<void()>& action =
        key->key() == Qt::Key_Escape                                    ? escape_
        : key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter ? enter_
                                                                        : none_;
    if (!action) return false;
    action();
    return true;
  }

 private:
  std::function<void()> enter_, escape_, none_;
};

std::function<void()> pressOf(QVButton* button) {
  if (!button) return {};
  return [b = QPointer<QVButton>(button)] {
    if (b) b->Press();
  };
}

bool declared(const ControlDecl& d, const char* property) {
  return d.settings.find(QString::fromLatin1(property)).value_or(false).toBool();
}

}  // namespace

void OrderTabStopsByPlace(QWidget* container) {
  std::vector<QWidget*> stops;
  std::set<QWidget*> seen;
  collectTabStops(container, stops, seen);
  for (size_t i = 1; i < stops.size(); ++i) QWidget::setTabOrder(stops[i - 1], stops[i]);
}

void UseWindowKeys(QWidget* window, std::function<void()> enter, std::function<void()> escape) {
  if (window) new WindowKeys(window, std::move(enter), std::move(escape));
}

void CloseOnEscape(QWidget* window) {
  UseWindowKeys(window, {}, [w = QPointer<QWidget>(window)] {
    if (w) w->close();
  });
}

void UseTableKeyboard(QWidget* form, std::span<const ControlDecl> table, const ControlList& controls) {
  OrderTabStopsByPlace(form);
  const ControlHandles handles(controls, *form);
  QVButton *enter = nullptr, *escape = nullptr;
  for (const ControlDecl& d : table) {
    if (declared(d, "Default")) enter = handles.take<QVButton>(d.name, d.index);
    if (declared(d, "Cancel")) escape = handles.take<QVButton>(d.name, d.index);
  }
  if (enter || escape) UseWindowKeys(form, pressOf(enter), pressOf(escape));
}

}  // namespace qv::controls
