// The run mode's preparation, the instance rule, the password check and the
// close sequence, observed through the registry, the switches and the cursor.
#include <QWidget>
#include <gtest/gtest.h>

#include "controls/registro.h"
#include "platform/system/cursor.h"
#include "platform/system/screensaver_params.h"
#include "saver/close_sequence.h"
#include "saver/run_mode.h"
#include "saver/screen_save_active.h"
#include "fake_os_services.h"
#include "temp_home.h"
#include "tests/qt_application.h"

namespace qv::saver {
namespace {

// The registry key under CurrentUser where the tests set the desktop's password values.
const QString kDesktop = QStringLiteral("Control Panel\\Desktop");

class RunAndClose : public ::testing::Test {
 protected:
  // TearDown shows or hides the cursor until its count matches the one taken here, so a test that
  // leaves it hidden does not shift the next test's counts.
  void SetUp() override { cursorAtStart_ = sys::cursorShowCount(); }
  void TearDown() override {
    while (sys::cursorShowCount() < cursorAtStart_) sys::showCursor(true);
    while (sys::cursorShowCount() > cursorAtStart_) sys::showCursor(false);
  }
  // Platform 1 prepares as family "95" and 2 as "NT". The fake services last only for this call,
  // but the system switches PrepareRun sets stay set for the test to read afterwards.
  SaverProcess Prepared(int platformId) {
    testing::FakeOsServices os(platformId);
    SaverProcess process;
    EXPECT_TRUE(PrepareRun(process, false));
    return process;
  }

