// The slide show driven by a manual clock: the logo opening, pictures and
// effects in rotation, the interval, the animation for short themes, the
// movement rule, the display-mode decisions and the dates on the photos.
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QImage>
#include <QThread>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "platform/clock/manual_clock.h"
#include "platform/xshow/widget/xshow.h"
#include "saver/frm_saver.h"
#include "saver/movement_rule.h"
#include "saver/saver_process.h"
#include "saver/show_rules.h"
#include "saver/slide_show.h"
#include "temp_home.h"
#include "tests/qt_application.h"
#include "tests/support/exif_photos.h"

namespace qv::saver {
namespace {

QString Mask(std::initializer_list<int> positions) {
  QString mask(128, QLatin1Char('0'));
  for (int p : positions) mask[p - 1] = QLatin1Char('1');
  return mask;
}

// A decode of a picture of a few pixels takes well under this even on a
// loaded machine; waiting longer only hides a decoder that never answers.
constexpr qint64 kDecoderAnswersMs = 5000;

// A show over pictures whose widths (10, 20, 30...) tell which one is loaded.
class SlideShowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    process_.installFolder = dir_.path() + "/";
    record_.intervalo = "1";
    record_.despliegue = 1;
  }
  void AddPictures(int count) {
    for (int i = 1; i <= count; ++i) record_.pictureList.push_back(WritePicture(dir_.path(), i));
  }
  // The picture i wide 10 i pixels, in folder.
  static QString WritePicture(const QString& folder, int i) {
    QImage picture(10 * i, 8, QImage::Format_RGB32);
    picture.fill(Qt::red);
    const QString path = folder + QStringLiteral("/p%1.png").arg(i);
    EXPECT_TRUE(picture.save(path));
    return path;
  }
  // Lets the folder walk hand over its batches until the list holds count pictures.
  void TakeInWalk(size_t count) {
    QElapsedTimer waited;
    waited.start();
    while (show_->record().pictureList.size() < count) {
      ASSERT_LT(waited.elapsed(), kDecoderAnswersMs) << "the folder walk did not answer";
      QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    }
  }
  SlideShow& Open() {
    show_ = std::make_unique<SlideShow>(window_, process_.installFolder, record_, QSize(64, 48), clock_);
    show_->setSteps(steps_);
    show_->setAnimation({[this] { return &animation_; }, [this] { ++animationStarts_; }});
    show_->Open();
    return *show_;
  }
  int ShownWidth() { return show_->XS().pictureWidth(); }
  // The next picture is decoded by a real thread: the manual time moves on
  // once it is done, as it would while a real show waits out its interval.
  // A decoder that does not answer fails the test instead of letting the
  // show wait on its own.
  void Advance(int ms) {
    const ThemeSettings& record = show_->record();
    QElapsedTimer waited;
    waited.start();
    while (!record.pictureList.empty() &&
           !show_->XS().pictureReady(record.pictureList.at(size_t(record.pictureIndex)))) {
      ASSERT_LT(waited.elapsed(), kDecoderAnswersMs) << "the picture decoder did not answer";
      QThread::msleep(1);
    }
    clock_.advance(ms);
  }

  testing::TempHome home_;
  QTemporaryDir dir_;
  SaverProcess process_;
  frmSaver window_{process_.title};
  QWidget animation_{&window_};
  clock::ManualClock clock_;
  ThemeSettings record_;
  ShowSteps steps_;
  int animationStarts_ = 0;
  std::unique_ptr<SlideShow> show_;
};

TEST_F(SlideShowTest, FirstPictureRightAfterTheLogoThenListOrderAgainAndAgain) {
  AddPictures(3);
  SlideShow& show = Open();
  EXPECT_EQ(show.XS().effect(), 51);
  Advance(4999);
  EXPECT_EQ(show.record().pictureIndex, 0);
  std::vector<int> widths;
  Advance(1);
  widths.push_back(ShownWidth());
  for (int tick = 0; tick < 4; ++tick) {
    Advance(1000);
    widths.push_back(ShownWidth());
  }
  EXPECT_EQ(widths, (std::vector<int>{10, 20, 30, 10, 20}));
  EXPECT_EQ(show.pictureIntervalMs(), 1000);
}

