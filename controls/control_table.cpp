// The builder: one widget per declaration, placed, named, given its designed
// texts and properties, and registered in declared order.
#include "controls/control_table.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QRadioButton>
#include <QTabWidget>
#include <QTextEdit>

#include <initializer_list>
#include <map>
#include <set>
#include <utility>

#include "controls/control_handles.h"
#include "controls/plain_tooltips.h"
#include "controls/qvbutton.h"
#include "controls/shape_control.h"
#include "controls/window_keys.h"

namespace qv::controls {
namespace {

using MenuKey = std::pair<QString, int>;

// nullopt when the declaration has no setting of that name.
std::optional<QVariant> setting(const ControlDecl& d, const char* name) { return d.settings.find(name); }

bool flag(const ControlDecl& d, const char* name, bool otherwise) {
  const auto v = setting(d, name);
  return v ? v->toBool() : otherwise;
}

// A missing setting, or one that does not convert to a number (such as "abc"), gives `otherwise`.
// `ok` stays false when there is no setting.
int number(const ControlDecl& d, const char* name, int otherwise) {
  const auto v = setting(d, name);
  bool ok = false;
  const int n = v ? v->toInt(&ok) : 0;
  return ok ? n : otherwise;
}

// The value is read as 64 bits and kept to its low 32, so -1 and 0x1FFFFFFFF both become
// 0xFFFFFFFF. A missing or non-numeric value gives no colour.
std::optional<Color> color(const ControlDecl& d, const char* name) {
  const auto v = setting(d, name);
  bool ok = false;
  const qlonglong n = v ? v->toLongLong(&ok) : 0;
  if (!ok) return std::nullopt;
  return static_cast<Color>(static_cast<uint32_t>(n));
}

// 0 left, 1 right, 2 centre, as window designs number them.
Qt::Alignment alignment(const ControlDecl& d) {
  // A missing Alignment, or any number other than 1 or 2, aligns left.
  switch (number(d, "Alignment", 0)) {
    case 1: return Qt::AlignRight;
    case 2: return Qt::AlignHCenter;
    default: return Qt::AlignLeft;
  }
}

QString objectName(const ControlDecl& d) {
  return d.index == kNoIndex ? d.name : QStringLiteral("%1(%2)").arg(d.name).arg(d.index);
}

QWidget* makeGradientControl(const ControlDecl& d, QWidget* parent, clock::Clock& clock) {
  auto* button = new QVButton(parent, clock);
  // The settings are copied first and the declaration's own caption, tool tip and font are set
  // over them. readsSetting rejects those keys for gradient kinds, so they come only from the
  // fields.
  QVButtonDefinition look = d.settings;
  look.set("caption", d.caption);
  look.set("ToolTipText", d.toolTip);
  // Without a declared font, the design default of Arial 8.25 points is used.
  const FontDecl font = d.font.value_or(FontDecl{});
  look.set("FontName", font.family);
  look.set("FontSize", font.points);
  look.set("FontBold", font.bold);
  // The geometry is set here because applyCommon skips geometry for gradient kinds.
  button->setGeometry(PixelsFromTwips(d.twips));
  button->applyDefinition(look);
  return button;
}

QWidget* makeTextBox(const ControlDecl& d, QWidget* parent) {
  const bool readOnly = flag(d, "Locked", false);
  // A missing BorderStyle counts as 1, which means framed; only 0 removes the frame.
  const bool framed = number(d, "BorderStyle", 1) != 0;
  if (!flag(d, "MultiLine", false)) {
    auto* line = new QLineEdit(d.caption, parent);
    line->setReadOnly(readOnly);
    line->setFrame(framed);
    line->setAlignment(alignment(d));
    return line;
  }
  auto* text = new QTextEdit(parent);
  text->setReadOnly(readOnly);
  // Pasted text stays plain, as the caption does.
  text->setAcceptRichText(false);
  if (!framed) text->setFrameShape(QFrame::NoFrame);
  // ScrollBars bit 1 is horizontal and bit 2 is vertical, so 3 gives both. A horizontal bar also
  // turns wrapping off so that long lines scroll; without it, lines wrap at the widget's width.
  const int bars = number(d, "ScrollBars", 0);
  text->setVerticalScrollBarPolicy((bars & 2) ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff);
  text->setHorizontalScrollBarPolicy((bars & 1) ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff);
  text->setLineWrapMode((bars & 1) ? QTextEdit::NoWrap : QTextEdit::WidgetWidth);
  QTextOption option = text->document()->defaultTextOption();
  option.setAlignment(alignment(d));
  text->document()->setDefaultTextOption(option);
  text->setPlainText(d.caption);
  return text;
}

QWidget* makeListBox(const ControlDecl& d, QWidget* parent) {
  auto* list = new QListWidget(parent);
  // Style 1 makes every entry checkable, starting unchecked; any other Style gives plain entries.
  const bool ticks = number(d, "Style", 0) == 1;
  // Without a "List" setting, the empty QVariant converts to an empty list, so the box starts
  // empty.
  for (const QString& text : setting(d, "List").value_or(QVariant()).toStringList()) {
    auto* item = new QListWidgetItem(text, list);
    if (ticks) item->setCheckState(Qt::Unchecked);
  }
  return list;
}

QWidget* makeWidget(const ControlDecl& d, QWidget* parent, clock::Clock& clock) {
  switch (d.kind) {
    case ControlKind::Panel:
    case ControlKind::Button:
      return makeGradientControl(d, parent, clock);
    case ControlKind::Label: {
      // Captions may come from profile files and labels show names and
      // paths: plain text, never markup.
      auto* label = new QLabel(parent);
      label->setTextFormat(Qt::PlainText);
      label->setText(d.caption);
      label->setWordWrap(true);
      // Top alignment keeps a wrapped caption starting at the label's top edge, whatever its
      // height.
      label->setAlignment(alignment(d) | Qt::AlignTop);
      return label;
    }
    case ControlKind::TextBox:
      return makeTextBox(d, parent);
    case ControlKind::CheckBox:
      return new QCheckBox(d.caption, parent);
    case ControlKind::OptionButton:
      return new QRadioButton(d.caption, parent);
    case ControlKind::ComboBox: {
      auto* combo = new QComboBox(parent);
      combo->addItems(setting(d, "List").value_or(QVariant()).toStringList());
      return combo;
    }
    case ControlKind::ListBox:
      return makeListBox(d, parent);
    case ControlKind::Frame:
      return new QGroupBox(d.caption, parent);
    case ControlKind::Tabs: {
      auto* tabs = new QTabWidget(parent);
      // One page per caption, in order; a control declared on page p finds page p through
      // Builder::container.
      for (const QString& caption : setting(d, "Tabs").value_or(QVariant()).toStringList())
        tabs->addTab(new QWidget, caption);
      return tabs;
    }
    case ControlKind::PictureBox:
    case ControlKind::Image: {
      // A picture starts as an empty plain-text label.
      auto* picture = new QLabel(parent);
      picture->setTextFormat(Qt::PlainText);
      return picture;
    }
    case ControlKind::Shape:
    case ControlKind::Line: {
      auto* shape = new ShapeControl(
          d.kind == ControlKind::Line ? ShapeControl::Form::Line : ShapeControl::Form::Rectangle, parent);
      if (auto c = color(d, "BorderColor")) shape->setBorderColor(*c);
      return shape;
    }
    case ControlKind::Custom:
    case ControlKind::PathList:
      // A Custom or PathList declaration without `make` gives null; that control is registered
      // with no object, so take() on it throws.
      return d.make ? d.make(parent) : nullptr;
    case ControlKind::Menu:
      // Menu items are built by Builder::makeMenuItem, not here.
      break;
  }
  return nullptr;
}

// Colours, visibility and the designed font and tool tip of a plain widget
// (the gradient control takes them from its definition).
void applyCommon(const ControlDecl& d, QWidget* w) {
  w->setObjectName(objectName(d));
  // A gradient control gets its geometry, font, tool tip and colours from its definition; here it
  // only gets its name, enabled state and visibility.
  const bool gradient = d.kind == ControlKind::Panel || d.kind == ControlKind::Button;
  if (!gradient) {
    // A declaration with an invalid (default) rectangle keeps the widget's own geometry.
    if (d.kind != ControlKind::Menu && d.twips.isValid()) w->setGeometry(PixelsFromTwips(d.twips));
    if (d.font) w->setFont(DesignedFont(*d.font));
    if (!d.toolTip.isEmpty()) w->setToolTip(d.toolTip);
    QPalette palette = w->palette();
    if (auto c = color(d, "BackColor")) {
      palette.setColor(QPalette::Window, toQColor(*c));
      palette.setColor(QPalette::Base, toQColor(*c));
      // A text box shows BackColor through Base only, without filling its Window background.
      w->setAutoFillBackground(d.kind != ControlKind::TextBox);
    }
    if (auto c = color(d, "ForeColor")) {
      palette.setColor(QPalette::WindowText, toQColor(*c));
      palette.setColor(QPalette::Text, toQColor(*c));
      palette.setColor(QPalette::ButtonText, toQColor(*c));
    }
    w->setPalette(palette);
  }
  // Enabled and Visible default to true when not declared.
  w->setEnabled(flag(d, "Enabled", true));
  w->setVisible(flag(d, "Visible", true));
}

// Case-insensitive, so "multiline" matches "MultiLine".
bool isOneOf(const QString& key, std::initializer_list<const char*> names) {
  for (const char* name : names)
    if (key.compare(QLatin1String(name), Qt::CaseInsensitive) == 0) return true;
  return false;
}

// Whether the builder (or the keyboard, or the gradient control) reads a
// setting of this name for a control of this kind. A gradient control takes
// its caption, tool tip and font from the declaration's own fields.
bool readsSetting(ControlKind kind, const QString& key) {
  // Menu, Panel and Button return from the first switch, so only plain widgets reach the common
  // keys. For example, "List" on a Label answers false, and "Default" is accepted only on a
  // Button.
  switch (kind) {
    case ControlKind::Menu:
      return isOneOf(key, {"Visible", "Enabled"});
    case ControlKind::Panel:
      return isOneOf(key, {"Visible"}) ||
             (IsQVButtonProperty(key) && !isOneOf(key, {"caption", "ToolTipText", "FontName", "FontSize", "FontBold"}));
    case ControlKind::Button:
      // A Button reads everything a Panel reads, plus the keyboard's Default and Cancel.
      return isOneOf(key, {"Default", "Cancel"}) || readsSetting(ControlKind::Panel, key);
    default:
      break;
  }
  if (isOneOf(key, {"Visible", "Enabled", "BackColor", "ForeColor"})) return true;
  switch (kind) {
    case ControlKind::Label:
      return isOneOf(key, {"Alignment"});
    case ControlKind::TextBox:
      return isOneOf(key, {"Alignment", "Locked", "BorderStyle", "MultiLine", "ScrollBars"});
    case ControlKind::ComboBox:
      return isOneOf(key, {"List"});
    case ControlKind::ListBox:
      return isOneOf(key, {"List", "Style"});
    case ControlKind::Tabs:
      return isOneOf(key, {"Tabs"});
    case ControlKind::Shape:
    case ControlKind::Line:
      return isOneOf(key, {"BorderColor"});
    // CheckBox, OptionButton, Frame, PictureBox, Image, Custom and PathList read only the four
    // common keys.
    default:
      return false;
  }
}

// A setting the control's kind does not read is a mistake in the table (a
// misspelt key would silently take its default): the window is not built.
void checkSettings(const QWidget* form, std::span<const ControlDecl> table) {
  // The whole table is checked before the first widget exists, so a bad key leaves the form empty.
  // Example message: "Win: control Opt(2) has the setting "Colour", which its kind does not read".
  for (const ControlDecl& d : table)
    for (const QString& key : d.settings.names())
      if (!readsSetting(d.kind, key))
        throw ControlTableError(QStringLiteral("%1: control %2 has the setting \"%3\", which its kind does not read")
                                    .arg(QString::fromLatin1(form->metaObject()->className()), objectName(d), key)
                                    .toStdString());
}

class Builder {
 public:
  Builder(QWidget* form, std::span<const ControlDecl> table, ControlList& controls, clock::Clock& clock)
      : form_(form), controls_(controls), clock_(clock) {
    // The table is scanned in advance because a menu's items are declared after it. Only Menu-kind
    // declarations with a parent mark their parent as a menu with items.
    for (const ControlDecl& d : table)
      if (d.kind == ControlKind::Menu && !d.parent.isEmpty()) menusWithItems_.insert({d.parent, d.parentIndex});
  }

