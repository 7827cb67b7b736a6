// The captions of the selection menu (tick all, untick all, invert) that
// the lists and the image browser pop up: the designed ones for the menu
// window's table, and the current language's, which keep the designed ones
// while the language has no texts.
#pragma once

#include <QString>
#include <QStringList>

#include "manager/core/program_state.h"

namespace qv::manager {

// Item i of the menu, as designed.
QString DesignedSelectionCaption(int item);

// The three captions in menu order.
QStringList SelectionMenuCaptions(const ProgramState& state);

}  // namespace qv::manager
