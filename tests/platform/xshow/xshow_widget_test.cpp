// The transition picture control as its callers drive it: transitions timed
// by the clock, failed loads, background placement, prepared loading, the
// flags applied at start, and the input events.
#include <gtest/gtest.h>

#include <QApplication>
#include <QBackingStore>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPalette>
#include <QRegion>
#include <QWindow>
#include <QTemporaryDir>
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "platform/clock/manual_clock.h"
#include "platform/xshow/widget/xshow.h"
#include "tests/platform/xshow/xshow_test_files.h"

namespace qv::xshow {
namespace {

using namespace qv::xshow::testing;

QApplication& application() {
  static int argc = 1;
  static char name[] = "xshow_widget_test";
  static char* argv[] = {name, nullptr};
  // Kept to the end of the process: Qt's own globals go first at exit.
  static QApplication* app = new QApplication(argc, argv);
  return *app;
}

constexpr int32_t kWindowsBlue = 0xFF0000;  // red + 256 green + 65536 blue

class Widget : public ::testing::Test {
 protected:
  Widget() {
    show_.resize(400, 300);
    show_.show();
  }
  QString file(const char* name) const { return dir_.filePath(name); }
  QString redPicture() {  // 300 x 200, smaller than the control
    const QString path = file("red.png");
    EXPECT_TRUE(writeSolid(path, 300, 200, kRed, "png"));
    return path;
  }
  QString largeJpeg() {
    const QString path = file("large.jpg");
    EXPECT_TRUE(writeHalves(path, 1600, 1000, kRed, kBlue, "jpg"));
    return path;
  }
  static Image composed(const Scene& scene, int w = 400, int h = 300) {
    Image out;
    composeScene(scene, w, h, out);
    return out;
  }
  // The red picture at its own size over the blue background colour.
  static Image redOverBlue(int w = 400, int h = 300) {
    const Image red(300, 200, kRed);
    return composed({kBlue, nullptr, BackgroundPlacement::Cover, &red, Fit::OwnSize}, w, h);
  }

  QApplication& app_ = application();
  QTemporaryDir dir_;
  clock::ManualClock clock_;
  XShow show_{nullptr, clock_};
};

TEST_F(Widget, TransitionRunsItsDurationAndEndsOnTheComposedPicture) {
  ASSERT_TRUE(show_.loadPicture(redPicture()));
  show_.setBackColor(kWindowsBlue);
  ASSERT_TRUE(show_.setEffect(5));
  show_.start();
  EXPECT_TRUE(show_.busy());
  clock_.advance(show_.transitionMs() / 2);
  EXPECT_TRUE(show_.busy());
  EXPECT_NE(show_.currentFrame().pixels, redOverBlue().pixels);
  clock_.advance(show_.transitionMs() - show_.transitionMs() / 2);
  EXPECT_FALSE(show_.busy());
  EXPECT_EQ(show_.currentFrame().pixels, redOverBlue().pixels);

  const QImage painted = show_.grab().toImage();
  EXPECT_EQ(painted.pixel(200, 150), kRed);
  EXPECT_EQ(painted.pixel(5, 5), kBlue);
}

// A transition's frame is drawn straight into the window's back buffer,
// and it is the frame the control holds as the one on screen.
class PaintedShow : public XShow {
 public:
  using XShow::XShow;
  QImage painted;   // the window's buffer as the last paint left it
  QRegion repainted;  // what the paints since it was last cleared repainted

