// RandomLines: start from the centre, wipes on bounces, colour drift, the
// -1000..+1000 coordinates at any size, OR-ed drawing, stop and restart, and
// the events passed to the owner; timers driven by a manual clock.
#include <gtest/gtest.h>

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <cmath>
#include <set>
#include <tuple>
#include <vector>

#include "platform/clock/manual_clock.h"
#include "saver/random_lines.h"
#include "tests/qt_application.h"

namespace qv::saver {
namespace {

// Where a coordinate lands on an axis of n pixels: -1000 is the first pixel,
// +1000 the first one past the end.
int Pixel(int v, int n) { return static_cast<int>(std::floor((v + 1000) * double(n) / 2000)); }

// A freshly resized canvas before any line is drawn. Tests compare against it pixel by pixel to
// tell drawn pixels from background and to see a wipe, which leaves the canvas equal to this image
// again.
QImage BlankCanvas(QSize size) {
  LinesCanvas blank;
  blank.Resize(size);
  return blank.image();
}

// The control runs on a ManualClock, so its timers fire only inside clock.advance. The clock is
// declared before lines, so it is built first and destroyed after the control that holds a
// reference to it.
class RandomLinesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    lines.resize(300, 200);
    lines.show();
  }

  clock::ManualClock clock;
  RandomLines lines{nullptr, clock};
};

// Ten starts in a row: each one puts both ends at 0,0 with steps of 1..20 and channels of 1..254.
// The set of step tuples must hold at least two entries, so the steps differ between starts.
TEST_F(RandomLinesTest, IniciarStartsBothEndsAtTheCentreMovingDownRight) {
  std::set<std::tuple<int, int, int, int>> steps;
  for (int run = 0; run < 10; ++run) {
    lines.Iniciar();
    const LineEnd a = lines.PointA(), b = lines.PointB();
    const QRgb colour = lines.LineColor();
    for (const LineEnd& end : {a, b}) {
      EXPECT_EQ(end.x, 0);
      EXPECT_EQ(end.y, 0);
      EXPECT_GE(end.dx, 1);
      EXPECT_LE(end.dx, 20);
      EXPECT_GE(end.dy, 1);
      EXPECT_LE(end.dy, 20);
    }
    for (int channel : {qRed(colour), qGreen(colour), qBlue(colour)}) {
      EXPECT_GE(channel, 1);
      EXPECT_LE(channel, 254);
    }
    steps.insert({a.dx, a.dy, b.dx, b.dy});

    clock.advance(1);  // Timer2: B moves
    EXPECT_EQ(lines.PointB().x, b.dx);
    EXPECT_EQ(lines.PointB().y, b.dy);
    EXPECT_EQ(lines.PointA().x, 0);
    clock.advance(1);  // Timer1: A moves; Timer3: the colour drifts by one
    EXPECT_EQ(lines.PointA().x, a.dx);
    EXPECT_EQ(lines.PointA().y, a.dy);
    const QRgb drifted = lines.LineColor();
    if (run == 0) {  // a new control counts every channel up first
      EXPECT_EQ(drifted, qRgb(qRed(colour) + 1, qGreen(colour) + 1, qBlue(colour) + 1));
    } else {  // directions are kept from the runs before
      EXPECT_EQ(std::abs(qRed(drifted) - qRed(colour)), 1);
      EXPECT_EQ(std::abs(qGreen(drifted) - qGreen(colour)), 1);
      EXPECT_EQ(std::abs(qBlue(drifted) - qBlue(colour)), 1);
    }
    // Stopping lets the next Iniciar start fresh, while the drift directions carry over into it.
    lines.Detener();
  }
  EXPECT_GT(steps.size(), 1u) << "every start drew the same steps";
}

