// The show over two monitors (two offscreen screens side by side), on a
// manual clock with media devices that only note what they are asked to
// open: a window and a show per monitor, fitted to it and one picture
// further on; the sounds once; input on either window ending both, the
// movement rule counting over both; the close sequence once.
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QScreen>
#include <QTemporaryDir>
#include <QThread>
#include <gtest/gtest.h>

#include <cstdlib>

#include "platform/clock/manual_clock.h"
#include "platform/media/command_parser.h"
#include "platform/xshow/widget/xshow.h"
#include "saver/screen_save_active.h"
#include "saver/random_lines.h"
#include "saver/screen_shows.h"
#include "temp_home.h"
#include "tests/platform/database/foreign_lock.h"
#include "tests/platform/database/settings_fixture.h"

// Two screens for this test program, before its application starts.
static const bool kTwoScreens = [] {
  ::setenv("QT_QPA_PLATFORM", "offscreen:configfile=" QV_SOURCE_DIR "/tests/saver/two_screens.json", 1);
  return true;
}();

#include "tests/qt_application.h"

namespace qv::saver {
namespace {

// Devices that open every file and note it; nothing ever ends.
class NotingDevices : public media::CommandInterface {
 public:
  media::MediaError sendString(std::string_view text, std::string& reply) override {
    const auto command = media::parseCommand(text);
    if (!command) return media::MediaError::UnrecognizedCommand;
    if (command->verb == "open") opened.push_back(QString::fromStdString(command->device));
    if (command->verb == "status") reply = "0";
    return media::MediaError::Ok;
  }
  int Opened(const QString& path) const { return int(std::count(opened.begin(), opened.end(), path)); }
  std::vector<QString> opened;
};

class ScreenShowsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    process_.installFolder = dir_.path() + "/";
    process_.title = "Quorvane Screen Saver 2.0";
    theme_.intervalo = "1";
    theme_.despliegue = 1;
    theme_.wav2 = File("picture.wav");
    theme_.musicList = {File("music.mid")};
    // Pictures whose widths (10, 20, 30) tell which one is loaded.
    for (int i = 1; i <= 3; ++i) {
      QImage picture(10 * i, 8, QImage::Format_RGB32);
      picture.fill(Qt::red);
      const QString path = dir_.path() + QStringLiteral("/p%1.png").arg(i);
      ASSERT_TRUE(picture.save(path));
      theme_.pictureList.push_back(path);
    }
  }
  QString File(const QString& name) {
    const QString path = dir_.filePath(name);
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    return path;
  }
  ScreenShows& Open() {
    shows_ = std::make_unique<ScreenShows>(process_, clock_, media_, [this] { ++ended_; });
    shows_->PaintFirstFrames();
    shows_->Open(theme_);
    return *shows_;
  }
  xshow::XShow& XS(int window) { return shows_->showOf(shows_->windows().at(size_t(window)))->slideShow().XS(); }
  int ShownWidth(int window) { return XS(window).pictureWidth(); }
  // The next pictures are decoded by real threads: the manual time moves on
  // once every monitor's is done, as it would while a real show waits out
  // its interval.
  void Advance(int ms) {
    QElapsedTimer waited;
    waited.start();
    const auto allReady = [this] {
      for (frmSaver* window : shows_->windows()) {
        const ThemeSettings& record = shows_->showOf(window)->record();
        if (!record.pictureList.empty() &&
            !shows_->showOf(window)->slideShow().XS().pictureReady(
                record.pictureList.at(size_t(record.pictureIndex))))
          return false;
      }
      return true;
    };
    while (!allReady() && waited.elapsed() < 5000) QThread::msleep(1);
    clock_.advance(ms);
  }
  void Move(int window, int times) {
    for (int i = 0; i < times; ++i) {
      QMouseEvent move(QEvent::MouseMove, QPointF(5 + i % 7, 5), QPointF(5 + i % 7, 5), Qt::NoButton,
                       Qt::NoButton, Qt::NoModifier);
      QCoreApplication::sendEvent(&XS(window), &move);
    }
  }

  testing::TempHome home_;
  QTemporaryDir dir_;
  SaverProcess process_;
  clock::ManualClock clock_;
  NotingDevices media_;
  ThemeSettings theme_;
  int ended_ = 0;
  std::unique_ptr<ScreenShows> shows_;
};

TEST_F(ScreenShowsTest, OneWindowPerMonitorEachFittedAndOnePictureFurtherOn) {
  ASSERT_EQ(QGuiApplication::screens().size(), 2);
  ScreenShows& shows = Open();
  const std::vector<frmSaver*> windows = shows.windows();
  ASSERT_EQ(windows.size(), 2u);
  EXPECT_EQ(windows[0]->geometry(), QRect(0, 0, 640, 480));
  EXPECT_EQ(windows[1]->geometry(), QRect(640, 0, 320, 240));
  EXPECT_EQ(XS(0).size(), QSize(640, 480));
  EXPECT_EQ(XS(1).size(), QSize(320, 240));
  EXPECT_TRUE(windows[0]->isVisible() && windows[1]->isVisible());

  // The right monitor's ticks come a moment after the left one's.
  std::vector<std::pair<int, int>> shown;
  Advance(5000);
  EXPECT_EQ(ShownWidth(1), 0);  // no picture on the right yet
  Advance(ScreenShows::kMonitorStaggerMs);
  for (int tick = 0; tick < 3; ++tick) {
    shown.emplace_back(ShownWidth(0), ShownWidth(1));
    Advance(1000);
  }
  EXPECT_EQ(shown, (std::vector<std::pair<int, int>>{{10, 20}, {20, 30}, {30, 10}}));
}

