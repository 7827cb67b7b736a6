// The caption over the picture on screen: in the picture's lower right
// corner wherever the fit puts the picture, drawn once the transition has
// ended and never into a transition's frames; the next transition starts
// from the picture without it; it stays put while the picture drifts.
#include <gtest/gtest.h>

#include <QApplication>
#include <QBackingStore>
#include <QTemporaryDir>
#include <QWindow>

#include "platform/clock/manual_clock.h"
#include "platform/xshow/widget/xshow.h"
#include "tests/platform/xshow/xshow_test_files.h"

namespace qv::xshow {
namespace {

using namespace qv::xshow::testing;

QApplication& application() {
  static int argc = 1;
  static char name[] = "picture_caption_test";
  static char* argv[] = {name, nullptr};
  static QApplication* app = new QApplication(argc, argv);  // kept: Qt's globals go first at exit
  return *app;
}

// The control with what its paints left in the window's buffer.
class PaintedShow : public XShow {
 public:
  using XShow::XShow;
  QImage painted;

 protected:
  void paintEvent(QPaintEvent* event) override {
    XShow::paintEvent(event);
    if (auto* store = dynamic_cast<QImage*>(backingStore()->paintDevice())) painted = store->copy();
  }
};

constexpr int32_t kWindowsBlue = 0xFF0000;
constexpr char kCaption[] = "July 14, 2019";

class Caption : public ::testing::Test {
 protected:
  void SetUp() override {
    show.resize(400, 300);
    show.show();
    for (int i = 0; i < 100 && !show.windowHandle()->isExposed(); ++i) QApplication::processEvents();
    show.setBackColor(kWindowsBlue);
  }
  QString picture(int w, int h, uint32_t colour = kRed) {
    const QString path = dir.filePath(QString("%1x%2-%3.png").arg(w).arg(h).arg(colour, 0, 16));
    EXPECT_TRUE(writeSolid(path, w, h, colour, "png"));
    return path;
  }
  // The painted pixels that differ from the frame on screen.
  QRect paintedOverFrame() {
    show.repaint();
    const Image& frame = show.currentFrame();
    QRect over;
    for (int y = 0; y < frame.height; ++y)
      for (int x = 0; x < frame.width; ++x)
        if ((show.painted.pixel(x, y) | 0xFF000000u) != frame.row(y)[x]) over |= QRect(x, y, 1, 1);
    return over;
  }
  // Pixels of the text: near white, which neither picture nor background is.
  int whitePixels(const QRect& r) const {
    int n = 0;
    for (int y = r.top(); y <= r.bottom(); ++y)
      for (int x = r.left(); x <= r.right(); ++x) {
        const QRgb p = show.painted.pixel(x, y);
        n += qRed(p) > 200 && qGreen(p) > 200 && qBlue(p) > 200;
      }
    return n;
  }

