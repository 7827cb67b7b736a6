// The pages of the configuration window and what they reach of it. A page
// declares its controls (they join the window's one table and control
// list, so translation and tests see them), takes their handles once
// built, fills them from the current theme row while the window is
// Loading, and writes the user's changes through the window's SaveValue.
//
//   declared (Controls) --window built--> attached (Attach)
//   attached --a theme becomes current--> LoadTheme() under Loading
//   --before the theme changes, Apply, OK, run now, unload--> SavePending()
//   --window unloads--> Unload()
#pragma once

#include <QPoint>
#include <QString>

#include <optional>
#include <vector>

#include "controls/control_handles.h"
#include "controls/control_table.h"
#include "manager/core/program_state.h"
#include "platform/clock/timer.h"
#include "platform/database/value.h"

namespace qv::manager {

class ConfigWindowAccess {
 public:
  virtual ~ConfigWindowAccess() = default;
  virtual ManagerContext& Context() = 0;
  virtual clock::Clock& Clock() = 0;
  // True while the window fills controls from the program.
  virtual bool Loading() const = 0;
  // Writes one column of the current theme row; writes nothing while Loading.
  virtual bool SaveValue(const QString& column, const db::Value& value) = 0;
  // One column of the current theme row; nullopt when it cannot be read or is null.
  virtual std::optional<db::Value> ThemeField(const QString& column) const = 0;
  // Closes the full-screen texture taster when it is open.
  virtual void UnloadTextureTaster() = 0;
  // Pops up the selection menu (tick all, untick all, invert) for the effects list.
  virtual void PopUpEffectsMenu(const QPoint& globalPos) = 0;
};

// A control of a page that shows one column of the current theme row and
// writes it on the user's change (bound_columns.h).
struct BoundColumn {
  const char* control;
  const char* column;
};

class ConfigPage {
 public:
  virtual ~ConfigPage() = default;
  // The page's controls: each on "Tab_Config" with parentIndex = its page,
  // or inside another control of the page.
  virtual std::vector<controls::ControlDecl> Controls() const = 0;
  // Those of its controls that the window fills from the row before the
  // page's LoadTheme, and writes on the user's change after the page's own
  // handlers.
  virtual std::vector<BoundColumn> BoundColumns() const { return {}; }
  // Takes the handles of the built controls and connects their handlers.
  virtual void Attach(const controls::ControlHandles& controls) = 0;
  // Fills the page from the current theme row; called with Loading set.
  virtual void LoadTheme() = 0;
  // Stores what the page holds back (the effects mask) into the current row.
  virtual void SavePending() {}
  // Stops the page's timers and transitions.
  virtual void Unload() {}
};

}  // namespace qv::manager
