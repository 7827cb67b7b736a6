// Finding declared controls and reaching their texts by kind.
#include "controls/control_list.h"

#include <QAbstractButton>
#include <QAction>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QMetaProperty>
#include <QTabWidget>

#include "controls/qvbutton.h"

namespace qv::controls {
namespace {

// A control of the program's own offers its caption as a "Caption" property.
QMetaProperty captionProperty(const QObject* object) {
  const QMetaObject* meta = object->metaObject();
  // An invalid QMetaProperty means the class has no such property; callers test isValid or
  // isWritable before using it.
  const int i = meta->indexOfProperty("Caption");
  return i >= 0 ? meta->property(i) : QMetaProperty();
}

}  // namespace

// Only these five kinds answer true; every other kind, Custom included, can be translated.
bool IsNeverTranslated(ControlKind kind) {
  switch (kind) {
    case ControlKind::PictureBox:
    case ControlKind::Image:
    case ControlKind::Shape:
    case ControlKind::Line:
    case ControlKind::PathList:
      return true;
    default:
      return false;
  }
}

// A linear search in declared order: the name matches without regard to case ("ok" finds "OK"),
// the index exactly. With duplicates the first declared wins.
const ControlEntry* ControlList::entry(const QString& name, int index) const {
  for (const ControlEntry& e : entries_)
    if (e.index == index && e.name.compare(name, Qt::CaseInsensitive) == 0) return &e;
  return nullptr;
}

QObject* ControlList::find(const QString& name, int index) const {
  const ControlEntry* e = entry(name, index);
  // The QPointer reads null once its object is destroyed, so a destroyed control looks the same as
  // an undeclared one.
  return e ? e->object.data() : nullptr;
}

std::optional<QString> CaptionOf(const ControlEntry& control) {
  QObject* o = control.object;
  // The first cast that succeeds decides. The generic "Caption" property is only the last resort.
  // A tab control's caption is the text of its current tab only.
  if (auto* b = qobject_cast<QVButton*>(o)) return b->Caption();
  if (auto* a = qobject_cast<QAction*>(o)) return a->text();
  if (auto* b = qobject_cast<QAbstractButton*>(o)) return b->text();
  if (auto* l = qobject_cast<QLabel*>(o)) return l->text();
  if (auto* g = qobject_cast<QGroupBox*>(o)) return g->title();
  if (auto* t = qobject_cast<QTabWidget*>(o)) return t->tabText(t->currentIndex());
  // The null test is needed here because captionProperty dereferences the object, unlike
  // qobject_cast.
  if (o && captionProperty(o).isValid()) return captionProperty(o).read(o).toString();
  return std::nullopt;
}

bool SetCaption(const ControlEntry& control, const QString& text) {
  QObject* o = control.object;
  if (auto* b = qobject_cast<QVButton*>(o)) b->setCaption(text);
  else if (auto* a = qobject_cast<QAction*>(o)) a->setText(text);
  else if (auto* b = qobject_cast<QAbstractButton*>(o)) b->setText(text);
  else if (auto* l = qobject_cast<QLabel*>(o)) l->setText(text);
  else if (auto* g = qobject_cast<QGroupBox*>(o)) g->setTitle(text);
  else if (auto* t = qobject_cast<QTabWidget*>(o)) t->setTabText(t->currentIndex(), text);
  else if (o && captionProperty(o).isWritable()) return captionProperty(o).write(o, text);
  else return false;
  return true;
}

bool SetToolTip(const ControlEntry& control, const QString& text) {
  QObject* o = control.object;
  if (auto* b = qobject_cast<QVButton*>(o)) b->setToolTipText(text);
  else if (qobject_cast<QAction*>(o)) return false;
  else if (auto* w = qobject_cast<QWidget*>(o)) w->setToolTip(text);
  else return false;
  return true;
}

// Also null when the entry's object has been destroyed.
QComboBox* ComboBoxOf(const ControlEntry& control) { return qobject_cast<QComboBox*>(control.object); }

}  // namespace qv::controls