  void build(const ControlDecl& d) {
    // Every declaration is registered, even one whose object is null, so the list keeps declared
    // order.
    QObject* object = d.kind == ControlKind::Menu ? static_cast<QObject*>(makeMenuItem(d)) : placeWidget(d);
    controls_.add({d.name, d.index, d.kind, d.marker, object});
  }

 private:
  QWidget* container(const ControlDecl& d) const {
    // Containers are looked up among controls already registered, so a container declared later is
    // not found and the control lands on the form.
    if (d.parent.isEmpty()) return form_;
    // Tabbed pages are found by name alone; parentIndex selects the page. A page number out of
    // range falls back to the form.
    if (auto* tabs = qobject_cast<QTabWidget*>(controls_.find(d.parent))) {
      QWidget* page = tabs->widget(d.parentIndex);
      return page ? page : form_;
    }
    // An unknown parent, or one that is not a widget (such as a menu's QAction), places the
    // control on the form.
    auto* w = qobject_cast<QWidget*>(controls_.find(d.parent, d.parentIndex));
    return w ? w : form_;
  }

  QWidget* placeWidget(const ControlDecl& d) {
    QWidget* w = makeWidget(d, container(d), clock_);
    if (w) applyCommon(d, w);
    return w;
  }

  // A menu that holds items becomes a submenu (a pop-up when it stands on
  // the window itself); any other item is an action of its menu.
  QAction* makeMenuItem(const ControlDecl& d) {
    // The owner is null when the parent is not a menu with items, or has no parent at all; such an
    // item then belongs to the form directly.
    QMenu* owner = menus_.count({d.parent, d.parentIndex}) ? menus_[{d.parent, d.parentIndex}] : nullptr;
    QAction* action = nullptr;
    if (menusWithItems_.count({d.name, d.index})) {
      // A submenu with no owner becomes a pop-up QMenu parented to the form.
      auto* menu = owner ? owner->addMenu(d.caption) : new QMenu(d.caption, form_);
      menu->setObjectName(objectName(d));
      // Recorded so that this menu's items, which come later in the table, find it as their owner.
      menus_[{d.name, d.index}] = menu;
      action = menu->menuAction();
    } else {
      action = owner ? owner->addAction(d.caption) : new QAction(d.caption, form_);
      // A caption of exactly "-" makes the item a separator.
      action->setSeparator(d.caption == QLatin1String("-"));
    }
    action->setObjectName(objectName(d));
    action->setVisible(flag(d, "Visible", true));
    action->setEnabled(flag(d, "Enabled", true));
    return action;
  }

