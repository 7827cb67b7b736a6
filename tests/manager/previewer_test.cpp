// The previewer: the fitting table, the empty and loaded states with the
// shipped logo, loads that fail and change nothing (a FIFO among them, which
// must not block), and the mouse events passed on from the picture.
#include "manager/lists/previewer.h"

#include <QCoreApplication>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QMouseEvent>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <vector>

#include "manager/lists/picture_fit.h"
#include "tests/qt_application.h"

namespace qv::manager {
namespace {

// Each case gives a box, a picture size and the rectangle the picture must be placed in.
struct FitCase {
  QSize box;
  QSize picture;
  QRect placed;
};

// A picture that fits keeps its size and is centred. A larger one shrinks to the box on its
// relatively larger side and keeps its proportions. An empty box or picture gives an empty
// rectangle. For example, 3000x1000 in a 640x480 box gives a height of 640/3 = 213.3, rounded to
// 213, and a top of (480-213)/2 = 133.5, rounded to 134.
TEST(PictureFitTest, Table) {
  const std::vector<FitCase> cases = {
      {{200, 200}, {100, 50}, {50, 75, 100, 50}},    // fits: own size, centred
      {{200, 200}, {200, 200}, {0, 0, 200, 200}},    // fits exactly
      {{200, 200}, {101, 50}, {50, 75, 101, 50}},    // half of 99 rounds to 50
      {{200, 200}, {400, 100}, {0, 75, 200, 50}},    // relatively wider
      {{200, 200}, {100, 400}, {75, 0, 50, 200}},    // relatively taller
      {{200, 200}, {300, 50}, {0, 84, 200, 33}},     // 33.3 high; half of 167 rounds up
      {{200, 100}, {400, 200}, {0, 0, 200, 100}},    // same proportions
      {{300, 200}, {900, 400}, {0, 34, 300, 133}},   // 133.3 high
      {{640, 480}, {3000, 1000}, {0, 134, 640, 213}},
      {{200, 200}, {0, 0}, {0, 0, 0, 0}},            // no picture
      {{200, 200}, {100, 0}, {0, 0, 0, 0}},
      {{0, 0}, {100, 50}, {0, 0, 0, 0}},             // no box
      {{200, 0}, {100, 50}, {0, 0, 0, 0}},
      {{0, 200}, {100, 50}, {0, 0, 0, 0}},
  };
  for (const FitCase& c : cases) {
    SCOPED_TRACE(QStringLiteral("%1x%2 in %3x%4")
                     .arg(c.picture.width()).arg(c.picture.height())
                     .arg(c.box.width()).arg(c.box.height()).toStdString());
    EXPECT_EQ(FitPicture(c.box, c.picture), c.placed);
  }
}

// Index 0 gives the width and index 1 the height; any other index gives both as "W x H".
TEST(PictureFitTest, SizeText) {
  EXPECT_EQ(SizeText({640, 480}, 0), "640");
  EXPECT_EQ(SizeText({640, 480}, 1), "480");
  EXPECT_EQ(SizeText({640, 480}, 2), "640 x 480");
  EXPECT_EQ(SizeText({640, 480}, -1), "640 x 480");
}

// Every test starts with a shown 200x200 previewer whose logo comes from the shipped assets
// folder.
class PreviewerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(dir.isValid());
    previewer.resize(200, 200);
    previewer.show();  // a hidden widget gets its resize events only when shown
  }

  // A picture file of the given size and format in the temporary folder.
  QString Picture(const QString& name, QSize size, const char* format) {
    QImage image(size, QImage::Format_RGB32);
    image.fill(Qt::darkCyan);
    const QString path = dir.filePath(name);
    // A failed save fails the test through EXPECT, but the path is still returned.
    EXPECT_TRUE(image.save(path, format));
    return path;
  }
  // The picture label is found by its object name, Pic.
  QLabel* Pic() const { return previewer.findChild<QLabel*>("Pic"); }
  // The empty state has no path and no tool tip, yet its standard image is the 150x138 logo.
  void ExpectEmpty() const {
    EXPECT_TRUE(previewer.IsImageEmpty());
    EXPECT_EQ(previewer.GetImagePath(), "");
    EXPECT_EQ(Pic()->toolTip(), "");
    EXPECT_EQ(previewer.GetStdImage().size(), QSize(150, 138));  // the logo
    EXPECT_EQ(previewer.GetSize(2), "150 x 138");
  }

  QTemporaryDir dir;
  Previewer previewer{QV_SOURCE_DIR "/assets/"};
};

