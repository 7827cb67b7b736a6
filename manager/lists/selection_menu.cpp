// The selection menu's commands and its pop-up.
#include "manager/lists/selection_menu.h"

#include <QAction>
#include <QMenu>

#include "manager/language/selection_menu_texts.h"
#include "manager/lists/path_list_model.h"

namespace qv::manager {

// Maps a menu item index back to its command by the enum's values, so the captions must come in
// the enum's order. Index 1 gives UntickAll; -1 (a dismissed pop-up) or 3 gives nullopt.
std::optional<SelectionCommand> SelectionCommandAt(int index) {
  switch (index) {
    case int(SelectionCommand::TickAll): return SelectionCommand::TickAll;
    case int(SelectionCommand::UntickAll): return SelectionCommand::UntickAll;
    case int(SelectionCommand::Invert): return SelectionCommand::Invert;
    default: return std::nullopt;
  }
}

bool TickAfter(SelectionCommand command, bool ticked) {
  switch (command) {
    case SelectionCommand::TickAll: return true;
    case SelectionCommand::UntickAll: return false;
    case SelectionCommand::Invert: return !ticked;
  }
  // Reached only for a value outside the three enumerators; the tick stays as it was.
  return ticked;
}

void Retick(PathListModel& model, SelectionCommand command) {
  // Each entry's new tick comes from its own old one. For example, Invert over ticks true, false
  // gives false, true.
  model.retick([command](const PathEntry& e) { return TickAfter(command, e.ticked); });
}

SelectionMenu::SelectionMenu(const ProgramState& state, QWidget* owner, Anchor anchor)
    : state_(state), owner_(owner), anchor_(anchor) {}

std::optional<SelectionCommand> SelectionMenu::Choose(QPoint globalPos) const {
  const QStringList captions = SelectionMenuCaptions(state_);
  // Captions are read from the state at every call, so a language change shows at the next pop-up.
  // A set chooser replaces the QMenu, and its index goes through the same mapping.
  return SelectionCommandAt(chooser_ ? chooser_(captions, globalPos) : popUp(captions, globalPos));
}

void SelectionMenu::Retick(PathListModel& model, QPoint globalPos) const {
  if (const std::optional<SelectionCommand> command = Choose(globalPos)) manager::Retick(model, *command);
}

int SelectionMenu::popUp(const QStringList& captions, QPoint globalPos) const {
  QMenu menu(owner_);
  // Each action carries its caption's position as data, so the answer does not depend on the
  // caption text.
  for (int i = 0; i < captions.size(); ++i) menu.addAction(captions[i])->setData(i);
  // For TopRight the menu moves left by its own hinted width. A 120-pixel menu asked for at x=500
  // opens at x=380, its right edge at the point.
  const QPoint at = anchor_ == Anchor::TopRight ? globalPos - QPoint(menu.sizeHint().width(), 0) : globalPos;
  const QAction* chosen = menu.exec(at);
  // exec blocks until the menu closes; no chosen action becomes -1, which SelectionCommandAt turns
  // into nullopt.
  return chosen ? chosen->data().toInt() : -1;
}

}  // namespace qv::manager