// A theme whose only entry is a folder shows the folder's pictures, those of
// its subfolders after its own, in walk order; one whose folder holds a
// single picture shows the animation once the walk is over.
TEST_F(SlideShowTest, AFolderEntryShowsThePicturesTheWalkFinds) {
  QTemporaryDir folder;
  QDir(folder.path()).mkdir("sub");
  WritePicture(folder.path(), 1);
  WritePicture(folder.path(), 2);
  WritePicture(folder.path() + "/sub", 3);
  record_.pictureFolders = {{folder.path(), 0}};
  SlideShow& show = Open();
  TakeInWalk(3);
  std::vector<int> widths;
  Advance(5000);
  widths.push_back(ShownWidth());
  for (int tick = 0; tick < 3; ++tick) {
    Advance(1000);
    widths.push_back(ShownWidth());
  }
  EXPECT_EQ(widths, (std::vector<int>{10, 20, 30, 10}));
  EXPECT_EQ(animationStarts_, 0);
  EXPECT_TRUE(show.tmrImagenesEnabled());

  QTemporaryDir lone;
  WritePicture(lone.path(), 1);
  record_.pictureFolders = {{lone.path(), 0}};
  Open();
  Advance(5000);  // before or after the walk's end: the animation comes once it is over
  QElapsedTimer waited;
  waited.start();
  while (animationStarts_ == 0 && waited.elapsed() < kDecoderAnswersMs) QCoreApplication::processEvents();
  EXPECT_EQ(animationStarts_, 1);
  EXPECT_EQ(show_->record().pictureList.size(), 1u);
}

TEST_F(SlideShowTest, EffectsFollowTheMaskInOrder) {
  struct Case {
    QString mask;
    std::vector<int> effects;
  };
  const Case cases[] = {
      {Mask({}), {0, 0, 0}},
      {Mask({6}), {0, 5, 0, 5}},
      {Mask({1, 2, 60, 128}), {0, 1, 59, 127, 0}},  // position 1 is never consulted
      {QString(), {0, 0}},
  };
  for (const Case& c : cases) {
    record_ = ThemeSettings{};
    record_.intervalo = "1";
    record_.Efectos = c.mask;
    AddPictures(2);
    SlideShow& show = Open();
    std::vector<int> seen;
    Advance(5000);
    seen.push_back(show.XS().effect());
    while (seen.size() < c.effects.size()) {
      Advance(1000);
      seen.push_back(show.XS().effect());
    }
    EXPECT_EQ(seen, c.effects) << c.mask.toStdString();
  }
}

TEST_F(SlideShowTest, FewerThanTwoPicturesStartTheAnimation) {
  AddPictures(1);
  SlideShow& show = Open();
  Advance(5000);
  EXPECT_EQ(animationStarts_, 1);
  EXPECT_FALSE(show.XS().isVisibleTo(&window_));
  EXPECT_EQ(animation_.geometry(), QRect(0, 0, 64, 48));
  EXPECT_FALSE(show.tmrImagenesEnabled());
}

TEST_F(SlideShowTest, AResizedWindowRefitsTheShow) {
  AddPictures(1);
  SlideShow& show = Open();
  show.Resize(QSize(40, 30));
  EXPECT_EQ(show.XS().size(), QSize(40, 30));
  clock_.advance(5000);
  EXPECT_EQ(animation_.geometry(), QRect(0, 0, 40, 30));
  show.Resize(QSize(50, 20));
  EXPECT_EQ(animation_.geometry(), QRect(0, 0, 50, 20));
}

TEST_F(SlideShowTest, ZeroIntervalStaysOnTheFirstPicture) {
  AddPictures(3);
  record_.intervalo = "0";
  SlideShow& show = Open();
  Advance(5000 + 60000);
  EXPECT_EQ(ShownWidth(), 10);
  EXPECT_EQ(show.pictureIntervalMs(), 0);
}