TEST_F(PreviewerTest, CreatedEmptyWithTheLogoOnBlack) {
  ExpectEmpty();
  // The 150x138 logo is centred in 200x200, so it sits at (200-150)/2 = 25 and (200-138)/2 = 31.
  EXPECT_EQ(Pic()->geometry(), QRect(25, 31, 150, 138));
  EXPECT_EQ(previewer.palette().color(QPalette::Window), QColor(Qt::black));
  EXPECT_TRUE(previewer.autoFillBackground());
}

TEST_F(PreviewerTest, LoadPicShowsTheFileFitted) {
  const QString path = Picture("wide.jpg", {640, 480}, "JPEG");
  ASSERT_TRUE(previewer.LoadPic(path));
  EXPECT_FALSE(previewer.IsImageEmpty());
  EXPECT_EQ(previewer.GetImagePath(), path);
  EXPECT_EQ(Pic()->toolTip(), path);
  EXPECT_EQ(previewer.GetSize(0), "640");
  EXPECT_EQ(previewer.GetSize(1), "480");
  EXPECT_EQ(previewer.GetSize(2), "640 x 480");
  EXPECT_EQ(previewer.GetStdImage().size(), QSize(640, 480));
  // A 640x480 picture shrinks to 200 wide and 150 high, with a top of (200-150)/2 = 25.
  EXPECT_EQ(Pic()->geometry(), QRect(0, 25, 200, 150));
  EXPECT_FALSE(Pic()->isHidden());
}

TEST_F(PreviewerTest, ResizingRefits) {
  previewer.LoadImage(QImage(400, 100, QImage::Format_RGB32));
  // A 400x100 picture in the 200x200 box becomes 200x50 at a top of 75.
  EXPECT_EQ(Pic()->geometry(), QRect(0, 75, 200, 50));
  previewer.resize(500, 300);
  // In a 500x300 box the picture fits at its own size and is centred at (50, 100); a zero box then
  // gives a zero size.
  EXPECT_EQ(Pic()->geometry(), QRect(50, 100, 400, 100));
  previewer.resize(0, 0);
  EXPECT_EQ(Pic()->geometry().size(), QSize(0, 0));
}

TEST_F(PreviewerTest, LoadImageKeepsThePathAndDropsTheTooltip) {
  const QString path = Picture("a.bmp", {100, 400}, "BMP");
  ASSERT_TRUE(previewer.LoadPic(path));
  // LoadImage replaces the shown image and clears the tool tip, but keeps the path that LoadPic
  // set. The 30x20 image is centred at 85 and 90.
  previewer.LoadImage(QImage(30, 20, QImage::Format_RGB32));
  EXPECT_EQ(previewer.GetImagePath(), path);
  EXPECT_FALSE(previewer.IsImageEmpty());
  EXPECT_EQ(Pic()->toolTip(), "");
  EXPECT_EQ(previewer.GetSize(2), "30 x 20");
  EXPECT_EQ(Pic()->geometry(), QRect(85, 90, 30, 20));
}

TEST_F(PreviewerTest, LoadImageWhileEmptyStaysEmpty) {
  // Loading an image while the previewer is empty leaves it empty, even though the standard image
  // becomes 30x20.
  previewer.LoadImage(QImage(30, 20, QImage::Format_RGB32));
  EXPECT_TRUE(previewer.IsImageEmpty());
  EXPECT_EQ(previewer.GetStdImage().size(), QSize(30, 20));
}

TEST_F(PreviewerTest, LimpiarImagenReturnsToTheLogo) {
  ASSERT_TRUE(previewer.LoadPic(Picture("tall.png", {100, 400}, "PNG")));
  // A 100x400 picture becomes 50x200, centred at a left of 75.
  EXPECT_EQ(Pic()->geometry(), QRect(75, 0, 50, 200));
  previewer.LimpiarImagen();
  ExpectEmpty();
}

TEST_F(PreviewerTest, AFailedLoadChangesNothing) {
  const QString shown = Picture("shown.png", {64, 32}, "PNG");
  ASSERT_TRUE(previewer.LoadPic(shown));
  const QString fifo = dir.filePath("pipe.jpg");
  // This FIFO never gets a writer, so opening it for reading would wait forever; the load must
  // return false without blocking the test.
  ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
  const QString text = dir.filePath("text.jpg");
  std::ofstream(text.toStdString()) << "not a picture";
  const QString folder = dir.filePath("folder.jpg");
  std::filesystem::create_directory(folder.toStdString());
  const QString device = dir.filePath("zero.jpg");
  // The link points to a device that reads without end.
  std::filesystem::create_symlink("/dev/zero", device.toStdString());
  // Each path, including an empty one, must fail to load and leave the previously loaded picture,
  // its path, its tool tip and its size in place.
  for (const QString& path : {fifo, text, folder, device, dir.filePath("missing.jpg"), QString()}) {
    SCOPED_TRACE(path.toStdString());
    EXPECT_FALSE(previewer.LoadPic(path));
    EXPECT_EQ(previewer.GetImagePath(), shown);
    EXPECT_EQ(Pic()->toolTip(), shown);
    EXPECT_EQ(previewer.GetSize(2), "64 x 32");
  }
}