 protected:
  void paintEvent(QPaintEvent* event) override {
    XShow::paintEvent(event);
    repainted += event->region();
    if (auto* store = dynamic_cast<QImage*>(backingStore()->paintDevice())) painted = store->copy();
  }
};

int64_t area(const QRegion& region) {
  int64_t sum = 0;
  for (const QRect& r : region) sum += int64_t(r.width()) * r.height();
  return sum;
}

// Pixels where the window's buffer is not the frame.
int differing(const QImage& painted, const Image& frame) {
  int count = 0;
  for (int y = 0; y < frame.height; ++y)
    for (int x = 0; x < frame.width; ++x) count += (painted.pixel(x, y) | 0xFF000000u) != frame.row(y)[x];
  return count;
}

// The show at 400 x 300 on screen, the picture loaded over the blue colour.
void showOnScreen(PaintedShow& show, const QString& picture) {
  show.resize(400, 300);
  show.show();
  for (int i = 0; i < 100 && !show.windowHandle()->isExposed(); ++i) QApplication::processEvents();
  ASSERT_TRUE(show.loadPicture(picture));
  show.setBackColor(kWindowsBlue);
}

// Frame after frame, each drawn over the one before (only the pixels that
// change, for effects that uncover in place), and after a partial repaint.
TEST_F(Widget, TransitionFramesAreDrawnWhereTheyAreShown) {
  PaintedShow show(nullptr, clock_);
  ASSERT_NO_FATAL_FAILURE(showOnScreen(show, redPicture()));
  for (int effect : {5, 47, 116, 127}) {
    SCOPED_TRACE(effect);
    ASSERT_TRUE(show.setEffect(effect));
    show.start();
    for (int step = 1; step <= 3; ++step) {
      clock_.advance(show.transitionMs() / 5);
      ASSERT_TRUE(show.busy());
      const int64_t inPlace = show.framesDrawnInPlace();
      show.repaint();
      EXPECT_EQ(show.framesDrawnInPlace(), inPlace + 1);
      ASSERT_EQ(show.painted.size(), QSize(400, 300));
      EXPECT_EQ(differing(show.painted, show.currentFrame()), 0) << "step " << step;
      if (step == 2) show.repaint(0, 0, 50, 50);  // drawn from the frame held, not in place
    }
    show.stop();
  }
}

// From the frame on screen, a start repaints nothing and each tick only
// where its frame changed; the window's buffer holds the whole frame after
// frames drawn one over the other, the last one included.
TEST_F(Widget, TicksRepaintOnlyWhereTheFrameChanged) {
  PaintedShow show(nullptr, clock_);
  ASSERT_NO_FATAL_FAILURE(showOnScreen(show, redPicture()));
  show.start();
  QApplication::processEvents();
  for (int effect : {5, 61, 114, 127}) {
    SCOPED_TRACE(effect);
    show.setBackColor(effect % 2 ? 0x00FF00 : kWindowsBlue);
    ASSERT_TRUE(show.setEffect(effect));
    show.setFromScreen(true);
    show.repainted = QRegion();
    show.start();
    QApplication::processEvents();
    EXPECT_TRUE(show.repainted.isEmpty());
    for (int step = 1; step <= 6; ++step) {
      clock_.advance(show.transitionMs() / 5);
      show.repainted = QRegion();
      QApplication::processEvents();
      if (step < 6) {
        EXPECT_GT(area(show.repainted), 0) << "step " << step;
        EXPECT_LT(area(show.repainted), 400 * 300 / 2) << "step " << step;
      }
      // Looked at every other step: the steps between draw over the frame
      // before untouched.
      if (step % 2 == 0) {
        EXPECT_EQ(differing(show.painted, show.currentFrame()), 0) << "step " << step;
      }
    }
    EXPECT_FALSE(show.busy());
  }
}

// Until its first frame is due, a transition shows the old scene: painted
// into the window and held as the frame on screen.
TEST_F(Widget, ATransitionStartsOnTheOldScene) {
  PaintedShow show(nullptr, clock_);
  ASSERT_NO_FATAL_FAILURE(showOnScreen(show, redPicture()));
  show.start();  // no effect: the red picture over blue at once
  const Image old = show.currentFrame();
  ASSERT_EQ(old.pixels, redOverBlue().pixels);

  show.setBackColor(0x00FF00);  // green
  ASSERT_TRUE(show.setEffect(5));
  show.setFromScreen(true);
  show.start();
  ASSERT_TRUE(show.busy());
  show.repaint();
  ASSERT_EQ(show.painted.size(), QSize(400, 300));
  EXPECT_EQ(show.painted.pixel(5, 5) | 0xFF000000u, kBlue | 0xFF000000u);
  EXPECT_EQ(show.painted.pixel(200, 150) | 0xFF000000u, kRed | 0xFF000000u);
  EXPECT_EQ(show.currentFrame().pixels, old.pixels);
}

// A 600 x 450 picture of noise whose green is always bright: a frame pixel
// with dark green is not the picture's.
QString brightGreenNoise(const QString& path) {
  QImage image(600, 450, QImage::Format_RGB32);
  uint32_t state = 12345;
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x) {
      state = state * 1664525u + 1013904223u;
      image.setPixel(x, y, 0xFF00C000u | (state >> 8 & 0xFF3FFFu));
    }
  EXPECT_TRUE(image.save(path, "png"));
  return path;
}

bool onlyPicture(const Image& frame) {
  return !frame.empty() && std::all_of(frame.pixels.begin(), frame.pixels.end(),
                                       [](uint32_t p) { return (p >> 8 & 0xFF) >= 0xC0; });
}

// Mean difference of the channels of two frames of one size.
double meanDifference(const Image& a, const Image& b) {
  double sum = 0;
  for (size_t i = 0; i < a.pixels.size(); ++i)
    for (int c = 0; c < 24; c += 8) sum += std::abs(int(a.pixels[i] >> c & 0xFF) - int(b.pixels[i] >> c & 0xFF));
  return sum / double(3 * a.pixels.size());
}

// In pan and zoom the picture covers the control and, once its transition
// has ended on the drift's first frame, moves a little each frame until its
// drift time is over; the next transition starts from the frame on screen.
TEST_F(Widget, PanZoomDriftsOverThePictureBetweenTransitions) {
  show_.setBackColor(kWindowsBlue);
  show_.setPanZoom(true);
  show_.setDriftMs(4000);
  ASSERT_TRUE(show_.loadPicture(brightGreenNoise(file("noise.png"))));
  ASSERT_TRUE(show_.setEffect(5));
  show_.start();
  clock_.advance(show_.transitionMs());
  ASSERT_FALSE(show_.busy());
  const Image arrived = show_.currentFrame();
  ASSERT_TRUE(onlyPicture(arrived));
  clock_.advance(17);
  const Image next = show_.currentFrame();
  clock_.advance(2000);
  const Image later = show_.currentFrame();
  EXPECT_TRUE(onlyPicture(next));
  EXPECT_TRUE(onlyPicture(later));
  // One frame on, the picture has hardly moved; two seconds on, plainly.
  EXPECT_NE(next.pixels, arrived.pixels);
  EXPECT_LT(meanDifference(arrived, next), 4.0);
  EXPECT_GT(meanDifference(arrived, later), 3 * meanDifference(arrived, next));

  clock_.advance(2100);  // past the drift's end: the picture stays still
  const Image ended = show_.currentFrame();
  clock_.advance(500);
  EXPECT_EQ(show_.currentFrame().pixels, ended.pixels);

  const Image before = show_.currentFrame();
  ASSERT_TRUE(show_.loadPicture(redPicture()));
  show_.setFromScreen(true);
  show_.start();
  ASSERT_TRUE(show_.busy());
  EXPECT_EQ(show_.currentFrame().pixels, before.pixels);
  clock_.advance(show_.transitionMs());
  // The small red picture is enlarged to cover the control: no blue anywhere.
  const Image red = show_.currentFrame();
  EXPECT_TRUE(std::all_of(red.pixels.begin(), red.pixels.end(), [](uint32_t p) { return p == kRed; }));
}

// A wide picture in pan and zoom covers the control, cut at its sides;
// turned off, the fit flags hold again.
TEST_F(Widget, PanZoomCoversTheControlAndOffGivesTheFitBack) {
  show_.setPanZoom(true);
  ASSERT_TRUE(show_.loadPicture(largeJpeg()));  // 1600 x 1000
  show_.setEffect(0);
  show_.start();
  EXPECT_EQ(show_.pictureWidth(), 1600);
  const Image& frame = show_.currentFrame();
  ASSERT_EQ(QSize(frame.width, frame.height), QSize(400, 300));
  // Left half red, right half blue: the drift shows the middle, both halves.
  EXPECT_TRUE(near(frame.row(150)[10], kRed));
  EXPECT_TRUE(near(frame.row(150)[390], kBlue));
  show_.setPanZoom(false);
  show_.setStretch(true);
  show_.setKeepProportions(true);
  show_.start();
  EXPECT_TRUE(near(show_.currentFrame().row(5)[200], 0xFF000000u)) << "proportional: black bands";
}

TEST_F(Widget, PaceSetsTheDurationToTheMillisecond) {
  for (const auto& [pace, ms] : {std::pair{8, 1000}, {12, 666}, {0, 8000}}) {
    SCOPED_TRACE(pace);
    show_.setPace(pace);
    ASSERT_EQ(show_.transitionMs(), ms);
    show_.setEffect(3);
    show_.start();
    clock_.advance(ms - 1);
    EXPECT_TRUE(show_.busy());
    clock_.advance(1);
    EXPECT_FALSE(show_.busy());
  }
}

TEST_F(Widget, SwapAndStopShowTheTargetAtOnce) {
  ASSERT_TRUE(show_.loadPicture(redPicture()));
  show_.setBackColor(kWindowsBlue);
  show_.setEffect(0);
  show_.start();
  EXPECT_FALSE(show_.busy()) << "effect 0 has no animation";
  EXPECT_EQ(show_.currentFrame().pixels, redOverBlue().pixels);

  show_.setEffect(40);
  show_.start();
  clock_.advance(100);
  show_.stop();
  EXPECT_FALSE(show_.busy());
  EXPECT_EQ(show_.currentFrame().pixels, redOverBlue().pixels);
}

TEST_F(Widget, UnreadablePictureKeepsThePreviousOne) {
  ASSERT_TRUE(show_.loadPicture(redPicture()));
  ASSERT_TRUE(writeBytes(file("x.jpg"), QByteArray(2048, '\x3C')));
  EXPECT_FALSE(show_.loadPicture(file("x.jpg")));
  EXPECT_FALSE(show_.loadPicture(file("missing.png")));
  EXPECT_EQ(show_.pictureWidth(), 300);
  EXPECT_EQ(show_.pictureHeight(), 200);
  show_.setBackColor(kWindowsBlue);
  show_.start();
  EXPECT_EQ(show_.currentFrame().pixels, redOverBlue().pixels);
}

TEST_F(Widget, PictureSizeIsTheFilesOwnSize) {
  show_.setStretch(true);
  ASSERT_TRUE(show_.loadPicture(largeJpeg()));
  EXPECT_EQ(show_.pictureWidth(), 1600);
  EXPECT_EQ(show_.pictureHeight(), 1000);
}

// A green strip as background picture over a red background colour.
struct PlacementCase {
  const char* name;
  int placement;  // -1: never given
  uint32_t corner;
};

class Placement : public Widget, public ::testing::WithParamInterface<PlacementCase> {};

TEST_P(Placement, DecidesWhereTheBackgroundPictureLies) {
  ASSERT_TRUE(writeSolid(file("strip.bmp"), 20, 4, kGreen, "bmp"));
  show_.setBackColor(0x0000FF);
  if (GetParam().placement >= 0) {
    ASSERT_TRUE(show_.setBackgroundPlacement(GetParam().placement));
  }
  ASSERT_TRUE(show_.loadBackgroundPicture(file("strip.bmp")));
  show_.start();
  EXPECT_EQ(at(show_.currentFrame(), 0, 0), GetParam().corner);
  EXPECT_EQ(at(show_.currentFrame(), 200, 150), kGreen);
}

INSTANTIATE_TEST_SUITE_P(Background, Placement,
                         ::testing::Values(PlacementCase{"before_any_placement", -1, kGreen},
                                           PlacementCase{"centred", 0, kRed},
                                           PlacementCase{"stretched", 2, kGreen},
                                           PlacementCase{"tiled", 3, kGreen}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(Widget, SystemColourComesFromThePalette) {
  show_.setBackColor(int32_t(0x8000000Fu));  // button face
  show_.start();
  const QColor face = QGuiApplication::palette().color(QPalette::Button);
  EXPECT_EQ(at(show_.currentFrame(), 0, 0), face.rgb());
}

TEST_F(Widget, RefusedSettingsChangeNothing) {
  show_.setEffect(7);
  EXPECT_FALSE(show_.setEffect(128));
  EXPECT_FALSE(show_.setEffect(-1));
  EXPECT_EQ(show_.effect(), 7);
  EXPECT_FALSE(show_.setBackgroundPlacement(1));
  show_.setEffect(0);
  EXPECT_EQ(show_.effectName(), "Swap");
}

TEST_F(Widget, PreparedLoadShowsWhatADirectLoadShows) {
  const QString path = largeJpeg();
  XShow direct(nullptr, clock_);
  for (XShow* s : {&show_, &direct}) {
    s->resize(400, 300);
    s->setStretch(true);
  }
  show_.preparePicture(path);
  ASSERT_TRUE(show_.loadPicture(path));
  ASSERT_TRUE(direct.loadPicture(path));
  show_.start();
  direct.start();
  EXPECT_EQ(show_.currentFrame().pixels, direct.currentFrame().pixels);
}

TEST_F(Widget, FlagsGivenAfterLoadingAreHonouredAtStart) {
  const QString path = largeJpeg();
  XShow flagsFirst(nullptr, clock_);
  flagsFirst.resize(400, 300);
  flagsFirst.setStretch(true);
  ASSERT_TRUE(flagsFirst.loadPicture(path));
  ASSERT_TRUE(show_.loadPicture(path));  // decoded for its own size first
  show_.setStretch(true);
  show_.start();
  flagsFirst.start();
  EXPECT_EQ(show_.currentFrame().pixels, flagsFirst.currentFrame().pixels);
}

TEST_F(Widget, TransitionStartsFromScreenOrFromTheBareBackground) {
  for (bool fromScreen : {true, false}) {
    SCOPED_TRACE(fromScreen);
    show_.setBackColor(kWindowsBlue);
    ASSERT_TRUE(show_.loadPicture(redPicture()));
    show_.setEffect(0);
    show_.start();
    ASSERT_TRUE(writeSolid(file("green.png"), 100, 100, kGreen, "png"));
    ASSERT_TRUE(show_.loadPicture(file("green.png")));
    show_.setBackColor(0x0000FF);
    show_.setEffect(9);
    show_.setFromScreen(fromScreen);
    show_.start();
    const Image bareRed = composed({kRed, nullptr, BackgroundPlacement::Cover, nullptr, Fit::OwnSize});
    EXPECT_EQ(show_.currentFrame().pixels, fromScreen ? redOverBlue().pixels : bareRed.pixels);
    show_.stop();
  }
}

TEST_F(Widget, ResizingRecomposesWhatIsShown) {
  ASSERT_TRUE(show_.loadPicture(redPicture()));
  show_.setBackColor(kWindowsBlue);
  show_.setEffect(12);
  show_.start();
  show_.resize(600, 500);
  EXPECT_FALSE(show_.busy());
  EXPECT_EQ(show_.currentFrame().width, 600);
  EXPECT_EQ(show_.currentFrame().pixels, redOverBlue(600, 500).pixels);
}

TEST_F(Widget, InputBecomesTheControlsEvents) {
  std::vector<std::string> log;
  auto note = [&log](std::string what, std::vector<int> args = {}) {
    for (int a : args) what.append(" ").append(std::to_string(a));
    log.push_back(what);
  };
  QObject::connect(&show_, &XShow::clicked, [&] { note("click"); });
  QObject::connect(&show_, &XShow::doubleClicked, [&] { note("dblclick"); });
  QObject::connect(&show_, &XShow::keyPressed, [&](int k, int s) { note("key", {k, s}); });
  QObject::connect(&show_, &XShow::mouseButton,
                   [&](int b, int s, int x, int y) { note("down", {b, s, x, y}); });
  QObject::connect(&show_, &XShow::mouseMoved,
                   [&](int b, int s, int x, int y) { note("move", {b, s, x, y}); });

  auto key = [&](Qt::Key k, Qt::KeyboardModifiers m) {
    QKeyEvent e(QEvent::KeyPress, k, m);
    QCoreApplication::sendEvent(&show_, &e);
  };
  auto mouse = [&](QEvent::Type type, QPoint at, Qt::MouseButton button, Qt::MouseButtons held,
                   Qt::KeyboardModifiers m = Qt::NoModifier) {
    QMouseEvent e(type, at, show_.mapToGlobal(at), button, held, m);
    QCoreApplication::sendEvent(&show_, &e);
  };
  key(Qt::Key_A, Qt::ShiftModifier);
  key(Qt::Key_Escape, Qt::ControlModifier | Qt::AltModifier);
  mouse(QEvent::MouseMove, {5, 6}, Qt::NoButton, Qt::NoButton);
  mouse(QEvent::MouseButtonPress, {10, 20}, Qt::LeftButton, Qt::LeftButton);
  mouse(QEvent::MouseMove, {11, 21}, Qt::NoButton, Qt::LeftButton);
  mouse(QEvent::MouseButtonRelease, {11, 21}, Qt::LeftButton, Qt::NoButton);
  mouse(QEvent::MouseButtonPress, {30, 40}, Qt::RightButton, Qt::RightButton, Qt::ShiftModifier);
  mouse(QEvent::MouseButtonRelease, {30, 40}, Qt::RightButton, Qt::NoButton);
  mouse(QEvent::MouseButtonDblClick, {10, 20}, Qt::LeftButton, Qt::LeftButton);

  EXPECT_EQ(log, (std::vector<std::string>{"key 65 1", "key 27 6", "move 0 0 5 6", "down 1 0 10 20",
                                           "move 1 0 11 21", "click", "down 2 1 30 40",
                                           "dblclick"}));
}

}  // namespace
}  // namespace qv::xshow