// A theme with pan and zoom: the logo stays still, each picture drifts
// while it stays and covers the screen, so no background is painted.
TEST_F(SlideShowTest, PanZoomDriftsEachPictureWhileItStays) {
  for (int i = 0; i < 2; ++i) {
    QImage picture(90, 70, QImage::Format_RGB32);
    for (int y = 0; y < picture.height(); ++y)
      for (int x = 0; x < picture.width(); ++x) picture.setPixel(x, y, qRgb(x * 37 % 256, y * 53 % 256, 255 * i));
    const QString path = dir_.path() + QStringLiteral("/detail%1.png").arg(i);
    ASSERT_TRUE(picture.save(path));
    record_.pictureList.push_back(path);
  }
  QImage(QSize(96, 60), QImage::Format_RGB32).save(process_.installFolder + "logo_scr.jpg");
  record_.Paneo = true;
  record_.despliegue = 2;  // as the manager leaves it: fitted, these pictures would leave room
  record_.intervalo = "4";
  int backgrounds = 0;
  steps_.paintBackground = [&] { ++backgrounds; };
  SlideShow& show = Open();
  Advance(3000);
  const xshow::Image logo = show.XS().currentFrame();
  Advance(1000);
  EXPECT_EQ(show.XS().currentFrame().pixels, logo.pixels) << "the logo does not drift";
  Advance(1000 + show.XS().transitionMs() + 100);  // the first picture is in
  ASSERT_FALSE(show.XS().busy());
  const xshow::Image first = show.XS().currentFrame();
  Advance(1500);
  EXPECT_NE(show.XS().currentFrame().pixels, first.pixels);
  Advance(2500);  // the second picture
  EXPECT_EQ(ShownWidth(), 90);
  EXPECT_EQ(show.record().pictureIndex, 0);
  EXPECT_EQ(backgrounds, 0);
}

TEST_F(SlideShowTest, StepsOfOtherConcernsRunAtTheirMoments) {
  AddPictures(2);
  record_.despliegue = 0;  // stretched: the background is never painted
  std::vector<std::string> log;
  steps_.playStartSound = [&] { log.push_back("start sound"); };
  steps_.prepareBackground = [&] { log.push_back("prepare background"); };
  steps_.paintBackground = [&] { log.push_back("paint background"); };
  steps_.playPictureSound = [&] { log.push_back("picture sound"); };
  steps_.startMusic = [&] { log.push_back("music"); };
  Open();
  Advance(5000);
  Advance(1000);
  EXPECT_EQ(log, (std::vector<std::string>{"start sound", "prepare background", "picture sound", "music",
                                           "picture sound"}));
}

// With the theme's dates on, each photo carries the date it was taken in
// the interface language's order, and a photo that does not tell carries
// none; with them off no photo carries one.
TEST_F(SlideShowTest, EachPhotoCarriesTheDateItWasTakenInTheInterfaceLanguage) {
  const struct {
    const char* language;
    bool dates;
    const char* taken;  // the caption of the photo whose EXIF says 2019:07:14
  } cases[] = {
      {"English", true, "July 14, 2019"},
      {"Spanish", true, "14 de julio de 2019"},
      {"English", false, ""},
  };
  QFile shipped(QV_SOURCE_DIR "/assets/languages.ini");
  ASSERT_TRUE(shipped.open(QIODevice::ReadOnly));
  const QByteArray languages = shipped.readAll();
  QImage photo(64, 48, QImage::Format_RGB32);
  photo.fill(Qt::darkGreen);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.language);
    QByteArray chosen = languages;
    chosen.replace("default=English", QByteArray("default=") + c.language);
    ASSERT_TRUE(test::WriteFileBytes(process_.installFolder + "languages.ini", chosen));
    record_ = ThemeSettings{};
    record_.intervalo = "1";
    record_.Mostrar_Fecha = c.dates;
    record_.pictureList = {dir_.filePath("taken.jpg"), dir_.filePath("plain.jpg")};
    ASSERT_TRUE(test::WriteJpeg(record_.pictureList[0], photo, test::ExifBlock("2019:07:14 18:02:11")));
    ASSERT_TRUE(test::WriteJpeg(record_.pictureList[1], photo));
    SlideShow& show = Open();
    Advance(5000);
    EXPECT_EQ(show.XS().caption(), c.taken);
    Advance(1000);
    EXPECT_EQ(show.XS().caption(), "");
    Advance(1000);
    EXPECT_EQ(show.XS().caption(), c.taken);
  }
}