TEST_F(PreviewerTest, ShowImagenHidesAndShowsThePicture) {
  // ShowImagen hides and shows the picture label itself.
  previewer.ShowImagen(false);
  EXPECT_TRUE(Pic()->isHidden());
  previewer.ShowImagen(true);
  EXPECT_FALSE(Pic()->isHidden());
}

// With no logo file in the folder, the empty state has a null standard image, a size of "0 x 0"
// and a picture label of zero size.
TEST(PreviewerWithoutLogoTest, EmptyShowsNothing) {
  QTemporaryDir empty;
  Previewer previewer(empty.path() + "/");
  previewer.resize(200, 200);
  previewer.show();
  EXPECT_TRUE(previewer.IsImageEmpty());
  EXPECT_TRUE(previewer.GetStdImage().isNull());
  EXPECT_EQ(previewer.GetSize(2), "0 x 0");
  EXPECT_EQ(previewer.findChild<QLabel*>("Pic")->geometry().size(), QSize(0, 0));
}

class PreviewerEventsTest : public PreviewerTest {
 protected:
  void SetUp() override {
    PreviewerTest::SetUp();
    // Each signal is recorded as a string, in the order it was emitted.
    QObject::connect(&previewer, &Previewer::Click, [this] { events.push_back("Click"); });
    QObject::connect(&previewer, &Previewer::DblClick, [this] { events.push_back("DblClick"); });
    QObject::connect(&previewer, &Previewer::MouseMove, [this](qint16 button, qint16 shift, float x, float y) {
      events.push_back(QStringLiteral("MouseMove %1 %2 %3 %4").arg(button).arg(shift).arg(x).arg(y));
    });
  }
  void Send(QEvent::Type type, QPointF at, Qt::MouseButton button, Qt::MouseButtons held,
            Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    // The mouse event is delivered straight to the picture label, at a point local to that label.
    QMouseEvent event(type, at, Pic()->mapToGlobal(at), button, held, modifiers);
    QCoreApplication::sendEvent(Pic(), &event);
  }
  std::vector<QString> events;
};

// A press followed by a release inside gives Click. A double-click event and its release give
// DblClick, and that second release adds no further Click.
TEST_F(PreviewerEventsTest, ClickAndDoubleClickOnThePicture) {
  Send(QEvent::MouseButtonPress, {10, 10}, Qt::LeftButton, Qt::LeftButton);
  Send(QEvent::MouseButtonRelease, {12, 11}, Qt::LeftButton, Qt::NoButton);
  Send(QEvent::MouseButtonDblClick, {12, 11}, Qt::LeftButton, Qt::LeftButton);
  Send(QEvent::MouseButtonRelease, {12, 11}, Qt::LeftButton, Qt::NoButton);
  EXPECT_EQ(events, (std::vector<QString>{"Click", "DblClick"}));
}

TEST_F(PreviewerEventsTest, NoClickWhenReleasedOutsideOrWithAnotherButton) {
  Send(QEvent::MouseButtonPress, {10, 10}, Qt::LeftButton, Qt::LeftButton);
  // x 500 lies outside the label, and the right-button press and release that follow produce
  // nothing either.
  Send(QEvent::MouseButtonRelease, {500, 10}, Qt::LeftButton, Qt::NoButton);
  Send(QEvent::MouseButtonPress, {10, 10}, Qt::RightButton, Qt::RightButton);
  Send(QEvent::MouseButtonRelease, {10, 10}, Qt::RightButton, Qt::NoButton);
  EXPECT_TRUE(events.empty());
}

TEST_F(PreviewerEventsTest, MouseMoveCarriesButtonsShiftAndPosition) {
  // Left and right held together give 3, Shift with Alt gives 5, and Ctrl alone gives 2; the
  // position is passed on as given.
  Send(QEvent::MouseMove, {7.5, 3}, Qt::NoButton, Qt::LeftButton | Qt::RightButton,
       Qt::ShiftModifier | Qt::AltModifier);
  Send(QEvent::MouseMove, {1, 2}, Qt::NoButton, Qt::NoButton, Qt::ControlModifier);
  EXPECT_EQ(events, (std::vector<QString>{"MouseMove 3 5 7.5 3", "MouseMove 0 2 1 2"}));
}

}  // namespace
}  // namespace qv::manager
