// The tip object: what Create makes, which changes reach the tip window, and
// the balloon showing after the mouse rests on the owner.
#include <gtest/gtest.h>

#include <QApplication>
#include <QMouseEvent>
#include <QWidget>

#include "controls/tooltip.h"
#include "platform/clock/manual_clock.h"
#include "tests/qt_application.h"

namespace qv::controls {
namespace {

// The manual clock drives the hover delay, so tests advance time by exact milliseconds; the owner
// is shown at 120x40 before every test.
class TooltipTest : public ::testing::Test {
 protected:
  void SetUp() override {
    owner.resize(120, 40);
    owner.show();
  }
  // The move is delivered synchronously to the owner, with the global position mapped from the
  // local point and no button held.
  void moveMouse(QPoint local) {
    QMouseEvent move(QEvent::MouseMove, local, owner.mapToGlobal(local), Qt::NoButton, Qt::NoButton,
                     Qt::NoModifier);
    QCoreApplication::sendEvent(&owner, &move);
  }

  clock::ManualClock clock;
  QWidget owner;
  Tooltip tip{clock};
};

// With no parent control, Create returns 0 and makes no window, and later setters do not make one
// either.
TEST_F(TooltipTest, WithoutParentNothingIsCreated) {
  tip.setTipText("text");
  EXPECT_EQ(tip.Create(), 0);
  EXPECT_EQ(tip.window(), nullptr);
  tip.setTitle("other");
  tip.setForeColor(0x0000FF);
  EXPECT_EQ(tip.window(), nullptr);
  EXPECT_EQ(owner.findChildren<Balloon*>().size(), 0);
}

// The text holds a literal backslash followed by n, which becomes CR LF and splits into two lines;
// the balloon appears exactly kInitialDelayMs after the mouse stops, not 1 ms sooner, and hides
// once y 50 leaves the 40-pixel-high owner.
TEST_F(TooltipTest, TwoLineTextShowsAfterTheMouseRests) {
  tip.setParentControl(&owner);
  tip.setTipText("one\\ntwo");
  EXPECT_EQ(tip.TipText(), "one\r\ntwo");
  tip.Create();
  ASSERT_NE(tip.window(), nullptr);
  EXPECT_EQ(tip.window()->lines(), (QStringList{"one", "two"}));
  EXPECT_EQ(tip.window()->title(), "Quorvane Screen Saver");
  EXPECT_EQ(tip.window()->icon(), Balloon::kInfo);

  moveMouse({10, 10});
  clock.advance(Balloon::kInitialDelayMs - 1);
  EXPECT_FALSE(tip.window()->isVisible());
  clock.advance(1);
  EXPECT_TRUE(tip.window()->isVisible());
  moveMouse({10, 50});  // outside the tool rectangle
  EXPECT_FALSE(tip.window()->isVisible());
}

// The rectangle is fixed at Create, so after the owner grows to 300x200, point (200, 100) lies
// outside the old 120x40 area and nothing shows.
TEST_F(TooltipTest, ToolRectangleIsTheClientAreaAtCreation) {
  tip.setParentControl(&owner);
  tip.setTipText("tip");
  tip.Create();
  owner.resize(300, 200);
  moveMouse({200, 100});
  clock.advance(Balloon::kInitialDelayMs);
  EXPECT_FALSE(tip.window()->isVisible());
  EXPECT_EQ(tip.window()->toolRect(), QRect(0, 0, 120, 40));
}

// While there is no icon, a title change is kept by the tip object but not sent; setting an icon
// sends the current title along with it.
TEST_F(TooltipTest, TitleChangeWithoutIconSendsNothing) {
  tip.setParentControl(&owner);
  tip.setIcon(Balloon::kNoIcon);
  tip.setTitle("first");
  tip.Create();
  tip.setTitle("second");
  EXPECT_EQ(tip.Title(), "second");
  EXPECT_EQ(tip.window()->title(), "first");
  tip.setIcon(Balloon::kWarning);
  EXPECT_EQ(tip.window()->title(), "second");
  EXPECT_EQ(tip.window()->icon(), Balloon::kWarning);
}

// A fore colour of 0 never reaches the window: at creation the palette's tooltip text colour
// stays, and after red is set, a later 0 leaves red shown while ForeColor() still reports 0.
TEST_F(TooltipTest, BlackTextIsNeverApplied) {
  tip.setParentControl(&owner);
  tip.setForeColor(0);
  tip.Create();
  EXPECT_EQ(tip.window()->textColor(), QApplication::palette().color(QPalette::ToolTipText));
  EXPECT_EQ(tip.window()->backColor(), QColor(255, 255, 255));
  tip.setForeColor(packRgb(255, 0, 0));
  tip.setForeColor(0);
  EXPECT_EQ(tip.window()->textColor(), QColor(255, 0, 0));
  EXPECT_EQ(tip.ForeColor(), 0);
}

// A second Create deletes the first balloon, which the QPointer shows by going null, and leaves
// only one Balloon child on the owner.
TEST_F(TooltipTest, SecondCreateReplacesTheWindow) {
  tip.setParentControl(&owner);
  tip.Create();
  QPointer<Balloon> first = tip.window();
  tip.Create();
  EXPECT_TRUE(first.isNull());
  EXPECT_EQ(owner.findChildren<Balloon*>().size(), 1);
}

// Deleting the owner also deletes its balloon child, so window() returns null and the setters
// still run without it.
TEST(TooltipLifetime, OwnerDestroyedFirstLeavesNoDanglingWindow) {
  clock::ManualClock clock;
  Tooltip tip(clock);
  auto owner = std::make_unique<QWidget>();
  tip.setParentControl(owner.get());
  tip.Create();
  owner.reset();
  EXPECT_EQ(tip.window(), nullptr);
  tip.setTipText("still safe");
}

}  // namespace
}  // namespace qv::controls
