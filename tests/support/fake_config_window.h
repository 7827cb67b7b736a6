// Test stand-in for the configuration window as its pages see it: it
// records every write (also while Loading, so a write that only the
// window's Loading would hold back shows), serves the current theme row
// from a map, and runs timers on a manual clock. Also a check that a
// control's caption fits it in bold.
#pragma once

#include <QAbstractButton>
#include <QFontMetrics>
#include <QGroupBox>
#include <QLabel>

#include <map>
#include <vector>

#include "controls/window_register.h"
#include "manager/pages/config_page.h"
#include "platform/clock/manual_clock.h"
#include "tests/support/scripted_dialogs.h"

namespace qv::test {

using manager::ConfigWindowAccess;
using manager::ManagerContext;
using manager::ProgramState;

class FakeWindow : public ConfigWindowAccess {
 public:
  struct Write {
    QString column;
    db::Value value;
  };
  ManagerContext& Context() override { return context; }
  clock::Clock& Clock() override { return clock; }
  bool Loading() const override { return loading; }
  bool SaveValue(const QString& column, const db::Value& value) override {
    writes.push_back({column, value});
    return saveSucceeds;
  }
  std::optional<db::Value> ThemeField(const QString& column) const override {
    const auto it = row.find(column);
    if (it == row.end() || it->second.isNull()) return std::nullopt;
    return it->second;
  }
  void UnloadTextureTaster() override { ++tasterUnloads; }
  void PopUpEffectsMenu(const QPoint& at) override { menus.push_back(at); }

  std::vector<Write> writesOf(const QString& column) const {
    std::vector<Write> found;
    for (const Write& w : writes)
      if (w.column == column) found.push_back(w);
    return found;
  }

  ProgramState state;
  ScriptedDialogs dialogs;
  controls::WindowRegister windows;
  ManagerContext context{state, dialogs, windows};
  clock::ManualClock clock;
  bool loading = false;
  bool saveSucceeds = true;
  std::map<QString, db::Value> row;
  std::vector<Write> writes;
  std::vector<QPoint> menus;
  int tasterUnloads = 0;
};

// The caption of a button or label fits its control, also in bold (a
// label's lines wrap).
bool captionFits(QWidget* w) {
  QFont bold = w->font();
  bold.setBold(true);
  const QFontMetrics metrics(bold);
  if (auto* b = qobject_cast<QAbstractButton*>(w)) return metrics.horizontalAdvance(b->text()) + 20 <= w->width();
  if (auto* g = qobject_cast<QGroupBox*>(w)) return metrics.horizontalAdvance(g->title()) + 16 <= w->width();
  if (auto* l = qobject_cast<QLabel*>(w))
    return metrics.boundingRect(QRect(0, 0, w->width(), 10000), Qt::TextWordWrap, l->text()).height() <= w->height();
  return true;
}

}  // namespace qv::test
