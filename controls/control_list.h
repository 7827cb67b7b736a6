// The controls of one window in declared order, each with its name, array
// index, kind and translation marker. Translation walks it; windows and
// tests find a control by (name, index). It also knows how to reach each
// kind's caption, tool tip and list, so no caller needs to.
#pragma once

#include <QObject>
#include <QPointer>
#include <QString>

#include <optional>
#include <vector>

class QComboBox;
class QWidget;

namespace qv::controls {

inline constexpr int kNoIndex = -1;

enum class ControlKind {
  Panel,         // gradient panel (the gradient control as a window or panel)
  Button,        // gradient button
  Label,
  TextBox,
  CheckBox,
  OptionButton,
  ComboBox,
  ListBox,
  Frame,
  Tabs,          // tabbed pages; a control on page p names the tab control with index p
  PictureBox,
  Image,
  Shape,
  Line,
  Menu,          // a menu item; a declared menu that holds items becomes a submenu
  Custom,        // a control of the program's own (translated like any control)
  PathList,      // the path list control
};

// Kinds whose texts translation never touches, whatever their marker.
bool IsNeverTranslated(ControlKind kind);

struct ControlEntry {
  QString name;
  int index = kNoIndex;
  ControlKind kind = ControlKind::Label;
  std::optional<int> marker;
  QPointer<QObject> object;  // the widget, or the QAction of a menu item
};

class ControlList {
 public:
  void add(ControlEntry entry) { entries_.push_back(std::move(entry)); }
  const std::vector<ControlEntry>& entries() const { return entries_; }

  const ControlEntry* entry(const QString& name, int index = kNoIndex) const;
  QObject* find(const QString& name, int index = kNoIndex) const;
  // Null when there is no such control or it is of another type. Tests and
  // tools find controls so; a window takes checked handles once
  // (control_handles.h).
  template <typename T>
  T* get(const QString& name, int index = kNoIndex) const {
    return qobject_cast<T*>(find(name, index));
  }

 private:
  std::vector<ControlEntry> entries_;  // declared order
};

// The texts of a control, whatever its kind. The setters answer false for a
// kind that has no such text (a menu item has no tool tip).
std::optional<QString> CaptionOf(const ControlEntry& control);
bool SetCaption(const ControlEntry& control, const QString& text);
bool SetToolTip(const ControlEntry& control, const QString& text);
// The combo box of a control, null for other kinds.
QComboBox* ComboBoxOf(const ControlEntry& control);

}  // namespace qv::controls
