// The pages' shared pieces.
#include "manager/pages/page_controls.h"

#include <QEvent>
#include <QRadioButton>
#include <QWidget>

#include <climits>

namespace qv::manager {

namespace page {

controls::ControlDecl TabsDeclaration() {
  // The four captions give the pages the indices 0 to 3 that each page's controls refer to as
  // their parent index.
  return {.name = "Tab_Config", .kind = controls::ControlKind::Tabs, .marker = 1, .twips = {105, 1155, 7575, 4635},
          .parent = "Forma", .font = controls::FontDecl{.bold = true},
          .settings = {{"Tabs", QStringList{"  Imágenes", "  Tipo de Fondo", "  Configuraciones", "  Sonidos"}}}};
}

void SetCaptionBold(QWidget* control, bool bold) {
  // A null control is ignored, so an option missing from the control list needs no check by the
  // caller.
  if (!control) return;
  QFont font = control->font();
  font.setBold(bold);
  control->setFont(font);
}

std::optional<int> IntField(const ConfigWindowAccess& access, const QString& column) {
  const std::optional<db::Value> value = access.ThemeField(column);
  // An unreadable or null column and a value that is not a number all end as nothing.
  const std::optional<qint64> number = value ? value->toInt() : std::nullopt;
  // A value outside int, such as 3000000000, gives nothing instead of wrapping.
  if (!number || *number < INT_MIN || *number > INT_MAX) return std::nullopt;
  return static_cast<int>(*number);
}

void OptionArray::find(const controls::ControlList& controls, const QString& name, int count) {
  options_.clear();
  // Slot i always holds the control found for index i, so positions match the option indices.
  for (int i = 0; i < count; ++i) options_.push_back(controls.get<QRadioButton>(name, i));
}

void OptionArray::onChosen(QObject* context, std::function<void(int)> handler) {
  for (int i = 0; i < int(options_.size()); ++i)
    if (options_[i]) QObject::connect(options_[i], &QRadioButton::clicked, context, [handler, i] { handler(i); });
}

bool OptionArray::select(int index) {
  QRadioButton* option = at(index);
  if (!option) return false;
  // Blocks the button's signals while it is checked, so a choice made by the program is not
  // reported as the user's.
  const QSignalBlocker quiet(option);
  option->setChecked(true);
  return true;
}

void OptionArray::clear() {
  for (QRadioButton* option : options_) {
    if (!option) continue;
    const QSignalBlocker quiet(option);
    // An auto-exclusive button cannot be unchecked on its own, so exclusivity is lifted for the
    // uncheck and then restored.
    option->setAutoExclusive(false);
    option->setChecked(false);
    option->setAutoExclusive(true);
  }
}

int OptionArray::chosen() const {
  for (int i = 0; i < int(options_.size()); ++i)
    if (options_[i] && options_[i]->isChecked()) return i;
  return -1;
}

void OptionArray::boldChosen() {
  const int bold = chosen();
  for (int i = 0; i < int(options_.size()); ++i) SetCaptionBold(options_[i], i == bold);
}

QRadioButton* OptionArray::at(int index) const {
  // Any index out of range, negative included, gives null.
  return index >= 0 && index < int(options_.size()) ? options_[index] : nullptr;
}

void EventTap::watch(QObject* object) {
  if (object) object->installEventFilter(this);
}

bool EventTap::eventFilter(QObject* watched, QEvent* event) {
  // Without a handler every event passes on unchanged.
  return handler_ && handler_(watched, event);
}

}  // namespace page

}  // namespace qv::manager
