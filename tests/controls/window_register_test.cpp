// The register of single-instance windows: one instance however often it is
// asked for, unload steps run at once and deletion later, and the end of the
// program only when the last loaded window unloads.
#include <gtest/gtest.h>

#include <QCloseEvent>
#include <QCoreApplication>
#include <QPointer>

#include "controls/window_register.h"
#include "tests/qt_application.h"

namespace qv::controls {
namespace {

// Each form adds one to a counter owned by the fixture, so the tests can count unload steps across
// every instance the factories make.
class CountingForm : public Form {
 public:
  explicit CountingForm(int& unloads) : unloads_(unloads) {}
  void Form_Unload() override { ++unloads_; }

 private:
  int& unloads_;
};

class WindowRegisterTest : public ::testing::Test {
 protected:
  // Both names get a factory that counts the instances it makes and hands each one the shared
  // unload counter; every lastUnloaded signal adds one to ends.
  void SetUp() override {
    for (const QString name : {"FrmConfig", "FrmManager"})
      windows.Declare(name, [this] {
        ++made;
        return new CountingForm(unloads);
      });
    QObject::connect(&windows, &WindowRegister::lastUnloaded, [this] { ++ends; });
  }
  WindowRegister windows;
  int made = 0, unloads = 0, ends = 0;
};

TEST_F(WindowRegisterTest, ShowingTwiceLoadsOneInstance) {
  Form* first = windows.Show("FrmConfig");
  ASSERT_TRUE(first);
  EXPECT_TRUE(first->isVisible());
  EXPECT_EQ(windows.Show("FrmConfig"), first);
  EXPECT_EQ(made, 1);
  // A name that was never declared gives nullptr, and the factories are not called for it.
  EXPECT_EQ(windows.Show("Undeclared"), nullptr);
  windows.UnloadAll();
}

TEST_F(WindowRegisterTest, UnloadRunsTheStepsNowAndDeletesLater) {
  QPointer<Form> config = windows.Show("FrmConfig");
  windows.Show("FrmManager");
  windows.Unload("FrmConfig");
  EXPECT_EQ(unloads, 1);
  ASSERT_TRUE(config) << "never deleted inside the caller's handler";
  EXPECT_FALSE(config->isVisible());
  EXPECT_EQ(windows.Find("FrmConfig"), nullptr);
  EXPECT_EQ(ends, 0) << "another window is still loaded";
  // No event loop runs here, so the test delivers the posted deletions itself; only then does the
  // QPointer become null.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_FALSE(config);

  windows.Unload("FrmConfig");  // not loaded: nothing happens
  EXPECT_EQ(unloads, 1);
  windows.UnloadAll();
  EXPECT_EQ(unloads, 2);
  EXPECT_EQ(ends, 1);
  EXPECT_FALSE(windows.AnyLoaded());
}

TEST_F(WindowRegisterTest, ClosingAWindowUnloadsItAndAShowAfterwardsMakesANewOne) {
  Form* config = windows.Show("FrmConfig");
  // Closing goes through the window's close event, which runs the unload step. The window was the
  // only one loaded, so ends becomes 1.
  config->close();
  EXPECT_EQ(unloads, 1);
  EXPECT_EQ(ends, 1);
  EXPECT_NE(windows.Show("FrmConfig"), nullptr);
  EXPECT_EQ(made, 2);
  windows.UnloadAll();
}

}  // namespace
}  // namespace qv::controls
