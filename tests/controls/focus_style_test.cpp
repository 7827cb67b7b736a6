// The programs' style marks the keyboard focus so that it is seen: on the
// current entry of a list and on a tab, a dotted rectangle dark against a
// light background, once the focus came by the keyboard.
#include <gtest/gtest.h>

#include <QApplication>
#include <QListWidget>
#include <QTabBar>
#include <QVBoxLayout>

#include "controls/focus_style.h"
#include "tests/qt_application.h"

namespace qv::controls {
namespace {

// Pixels of `area` much darker in `focused` than in `plain`.
int darkened(const QImage& plain, const QImage& focused, QRect area) {
  int n = 0;
  for (int y = area.top(); y <= area.bottom(); ++y)
    for (int x = area.left(); x <= area.right(); ++x)
      n += qGray(plain.pixel(x, y)) - qGray(focused.pixel(x, y)) > 100;
  return n;
}

class FocusStyleTest : public ::testing::Test {
 protected:
  void SetUp() override {
    list.addItems({"one", "two", "three"});
    tabs.addTab("Pictures");
    tabs.addTab("Sounds");
    for (QWidget* w : {static_cast<QWidget*>(&list), static_cast<QWidget*>(&tabs)}) {
      w->setStyle(&style);
      layout->addWidget(w);
    }
    list.setCurrentRow(1, QItemSelectionModel::NoUpdate);
    window.resize(300, 200);
    window.show();
    QApplication::setActiveWindow(&window);
  }
  // `w` as it looks without the focus and with the focus come by Tab.
  std::pair<QImage, QImage> looks(QWidget& w) {
    w.clearFocus();
    const QImage plain = w.grab().toImage();
    w.setFocus(Qt::TabFocusReason);
    window.setAttribute(Qt::WA_KeyboardFocusChange);  // as the Tab key leaves it
    return {plain, w.grab().toImage()};
  }

  FocusMarkStyle style;
  QWidget window;
  QVBoxLayout* layout = new QVBoxLayout(&window);
  QListWidget list;
  QTabBar tabs;
};

TEST_F(FocusStyleTest, TheFocusedListMarksItsCurrentEntry) {
  const auto [plain, focused] = looks(list);
  const QRect entry = list.visualItemRect(list.item(1)).translated(list.viewport()->pos());
  EXPECT_GT(darkened(plain, focused, entry), entry.width() / 2) << "dots along the current entry";
}

TEST_F(FocusStyleTest, AFocusedEmptyListMarksItsFrame) {
  QListWidget empty;
  empty.setStyle(&style);
  layout->addWidget(&empty);
  window.resize(300, 300);
  QApplication::processEvents();
  const auto [plain, focused] = looks(empty);
  const QRect edge(0, empty.height() / 4, 2, empty.height() / 2);  // a stretch of the left edge
  EXPECT_GT(darkened(plain, focused, edge), edge.height() / 4) << "dots along the frame";
}

TEST_F(FocusStyleTest, TheFocusedTabBarMarksItsTab) {
  const auto [plain, focused] = looks(tabs);
  EXPECT_GT(darkened(plain, focused, tabs.tabRect(0)), 20);
}

}  // namespace
}  // namespace qv::controls