TEST_F(ScreenShowsTest, SoundsAndMusicPlayOnceForAllMonitors) {
  Open();
  for (const int ms : {5000, 1000, 1000}) Advance(ms);
  EXPECT_EQ(media_.Opened(theme_.wav2), 3);  // three ticks, one sound each
  EXPECT_EQ(media_.Opened(theme_.musicList[0]), 1);
}

TEST_F(ScreenShowsTest, AKeyOnEitherMonitorEndsBothOnce) {
  for (int window : {0, 1}) {
    Open();
    Advance(6000);
    QKeyEvent key(QEvent::KeyPress, Qt::Key_Space, Qt::NoModifier, QStringLiteral(" "));
    QCoreApplication::sendEvent(&XS(window), &key);
    QCoreApplication::sendEvent(&XS(1 - window), &key);  // a second trigger changes nothing
    EXPECT_EQ(ended_, 1) << "key on window " << window;
    for (frmSaver* shown : shows_->windows()) EXPECT_FALSE(shown->isVisible());
    EXPECT_EQ(ReadScreenSaveActive(), "0");
    EXPECT_FALSE(shows_->showOf(shows_->windows()[0])->slideShow().tmrImagenesEnabled());
    EXPECT_FALSE(shows_->showOf(shows_->windows()[1])->slideShow().tmrImagenesEnabled());
    ended_ = 0;
  }
}

TEST_F(ScreenShowsTest, MovementsCountOverAllMonitorsTogether) {
  Open();
  Advance(6000);
  Move(0, 25);
  Move(1, 25);
  Advance(1000);
  EXPECT_EQ(ended_, 0);  // 50 in the second: not yet
  Move(0, 26);
  Move(1, 25);
  Advance(1000);
  EXPECT_EQ(ended_, 1);
}

// In the animation of a theme without enough pictures a key without a
// character (Shift alone) changes nothing, also on its way up to the window;
// a letter ends the show.
TEST_F(ScreenShowsTest, TheAnimationLetsAKeyWithoutACharacterPass) {
  theme_.pictureList.resize(1);
  Open();
  Advance(6000);
  auto* lines = shows_->windows()[0]->findChild<RandomLines*>();
  ASSERT_NE(lines, nullptr);
  QKeyEvent shift(QEvent::KeyPress, Qt::Key_Shift, Qt::ShiftModifier);
  QCoreApplication::sendEvent(lines, &shift);
  EXPECT_EQ(ended_, 0);
  QKeyEvent letter(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier, QStringLiteral("a"));
  QCoreApplication::sendEvent(lines, &letter);
  EXPECT_EQ(ended_, 1);
}

// The manager saving a theme keeps the settings database locked: the windows
// stay up with their first frame, the theme is read again, and the show
// opens with its pictures once the lock goes; a key meanwhile ends it all.
TEST_F(ScreenShowsTest, ALockedDatabaseIsReadAgainNotTakenForAnEmptyTheme) {
  test::SettingsFixture settings;
  ASSERT_TRUE(settings.created());
  const qint64 id = settings.addTheme("ana", "Locked", true);
  for (const QString& picture : theme_.pictureList) settings.addPath(id, "FILE", picture);
  process_.installFolder = settings.folder();
  process_.userName = "ana";
  for (const bool keyWhileLocked : {false, true}) {
    auto lock = std::make_unique<test::ForeignLock>(settings.dbPath());
    ASSERT_TRUE(lock->locked());
    shows_ = std::make_unique<ScreenShows>(process_, clock_, media_, [this] { ++ended_; });
    shows_->PaintFirstFrames();
    shows_->Open();
    ASSERT_EQ(shows_->windows().size(), 2u);
    EXPECT_EQ(shows_->showOf(shows_->windows()[0]), nullptr) << "opened on a locked database";
    if (keyWhileLocked) {
      QKeyEvent key(QEvent::KeyPress, Qt::Key_Space, Qt::NoModifier, QStringLiteral(" "));
      QCoreApplication::sendEvent(shows_->windows()[0], &key);
      EXPECT_EQ(ended_, 1);
    }
    lock.reset();
    clock_.advance(PendingTheme::kRetryMs);
    if (keyWhileLocked) {
      EXPECT_EQ(shows_->showOf(shows_->windows()[0]), nullptr) << "a show opened after the end";
      continue;
    }
    for (frmSaver* window : shows_->windows()) {
      ASSERT_NE(shows_->showOf(window), nullptr);
      EXPECT_EQ(shows_->showOf(window)->record().pictureList.size(), 3u);
    }
  }
}

TEST(ThemeForPlace, FurtherOnOrAShuffleOfItsOwn) {
  ThemeSettings theme;
  theme.pictureList = {"a", "b", "c", "d", "e", "f", "g", "h"};
  theme.pictureIndex = 2;
  Shuffler shuffler{RandomGenerator(7), [] { return TimeOfDay{10, 20, 30}; }};
  EXPECT_EQ(ThemeForPlace(theme, 0, shuffler).pictureIndex, 2);
  EXPECT_EQ(ThemeForPlace(theme, 1, shuffler).pictureIndex, 3);
  EXPECT_EQ(ThemeForPlace(theme, 7, shuffler).pictureIndex, 1);

  theme.despliegue_aleatorio = true;
  EXPECT_EQ(ThemeForPlace(theme, 0, shuffler).pictureList, theme.pictureList);
  const ThemeSettings own = ThemeForPlace(theme, 1, shuffler);
  EXPECT_NE(own.pictureList, theme.pictureList);
  EXPECT_TRUE(std::is_permutation(own.pictureList.begin(), own.pictureList.end(), theme.pictureList.begin()));

  ThemeSettings empty;
  EXPECT_EQ(ThemeForPlace(empty, 3, shuffler).pictureIndex, 0);
}

}  // namespace
}  // namespace qv::saver
