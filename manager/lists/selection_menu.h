// The selection menu: tick all, untick all and invert, popped up by a
// right-button release over a list of tick boxes (the path lists and the
// image browser's files). It shows the current language's captions and
// answers the command the user chose; the effects list reaches the same
// commands through the menu holder's items of the same order. A chooser
// stands in for the blocking pop-up, so a test picks an item without one.
#pragma once

#include <QPoint>
#include <QStringList>

#include <functional>
#include <optional>

#include "manager/core/program_state.h"

class QWidget;

namespace qv::manager {

class PathListModel;

// The menu's items in order: Mnu_ImgBrowser(0), (1), (2).
enum class SelectionCommand { TickAll = 0, UntickAll = 1, Invert = 2 };

// The command of menu item `index`; nullopt for any other index.
std::optional<SelectionCommand> SelectionCommandAt(int index);

// The tick an entry holds after `command`, given the one it held.
bool TickAfter(SelectionCommand command, bool ticked);

// Applies `command` to every tick of `model` at once.
void Retick(PathListModel& model, SelectionCommand command);

class SelectionMenu {
 public:
  // Shows the captions at a point of the screen and answers the index of
  // the item chosen, -1 for none.
  using Chooser = std::function<int(const QStringList& captions, QPoint globalPos)>;
  // Which corner of the menu lies at the point it pops up at.
  enum class Anchor { TopLeft, TopRight };

  SelectionMenu(const ProgramState& state, QWidget* owner, Anchor anchor);

  // Pops the menu up at `globalPos`: the command chosen, nullopt for none.
  std::optional<SelectionCommand> Choose(QPoint globalPos) const;
  // Pops the menu up and applies the chosen command to `model`.
  void Retick(PathListModel& model, QPoint globalPos) const;
  void setChooser(Chooser chooser) { chooser_ = std::move(chooser); }

 private:
  int popUp(const QStringList& captions, QPoint globalPos) const;

  const ProgramState& state_;
  QWidget* owner_;
  Anchor anchor_;
  Chooser chooser_;
};

}  // namespace qv::manager