TEST_F(RandomLinesTest, WipesAfterTheBounceThatTakesBAbove34AndDrawsOnInTheNewColour) {
  int putOnTop = 0;
  lines.SetPutOwnerOnTop([&] { ++putOnTop; });
  const QImage blank = BlankCanvas(lines.size());
  lines.Iniciar();

  int wipes = 0;
  for (int ms = 0; ms < 60000 && wipes < 2; ++ms) {
    // B turns on each axis where it stands at or past an edge.
    const LineEnd b = lines.PointB();
    // Predicts the counter after this tick: Bounce counts one turn per axis where B already stands
    // at or past ±1000, before it moves. At a corner both axes count, so 33 can jump to 35. That
    // is why the test checks for anything above 34 rather than exactly 35.
    const int counted = lines.BouncesB() + (std::abs(b.x) >= 1000) + (std::abs(b.y) >= 1000);
    const bool drawnBefore = lines.Canvas() != blank;
    clock.advance(1);
    if (counted <= 34) {
      ASSERT_EQ(lines.BouncesB(), counted);
      continue;
    }
    // This tick counted B's 35th bounce: wiped at once, counter back to 0.
    ++wipes;
    ASSERT_EQ(lines.BouncesB(), 0);
    EXPECT_TRUE(drawnBefore);
    EXPECT_TRUE(lines.Canvas() == blank);
    // The owner callback runs once per wipe, so after the second wipe it has run twice.
    EXPECT_EQ(putOnTop, wipes);

    // The next line is drawn on the wiped image in the new colour.
    const QRgb colour = lines.LineColor();
    clock.advance(1);
    const QImage& canvas = lines.Canvas();
    // Any pixel that changed must be the wiped pixel OR-ed with the new colour, so the line adds
    // bits and never overwrites what lies beneath.
    for (int y = 0; y < canvas.height(); ++y) {
      for (int x = 0; x < canvas.width(); ++x) {
        if (canvas.pixel(x, y) == blank.pixel(x, y)) continue;
        ASSERT_EQ(canvas.pixel(x, y), blank.pixel(x, y) | colour) << x << "," << y;
      }
    }
    // A's end of the new line is checked only when it maps inside the canvas; past an edge it has
    // no pixel.
    const QPoint a(Pixel(lines.PointA().x, canvas.width()), Pixel(lines.PointA().y, canvas.height()));
    if (canvas.rect().contains(a)) {
      EXPECT_EQ(canvas.pixel(a) & colour, colour);
    }
  }
  EXPECT_EQ(wipes, 2);
}

TEST_F(RandomLinesTest, ResizingKeepsTheCoordinatesFromEdgeToEdge) {
  for (const QSize size : {QSize(640, 120), QSize(90, 400)}) {
    lines.resize(size);
    ASSERT_EQ(lines.Canvas().size(), size);
    lines.Iniciar();
    bool reachedRight = false, reachedBottom = false;
    for (int ms = 0; ms < 3000; ++ms) {
      const QRgb colour = lines.LineColor();
      const qint16 bounces = lines.BouncesB();
      clock.advance(1);
      // A smaller counter than before the tick means this tick wiped the canvas, so there is no
      // fresh line end to check.
      if (lines.BouncesB() < bounces) continue;  // wiped
      const LineEnd b = lines.PointB();
      const QPoint at(Pixel(b.x, size.width()), Pixel(b.y, size.height()));
      if (!lines.Canvas().rect().contains(at)) continue;  // past an edge, about to turn
      // The end of the line just drawn carries every bit of its colour.
      ASSERT_EQ(lines.Canvas().pixel(at) & colour, colour) << b.x << "," << b.y;
      // Reaching within 3 pixels of the right and bottom edges shows the -1000..+1000 range spans
      // the whole new size. For example, x=999 on 640 pixels gives floor(1999·640/2000) = 639, the
      // last column.
      reachedRight |= at.x() >= size.width() - 3;
      reachedBottom |= at.y() >= size.height() - 3;
    }
    EXPECT_TRUE(reachedRight);
    EXPECT_TRUE(reachedBottom);
    lines.Detener();
  }
}

// The control is never shown; setGeometry alone must size the canvas by the first tick. After one
// ms only B has moved, so the line runs from B to A, which is still at 0,0. The centre maps to
// pixel 160,120, and the fresh canvas leaves both ends exactly in the line colour.
TEST(RandomLinesHiddenTest, AControlPlacedWhileHiddenDrawsAtItsNewSize) {
  clock::ManualClock clock;
  RandomLines lines{nullptr, clock};
  lines.setGeometry(0, 0, 320, 240);
  lines.Iniciar();
  clock.advance(1);
  EXPECT_EQ(lines.Canvas().size(), QSize(320, 240));
  const LineEnd b = lines.PointB();  // the line runs from B to the centre
  EXPECT_EQ(lines.Canvas().pixel(Pixel(b.x, 320), Pixel(b.y, 240)), lines.LineColor());
  EXPECT_EQ(lines.Canvas().pixel(160, 120), lines.LineColor());
}