  QWidget* form_;
  ControlList& controls_;
  clock::Clock& clock_;
  // The keys of menus holding items, fixed by the constructor.
  std::set<MenuKey> menusWithItems_;
  // Menus built so far by key; grows as build() proceeds.
  std::map<MenuKey, QMenu*> menus_;
};

}  // namespace

// Rounds to the nearest pixel at 15 twips per pixel: 1440 gives 96, 7 gives 0, and 8 gives 1.
int PixelsFromTwips(int twips) { return (twips + 7) / 15; }

QRect PixelsFromTwips(const QRect& twips) {
  return QRect(PixelsFromTwips(twips.x()), PixelsFromTwips(twips.y()), PixelsFromTwips(twips.width()),
               PixelsFromTwips(twips.height()));
}

void BuildControls(QWidget* form, std::span<const ControlDecl> table, ControlList& controls,
                   clock::Clock& clock) {
  // The check runs first so that a bad table throws before any widget is made.
  checkSettings(form, table);
  ShowToolTipsAsPlainText();
  Builder builder(form, table, controls, clock);
  for (const ControlDecl& d : table) builder.build(d);
  // The keyboard is set up only after every control exists and is registered, because it looks up
  // the declared buttons and the controls' positions.
  UseTableKeyboard(form, table, controls);
}

}  // namespace qv::controls