TEST(MovementRule, MoreThanFiftyMovesWithinASecondEndTheShow) {
  struct Case {
    int moves;
    bool ends;
  };
  for (const Case c : {Case{40, false}, Case{50, false}, Case{51, true}}) {
    clock::ManualClock clock;
    int ends = 0;
    MovementRule rule(clock, [&] { ++ends; });
    for (int i = 0; i < c.moves; ++i) {
      rule.CountMove();
      clock.advance(900 / c.moves);
    }
    clock.advance(1000);
    EXPECT_EQ(ends > 0, c.ends) << c.moves << " moves";
  }
}

TEST(MovementRule, SlowMovementsNeverEndTheShow) {
  clock::ManualClock clock;
  int ends = 0;
  MovementRule rule(clock, [&] { ++ends; });
  for (int second = 0; second < 10; ++second)
    for (int i = 0; i < 40; ++i) {
      rule.CountMove();
      clock.advance(25);
    }
  EXPECT_EQ(ends, 0);
}

TEST(ShowRules, PictureInterval) {
  EXPECT_EQ(PictureIntervalMs("5"), 5000);
  EXPECT_EQ(PictureIntervalMs(" 2.5 "), 2500);
  EXPECT_EQ(PictureIntervalMs("0.0005"), 0);  // 0.5 ms rounds half to even
  EXPECT_EQ(PictureIntervalMs("0.0015"), 2);
  EXPECT_EQ(PictureIntervalMs("65.535"), 65535);
  EXPECT_EQ(PictureIntervalMs("0"), 0);
  for (const char* bad : {"", "abc", "66", "-1", "nan", "inf"})
    EXPECT_EQ(PictureIntervalMs(bad), std::nullopt) << bad;
}

TEST(ShowRules, BackgroundStepSkippedByDisplayMode) {
  const QSize screen(1920, 1080);
  const float aspect = 1920.0f / 1080.0f;
  struct Case {
    int mode;
    QSize picture;
    bool skipped;
  };
  const Case cases[] = {
      {0, {10, 10}, true},       {1, {1920, 1080}, true},  {1, {4000, 3000}, true},
      {1, {1919, 1080}, false},  {1, {800, 600}, false},   {2, {3840, 2160}, true},
      {2, {1600, 1200}, false},  {2, {0, 0}, false},       {3, {1920, 1080}, false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(BackgroundStepSkipped(c.mode, false, c.picture, screen, aspect), c.skipped)
        << "mode " << c.mode << " " << c.picture.width() << "x" << c.picture.height();
    // Pan and zoom covers the screen with every picture, whatever the mode.
    EXPECT_TRUE(BackgroundStepSkipped(c.mode, true, c.picture, screen, aspect));
  }
}

TEST(ShowRules, FlagsForEachDisplayMode) {
  EXPECT_TRUE(FlagsForMode(0).stretch && !FlagsForMode(0).keepProportions);
  EXPECT_TRUE(!FlagsForMode(1).stretch && !FlagsForMode(1).keepProportions);
  EXPECT_TRUE(FlagsForMode(2).stretch && FlagsForMode(2).keepProportions);
  EXPECT_TRUE(FlagsForMode(7).stretch && !FlagsForMode(7).keepProportions);
}

}  // namespace
}  // namespace qv::saver