// Detener freezes both the drawing and the ends. Iniciar puts the ends back at the centre but
// keeps the old drawing.
TEST_F(RandomLinesTest, DetenerKeepsTheDrawingAndIniciarRestartsFromTheCentre) {
  lines.Iniciar();
  clock.advance(40);
  lines.Detener();
  EXPECT_FALSE(lines.Running());
  const QImage drawing = lines.Canvas();
  const LineEnd b = lines.PointB();
  clock.advance(40);
  EXPECT_TRUE(lines.Canvas() == drawing);
  EXPECT_EQ(lines.PointB().x, b.x);

  lines.Iniciar();
  EXPECT_TRUE(lines.Running());
  EXPECT_EQ(lines.PointB().x, 0);
  EXPECT_EQ(lines.PointB().y, 0);
  EXPECT_TRUE(lines.Canvas() == drawing);
}

TEST(LinesCanvasTest, LinesAreOredIntoThePixelsBeneath) {
  LinesCanvas canvas;
  canvas.Resize({400, 300});
  const QImage blank = canvas.image();
  // A horizontal line through the picture and the black beside it...
  canvas.OrLine({-1000, -800}, {0, -800}, qRgb(0, 0, 0x80));
  // Pixel(-800, 300) = floor(200·300/2000) = 30. The line spans x from -1000 to 0, which is pixels
  // 0..200 on 400 columns, so pixel 201 stays blank.
  const int y = Pixel(-800, 300);
  for (int x = 0; x <= 200; ++x) EXPECT_EQ(canvas.image().pixel(x, y), blank.pixel(x, y) | qRgb(0, 0, 0x80)) << x;
  EXPECT_EQ(canvas.image().pixel(201, y), blank.pixel(201, y));
  // ...and a vertical one across it: the crossing holds both colours.
  const QRect changed = canvas.OrLine({-500, -1000}, {-500, 999}, qRgb(0x40, 0, 0));
  // OrLine returns the changed area. x=-500 maps to floor(500·400/2000) = 100, and y from -1000 to
  // 999 maps to rows 0..floor(1999·300/2000) = 299, so the area is one column of 300 rows.
  EXPECT_EQ(changed, QRect(100, 0, 1, 300));
  EXPECT_EQ(canvas.image().pixel(100, y), blank.pixel(100, y) | qRgb(0x40, 0, 0x80));
}

// A channel reaches 255 or 0 and only then turns. From 253 counting up it goes 254, 255, 254, 253;
// from 2 counting down it goes 1, 0, 1, 2.
TEST(DriftTest, ChannelsTurnAtTheEnds) {
  struct Case {
    quint8 start;
    bool countingDown;
    std::vector<int> next;
  };
  const Case cases[] = {
      {253, false, {254, 255, 254, 253}},
      {2, true, {1, 0, 1, 2}},
      {1, false, {2, 3}},
  };
  for (const Case& c : cases) {
    DriftingChannel channel{c.start, c.countingDown};
    for (int expected : c.next) {
      Drift(channel);
      EXPECT_EQ(channel.value, expected) << int(c.start);
    }
  }
}

TEST(BounceTest, AnEndTurnsAtOrPastAnEdgeAndCountsEachTurn) {
  struct Case {
    LineEnd end;
    LineEnd after;
    int bounces;
  };
  // On a turn the step becomes the random magnitude pointing back inside, and the end then moves
  // by it: x=1000 with dx=5 becomes dx=-7 and x=993. Each axis that turns adds one to the counter;
  // with no turn the end moves by its old step.
  const Case cases[] = {
      {{999, 0, 5, 5}, {1004, 5, 5, 5}, 0},          // not there yet
      {{1000, 0, 5, 5}, {993, 5, -7, 5}, 1},         // at the far edge
      {{1029, -1000, 1, -3}, {1022, -993, -7, 7}, 2},  // past one edge, at the other
      {{-1012, 1000, -1, 2}, {-1005, 993, 7, -7}, 2},
  };
  for (const Case& c : cases) {
    LineEnd end = c.end;
    qint16 bounces = 0;
    // The random source always returns 7, so every new step magnitude is known.
    Bounce(end, bounces, [] { return 7; });
    EXPECT_EQ(std::tie(end.x, end.y, end.dx, end.dy), std::tie(c.after.x, c.after.y, c.after.dx, c.after.dy))
        << c.end.x << "," << c.end.y;
    EXPECT_EQ(bounces, c.bounces);
  }
}

