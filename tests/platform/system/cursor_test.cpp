// Cursor show count: hidden below 0 through a blank override cursor, and
// restored when the count climbs back to 0.
#include "platform/system/cursor.h"

#include <QCursor>
#include <QGuiApplication>
#include <gtest/gtest.h>

namespace qv::sys {
namespace {

bool cursorBlank() {
  const QCursor* cursor = QGuiApplication::overrideCursor();
  return cursor && cursor->shape() == Qt::BlankCursor;
}

TEST(ShowCursor, CountsAndHidesBelowZero) {
  int argc = 1;
  char name[] = "cursor_test";
  char* argv[] = {name, nullptr};
  QGuiApplication app(argc, argv);

  EXPECT_EQ(cursorShowCount(), 0);
  struct Step {
    bool show;
    int count;
    bool blank;
  } steps[] = {
      {false, -1, true}, {false, -2, true}, {true, -1, true}, {true, 0, false},
      {true, 1, false},  {false, 0, false}, {false, -1, true}, {true, 0, false},
  };
  for (const Step& step : steps) {
    EXPECT_EQ(showCursor(step.show), step.count);
    EXPECT_EQ(cursorBlank(), step.blank) << "at count " << step.count;
  }
  EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);  // no override left stacked
}

}  // namespace
}  // namespace qv::sys