  testing::TempHome home_;
  int cursorAtStart_ = 0;
};

// With the first argument false, the mark is reset whatever it reads. With it true, only "1" ends
// at once, and any other value, "Not Found" included, goes on.
TEST(InstanceRule, Decisions) {
  EXPECT_EQ(DecideInstance(false, "1"), InstanceDecision::ResetMarkAndGo);
  EXPECT_EQ(DecideInstance(false, "Not Found"), InstanceDecision::ResetMarkAndGo);
  EXPECT_EQ(DecideInstance(true, "1"), InstanceDecision::EndAtOnce);
  EXPECT_EQ(DecideInstance(true, "0"), InstanceDecision::Go);
  EXPECT_EQ(DecideInstance(true, "Not Found"), InstanceDecision::Go);
}

// A refused run leaves the mark at "1", never sets the screen-save-active switch and never hides
// the cursor.
TEST_F(RunAndClose, SecondShowEndsWithoutTouchingAnything) {
  WriteScreenSaveActive("1");
  SaverProcess process;
  EXPECT_FALSE(PrepareRun(process, true));
  EXPECT_EQ(ReadScreenSaveActive(), "1");
  EXPECT_EQ(sys::screenSaveActiveParam(), std::nullopt);
  EXPECT_EQ(sys::cursorShowCount(), cursorAtStart_);
}

// On NT the run writes the mark "1", turns the screen-save-active switch off, leaves the running
// switch unset and hides the cursor once.
TEST_F(RunAndClose, RunPreparesTheMachine) {
  const SaverProcess process = Prepared(2);
  EXPECT_EQ(process.osFamily, "NT");
  EXPECT_EQ(process.passwordFlag, 0);
  EXPECT_EQ(ReadScreenSaveActive(), "1");
  EXPECT_EQ(sys::screenSaveActiveParam(), false);
  EXPECT_EQ(sys::screenSaverRunningParam(), std::nullopt);
  EXPECT_EQ(sys::cursorShowCount(), cursorAtStart_ - 1);
}

// Family "95" takes the flag from ScreenSaveUsePassword and blocks system keys. NT reports 0
// whatever that value holds, and ScreenSaverIsSecure set to "1" still does not guard the close.
TEST_F(RunAndClose, PasswordFlagPerFamily) {
  SetRegValue(reg::Root::CurrentUser, kDesktop, "ScreenSaveUsePassword", reg::Kind::Dword, "1");
  SetRegValue(reg::Root::CurrentUser, kDesktop, "ScreenSaverIsSecure", reg::Kind::String, "0");
  const SaverProcess on95 = Prepared(1);
  EXPECT_EQ(on95.passwordFlag, 1);
  EXPECT_TRUE(on95.guardsClose());
  EXPECT_EQ(sys::screenSaverRunningParam(), true);  // system keys blocked
  const SaverProcess onNT = Prepared(2);
  EXPECT_EQ(onNT.passwordFlag, 0);
  SetRegValue(reg::Root::CurrentUser, kDesktop, "ScreenSaverIsSecure", reg::Kind::String, "1");
  EXPECT_FALSE(Prepared(2).guardsClose());  // NT never checks at close
}

TEST_F(RunAndClose, NonNumericPasswordValueStillStartsTheShow) {
  SetRegValue(reg::Root::CurrentUser, kDesktop, "ScreenSaveUsePassword", reg::Kind::String, "yes");
  EXPECT_EQ(Prepared(1).passwordFlag, 0);
}

// A refused password pauses and resumes the show once and hides the cursor again. An accepted one
// does not resume and leaves the cursor shown one step more.
TEST_F(RunAndClose, WrongPasswordKeepsTheShowRunning) {
  testing::FakeOsServices os(1);
  SaverProcess process{.osFamily = "95", .passwordFlag = 1};
  int paused = 0, resumed = 0;
  ShowControls show{.pause = [&] { ++paused; }, .resume = [&] { ++resumed; }};
  sys::showCursor(false);
  const int hidden = sys::cursorShowCount();

  os.answer = false;
  EXPECT_FALSE(PasswordCheckAllowsClose(process, 42, show));
  EXPECT_EQ(os.prompts, 1);
  EXPECT_EQ(paused, 1);
  EXPECT_EQ(resumed, 1);
  EXPECT_EQ(sys::cursorShowCount(), hidden);

  os.answer = true;
  EXPECT_TRUE(PasswordCheckAllowsClose(process, 42, show));
  EXPECT_EQ(resumed, 1);
  EXPECT_EQ(sys::cursorShowCount(), hidden + 1);  // the cursor stays visible

  os.answer = std::nullopt;  // a failing check never blocks the close
  EXPECT_TRUE(PasswordCheckAllowsClose(process, 42, show));
}

TEST_F(RunAndClose, NoPromptWithoutPasswordOrOnNT) {
  testing::FakeOsServices os(1);
  for (SaverProcess process : {SaverProcess{.osFamily = "NT", .passwordFlag = 1},
                               SaverProcess{.osFamily = "95", .passwordFlag = 0}})
    EXPECT_TRUE(PasswordCheckAllowsClose(process, 42, {}));
  EXPECT_EQ(os.prompts, 0);
}

TEST_F(RunAndClose, CloseSequenceUndoesTheRunInOrder) {
  testing::FakeOsServices os(1);
  SetRegValue(reg::Root::CurrentUser, kDesktop, "ScreenSaveUsePassword", reg::Kind::String, "1");
  SaverProcess process;
  ASSERT_TRUE(PrepareRun(process, false));
  QWidget window;
  window.show();
  std::vector<std::string> seen;
  ShowControls show;
  show.stopMusic = [&] {
    // value_or(true) counts an unset switch as blocked, so "free" shows the close turned the
    // running switch off, not that it was never set.
    seen.push_back("music: mark " + ReadScreenSaveActive().toStdString() + ", cursor " +
                   std::to_string(sys::cursorShowCount() - cursorAtStart_) + ", keys " +
                   (sys::screenSaverRunningParam().value_or(true) ? "blocked" : "free"));
  };
  show.disablePictureTimer = [&] { seen.push_back(window.isVisible() ? "timer: shown" : "timer: hidden"); };
  show.startEndSound = [&] {
    seen.push_back(std::string("end sound: ") + (window.isVisible() ? "shown" : "hidden") + ", saver " +
                   (sys::screenSaveActiveParam().value_or(true) ? "on" : "off"));
    throw std::runtime_error("player missing");  // a failing step is skipped
  };
  // Expected order: the mark is back at "0" and the cursor restored before the music stops; the
  // timer is disabled while the window is still shown; the window is hidden, with the saver switch
  // still off, before the end sound. The end sound's exception does not stop the sequence, which
  // then turns the saver switch back on and drops stay-on-top.
  RunCloseSequence(process, {&window}, show);
  EXPECT_EQ(seen, (std::vector<std::string>{"music: mark 0, cursor 0, keys free", "timer: shown",
                                            "end sound: hidden, saver off"}));
  EXPECT_EQ(sys::screenSaveActiveParam(), true);
  EXPECT_FALSE(window.windowFlags() & Qt::WindowStaysOnTopHint);
}

}  // namespace
}  // namespace qv::saver
