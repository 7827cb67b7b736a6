// Translating a whole window from the language file: every control of its
// ControlList, in order, gets its caption, tool tip and combo-box entries
// from keys built of its name, by its translation marker:
//
//   marker 0: caption and tool tip (and a combo box's entries)
//   marker 1: caption only (and a combo box's entries)
//   marker 2: tool tip only
//   3 or more, and pictures, shapes, lines and path lists: untouched
//
// Keys: prefix + name + ".cap" / ".ttt" / ".lst", with "[i]" after ".cap"
// and ".ttt" for member i of a control array. A missing key empties the
// caption or tool tip; a missing language file, or one without a section
// for the current language, leaves every designed text.
#pragma once

#include <QString>

#include "controls/control_list.h"
#include "manager/core/program_state.h"

namespace qv::manager {

// An empty language name becomes "ENGLISH" first. `prefix` is "" or the
// window's prefix ("Wallpaper", "About").
void ApplyLanguage(ProgramState& state, const controls::ControlList& controls, const QString& prefix);

}  // namespace qv::manager