  QApplication& app = application();
  QTemporaryDir dir;
  clock::ManualClock clock;
  PaintedShow show{nullptr, clock};
};

TEST_F(Caption, LiesInThePicturesLowerRightCornerWhereverTheFitPutsIt) {
  const struct {
    const char* what;
    int w, h;
    bool stretch, keepProportions;
    QRect picture;  // where the picture lies in the 400 x 300 control
  } cases[] = {
      {"smaller, at its own size", 300, 200, false, false, QRect(50, 50, 300, 200)},
      {"wide, proportions kept", 800, 300, true, true, QRect(0, 75, 400, 150)},
      {"tall, proportions kept", 150, 300, true, true, QRect(125, 0, 150, 300)},
      {"stretched", 300, 200, true, false, QRect(0, 0, 400, 300)},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    ASSERT_TRUE(show.loadPicture(picture(c.w, c.h)));
    show.setStretch(c.stretch);
    show.setKeepProportions(c.keepProportions);
    show.setCaption(kCaption);
    ASSERT_TRUE(show.setEffect(0));
    show.start();
    const QRect caption = show.captionRect();
    ASSERT_FALSE(caption.isEmpty());
    EXPECT_TRUE(c.picture.contains(caption)) << caption.x() << "," << caption.y();
    EXPECT_LT(c.picture.right() - caption.right(), 20);
    EXPECT_LT(c.picture.bottom() - caption.bottom(), 20);
    EXPECT_GT(caption.left() - c.picture.left(), c.picture.width() / 3) << "right, not left";
    const QRect over = paintedOverFrame();
    EXPECT_TRUE(caption.contains(over)) << "drawn over the frame only there";
    EXPECT_GT(whitePixels(caption), 20) << "white text";
  }
}

TEST_F(Caption, ComesOnceTheTransitionHasEndedAndNeverInsideOne) {
  ASSERT_TRUE(show.loadPicture(picture(300, 200)));
  show.setCaption("1999");
  show.start();  // effect 0: red at once, its caption with it
  const QRect before = show.captionRect();
  ASSERT_FALSE(paintedOverFrame().isEmpty());

  ASSERT_TRUE(show.loadPicture(picture(300, 200, kGreen)));
  show.setCaption(kCaption);
  ASSERT_TRUE(show.setEffect(5));
  show.setFromScreen(true);
  show.start();
  EXPECT_TRUE(show.captionRect().isEmpty());
  show.repaint();
  for (int y = before.top(); y <= before.bottom(); ++y)
    for (int x = before.left(); x <= before.right(); ++x)
      ASSERT_EQ(show.painted.pixel(x, y) | 0xFF000000u, kRed | 0xFF000000u) << "starts from the picture alone";

  const QRect corner(200, 200, 150, 50);  // where the new caption comes
  for (int step = 1; step <= 4; ++step) {
    clock.advance(show.transitionMs() / 5);
    ASSERT_TRUE(show.busy());
    EXPECT_TRUE(paintedOverFrame().isEmpty()) << "step " << step;
    show.repaint(corner);  // painted from the frame held, not drawn in place
    EXPECT_EQ(whitePixels(corner), 0) << "step " << step;
  }
  clock.advance(show.transitionMs());
  ASSERT_FALSE(show.busy());
  EXPECT_EQ(show.caption(), kCaption);
  const QRect over = paintedOverFrame();
  EXPECT_FALSE(over.isEmpty());
  EXPECT_TRUE(show.captionRect().contains(over));
  EXPECT_TRUE(corner.contains(show.captionRect()));
  const QRect green(50, 50, 300, 200);
  for (int y = 0; y < 300; ++y)
    for (int x = 0; x < 400; ++x)
      ASSERT_EQ(show.currentFrame().row(y)[x], (green.contains(x, y) ? kGreen : kBlue) | 0xFF000000u)
          << "the frame on screen holds no caption";
}

// In pan and zoom the picture fills the control and drifts under the
// caption, which stays in the control's corner over every frame.
TEST_F(Caption, StaysPutOverADriftingPicture) {
  QImage photo(800, 400, QImage::Format_RGB32);
  for (int y = 0; y < photo.height(); ++y)
    for (int x = 0; x < photo.width(); ++x) photo.setPixel(x, y, qRgb(x % 256, y % 256, 90));
  const QString path = dir.filePath("detailed.png");
  ASSERT_TRUE(photo.save(path));
  show.setStretch(true);  // the fit the theme keeps beside pan and zoom
  show.setKeepProportions(true);
  show.setPanZoom(true);
  show.setDriftMs(4000);
  ASSERT_TRUE(show.loadPicture(path));
  show.setCaption(kCaption);
  show.start();
  const QRect caption = show.captionRect();
  ASSERT_FALSE(caption.isEmpty());
  EXPECT_LT(400 - caption.right(), 20);
  EXPECT_LT(300 - caption.bottom(), 20);
  xshow::Image before = show.currentFrame();
  for (int step = 1; step <= 3; ++step) {
    clock.advance(1000);
    EXPECT_NE(show.currentFrame().pixels, before.pixels) << "step " << step << ": the picture drifts";
    before = show.currentFrame();
    EXPECT_EQ(show.captionRect(), caption) << "step " << step;
    const QRect over = paintedOverFrame();
    EXPECT_FALSE(over.isEmpty()) << "step " << step;
    EXPECT_TRUE(caption.contains(over)) << "step " << step;
  }
}

}  // namespace
}  // namespace qv::xshow
