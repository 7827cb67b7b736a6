// Cursor show count over Qt's application override cursor: a blank override
// cursor covers every window of the application, present and future.
//
//   shown (count >= 0) --showCursor(false) reaching -1--> hidden (blank override)
//   hidden (count < 0) --showCursor(true) reaching 0----> shown (override removed)
//
// The count is kept even without a GUI application; the override is put in
// place by the first call that finds one. Used on the UI thread only.
#include "platform/system/cursor.h"

#include <QCursor>
#include <QGuiApplication>

namespace qv::sys {
namespace {

int showCount = 0;
bool blankApplied = false;

void applyCount() {
  if (!qobject_cast<QGuiApplication*>(QCoreApplication::instance())) return;
  const bool wantBlank = showCount < 0;
  if (wantBlank == blankApplied) return;
  if (wantBlank)
    QGuiApplication::setOverrideCursor(QCursor(Qt::BlankCursor));
  else
    QGuiApplication::restoreOverrideCursor();
  blankApplied = wantBlank;
}

}  // namespace

int showCursor(bool show) {
  showCount += show ? 1 : -1;
  applyCount();
  return showCount;
}

int cursorShowCount() { return showCount; }

}  // namespace qv::sys
