// One show in one window: the show and its window may end in either order.
// The show takes the controls it put into the window with it (and with them
// every connection into the show); a window that goes first takes them
// itself, and the show then touches none of them.
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <memory>

#include "platform/clock/manual_clock.h"
#include "saver/show.h"
#include "temp_home.h"
#include "tests/qt_application.h"

namespace qv::saver {
namespace {

constexpr int kStartMs = 5000;  // the logo, then the animation of an empty theme

class ShowLifetime : public ::testing::Test {
 protected:
  std::unique_ptr<Show> OpenShow(QWidget& window) {
    auto show = std::make_unique<Show>(window, dir_.path() + "/", ThemeSettings{}, QSize(64, 48),
                                       OwnerRequests{}, ShowSteps{}, clock_);
    show->Open();
    clock_.advance(kStartMs);
    return show;
  }

  testing::TempHome home_;
  QTemporaryDir dir_;
  clock::ManualClock clock_;
};

TEST_F(ShowLifetime, AShowThatGoesFirstTakesItsControlsOutOfTheWindow) {
  QWidget window;
  std::unique_ptr<Show> show = OpenShow(window);
  ASSERT_FALSE(window.findChildren<QWidget*>().isEmpty());
  show.reset();
  EXPECT_TRUE(window.findChildren<QWidget*>().isEmpty());
  clock_.advance(kStartMs);  // nothing of the show is left to run
}

TEST_F(ShowLifetime, AWindowThatGoesFirstLeavesTheShowNothingToDelete) {
  auto window = std::make_unique<QWidget>();
  std::unique_ptr<Show> show = OpenShow(*window);
  window.reset();
  show.reset();  // under the address sanitizer a second delete would end the test here
  clock_.advance(kStartMs);
}

}  // namespace
}  // namespace qv::saver