// Every signal the control raises is appended to log as text, so one string shows both the order
// of the signals and what they carried.
class RandomLinesEventsTest : public RandomLinesTest {
 protected:
  void SetUp() override {
    RandomLinesTest::SetUp();
    connect(&lines, &RandomLines::Click, [this] { log += "click "; });
    connect(&lines, &RandomLines::MouseMove, [this] { log += "move "; });
    connect(&lines, &RandomLines::KeyPress, [this](qint16& key) { log += "key" + std::to_string(key) + " "; });
    const auto button = [this](const char* name) {
      return [this, name](qint16 b, qint16 shift, float x, float y) {
        log += std::string(name) + std::to_string(b) + "/" + std::to_string(shift) + "@" +
               std::to_string(int(x)) + "," + std::to_string(int(y)) + " ";
      };
    };
    connect(&lines, &RandomLines::MouseDown, button("down"));
    connect(&lines, &RandomLines::MouseUp, button("up"));
  }

  void Mouse(QEvent::Type type, QPoint at, Qt::MouseButton b, Qt::KeyboardModifiers mods = Qt::NoModifier) {
    // Buttons are held only on a press; releases and moves carry no held buttons.
    const Qt::MouseButtons held = type == QEvent::MouseButtonPress ? Qt::MouseButtons(b) : Qt::NoButton;
    QMouseEvent e(type, at, lines.mapToGlobal(at), b, held, mods);
    QCoreApplication::sendEvent(&lines, &e);
  }

  template <class F>
  void connect(RandomLines* sender, F signal, auto slot) {
    QObject::connect(sender, signal, slot);
  }

  std::string log;
};

// On the 300×200 control, (150,100) maps to 0,0 and (0,0) to -1000,-1000. (75,150) maps to
// 75/300·2000-1000 = -500 and 150/200·2000-1000 = 500. Left is button 1, right is 2, Shift gives
// shift 1. Click follows each release, even one away from the press, and a move is reported
// without coordinates.
TEST_F(RandomLinesEventsTest, ClickReportsButtonsInTheControlsCoordinates) {
  Mouse(QEvent::MouseButtonPress, {150, 100}, Qt::LeftButton);
  Mouse(QEvent::MouseButtonRelease, {0, 0}, Qt::LeftButton);
  Mouse(QEvent::MouseButtonPress, {75, 150}, Qt::RightButton, Qt::ShiftModifier);
  Mouse(QEvent::MouseButtonRelease, {75, 150}, Qt::RightButton, Qt::ShiftModifier);
  Mouse(QEvent::MouseMove, {10, 10}, Qt::NoButton);
  EXPECT_EQ(log,
            "down1/0@0,0 up1/0@-1000,-1000 click "
            "down2/1@-500,500 up2/1@-500,500 click move ");
}

// Only key events that carry text raise KeyPress, and the key passed is the character's code: 'a'
// 97, return 13, escape 27, space 32. Arrows, F1 and Shift alone have no text and raise nothing.
TEST_F(RandomLinesEventsTest, OnlyCharacterKeysRaiseKeyPress) {
  const struct {
    Qt::Key key;
    const char* text;
    const char* expected;
  } cases[] = {
      {Qt::Key_A, "a", "key97 "},   {Qt::Key_Return, "\r", "key13 "}, {Qt::Key_Escape, "\x1b", "key27 "},
      {Qt::Key_Space, " ", "key32 "}, {Qt::Key_Left, "", ""},         {Qt::Key_F1, "", ""},
      {Qt::Key_Shift, "", ""},
  };
  for (const auto& c : cases) {
    log.clear();
    QKeyEvent e(QEvent::KeyPress, c.key, Qt::NoModifier, QString::fromLatin1(c.text));
    QCoreApplication::sendEvent(&lines, &e);
    EXPECT_EQ(log, c.expected) << c.key;
  }
}

}  // namespace
}  // namespace qv::saver
