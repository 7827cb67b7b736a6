// QVButton: definitions, hover, press and toggle, edges, size, layout and the
// balloon tooltip, driven with sent events and a manual clock.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCursor>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QTemporaryDir>

#include "controls/qvbutton.h"
#include "controls/qvbutton_edges.h"
#include "platform/clock/manual_clock.h"
#include "tests/qt_application.h"

namespace qv::controls {
namespace {

// These are packed colours. rgb() turns them into QColor for comparing with pixels.
const Color kWhite = packRgb(255, 255, 255), kGrey = packRgb(128, 128, 128);

QColor rgb(Color c) { return toQColor(c); }

class QVButtonTest : public ::testing::Test {
 protected:
  // The host is shown at a fixed place and the button sits inside it. Each button signal appends a
  // word to log, so tests compare the order of events as one string.
  void SetUp() override {
    host.setGeometry(100, 100, 400, 300);
    host.show();
    button.setGeometry(20, 20, 120, 40);
    QObject::connect(&button, &QVButton::MouseEnter, [this] { log += "enter "; });
    QObject::connect(&button, &QVButton::MouseExit, [this] { log += "exit "; });
    QObject::connect(&button, &QVButton::MouseMove, [this] { log += "move "; });
    QObject::connect(&button, &QVButton::MouseDown, [this] { log += "down "; });
    QObject::connect(&button, &QVButton::MouseUp, [this] { log += "up "; });
    QObject::connect(&button, &QVButton::Click, [this] { log += "click "; });
    // The cursor is parked away from the host so that no hover starts before a test moves it in.
    QCursor::setPos(0, 0);
  }

  void mouse(QWidget& w, QEvent::Type type, QPoint at, Qt::MouseButton b = Qt::NoButton) {
    // A release reports no held buttons, as a real release does.
    const Qt::MouseButtons held = type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::MouseButtons(b);
    QMouseEvent e(type, at, w.mapToGlobal(at), b, held, Qt::NoModifier);
    QCoreApplication::sendEvent(&w, &e);
  }
  // The cursor rests at `at` of `w` and the control sees the moves.
  void hover(QWidget& w, QPoint at = {10, 10}) {
    // Hover ends are found by polling the cursor on the clock, so the cursor is placed as well as
    // sending moves.
    QCursor::setPos(w.mapToGlobal(at));
    for (int i = 0; i < 3; ++i) mouse(w, QEvent::MouseMove, at + QPoint(i, 0));
  }
  void leave() {
    QCursor::setPos(0, 0);
    // One poll period lets the next poll see that the cursor has gone.
    clock.advance(QVButton::kHoverPollMs);
  }
  void click(QWidget& w) {
    mouse(w, QEvent::MouseButtonPress, {10, 10}, Qt::LeftButton);
    mouse(w, QEvent::MouseButtonRelease, {10, 10}, Qt::LeftButton);
  }
  // Colours are read from the button's painted surface, not from a grab of the screen.
  QColor at(int x, int y) { return button.surfaceImage().pixelColor(x, y); }

  clock::ManualClock clock;
  QWidget host;
  QVButton button{&host, clock};
  std::string log;
};

TEST_F(QVButtonTest, AbsentPropertiesTakeTheirDefinitionValues) {
  EXPECT_EQ(button.GradDirection(), direction::kVertical);  // a fresh control
  // Keys are given in mixed case ("CAPTION", "text_color") and are still applied. Properties left
  // out take the definition's values, which differ from a fresh control's vertical direction.
  button.applyDefinition({{"CAPTION", "OK"}, {"text_color", 0x80000012u}});
  EXPECT_FALSE(button.isCreating());
  EXPECT_EQ(button.GradDirection(), direction::kHorizontal);
  EXPECT_EQ(button.Tipo(), tipo::kPushButton);
  EXPECT_EQ(button.CtrlEffect(), edge::kNone);
  EXPECT_EQ(button.BeginColor(), 0x688DA2);
  EXPECT_EQ(button.Caption(), "OK");
  EXPECT_EQ(button.Text_Color(), systemColor(sys::kButtonText));
  EXPECT_EQ(button.FontName(), "Arial");
  // Horizontal, no edge: the left column is the begin colour from top to bottom.
  EXPECT_EQ(at(0, 0), rgb(0x688DA2));
  EXPECT_EQ(at(0, 39), rgb(0x688DA2));
  EXPECT_NE(at(119, 0), rgb(0x688DA2));
}

TEST_F(QVButtonTest, OneEnterAndOneExitPerHover) {
  button.applyDefinition({{"CtrlEffect", 6}, {"CtrlEffectHover", 1}});
  hover(button);
  hover(button, {30, 20});
  // Two hovers with six moves log one enter and one move.
  EXPECT_EQ(log, "enter move ");
  EXPECT_EQ(button.CtrlEffect(), edge::kFlat);
  EXPECT_EQ(button.captionColor(), button.Text_ColorHover());
  EXPECT_EQ(at(0, 0), QColor(Qt::white));
  // While the cursor stays over the control, polling reports no exit.
  clock.advance(10 * QVButton::kHoverPollMs);  // still over the control
  EXPECT_EQ(log, "enter move ");
  leave();
  clock.advance(10 * QVButton::kHoverPollMs);
  EXPECT_EQ(log, "enter move exit ");
  // After the exit, the edge and caption colour return to the defined ones.
  EXPECT_EQ(button.CtrlEffect(), edge::kDouble);
  EXPECT_EQ(button.captionColor(), button.Text_Color());
  hover(button);
  EXPECT_EQ(log, "enter move exit enter move ");
}

TEST_F(QVButtonTest, ChildLyingOnAPanelEndsItsHover) {
  button.applyDefinition({{"Tipo", tipo::kPanel}});
  QVButton child(&button, clock);
  child.setGeometry(60, 5, 40, 30);
  child.show();
  hover(button);
  // A cursor over the child counts as leaving the panel.
  QCursor::setPos(child.mapToGlobal(QPoint(5, 5)));
  clock.advance(QVButton::kHoverPollMs);
  EXPECT_EQ(log, "enter move exit ");
}

TEST_F(QVButtonTest, PressedButtonShowsItsColoursSwapped) {
  button.applyDefinition({{"BeginColor", kWhite}, {"EndColor", kGrey}});
  mouse(button, QEvent::MouseButtonPress, {10, 10}, Qt::LeftButton);
  // While the button is held, the colours are swapped and BeginColor reports the swapped value.
  // Release swaps them back.
  EXPECT_EQ(at(0, 5), rgb(kGrey));
  EXPECT_EQ(button.BeginColor(), kGrey);
  mouse(button, QEvent::MouseButtonRelease, {10, 10}, Qt::LeftButton);
  EXPECT_EQ(at(0, 5), rgb(kWhite));
  EXPECT_EQ(button.BeginColor(), kWhite);
  EXPECT_EQ(log, "down up click ");
}

TEST_F(QVButtonTest, AlikeColoursFlipTheLightenedEnd) {
  button.applyDefinition({{"BeginColor", kGrey}, {"EndColor", kGrey}, {"ColorPrimerLinea", 1}});
  EXPECT_EQ(at(0, 5), QColor(204, 204, 204));  // lightened begin
  mouse(button, QEvent::MouseButtonPress, {10, 10}, Qt::LeftButton);
  // Pressing flips ColorPrimerLinea to 2, so the lightened shade moves to the right end and the
  // left column shows plain grey.
  EXPECT_EQ(button.ColorPrimerLinea(), 2);
  EXPECT_EQ(button.BeginColor(), kGrey);
  EXPECT_EQ(at(0, 5), rgb(kGrey));
  EXPECT_GT(at(119, 5).red(), 128);
  mouse(button, QEvent::MouseButtonRelease, {10, 10}, Qt::LeftButton);
  EXPECT_EQ(button.ColorPrimerLinea(), 1);
}

TEST_F(QVButtonTest, ToggleButtonShowsItsValueAfterTheHover) {
  button.applyDefinition({{"Tipo", tipo::kToggleButton}, {"CtrlEffect", 6}});
  hover(button);
  click(button);
  EXPECT_TRUE(button.Value());
  // The toggled value is shown only after the mouse leaves; until then the hover edge stays.
  EXPECT_EQ(button.CtrlEffect(), edge::kFlat);  // the hover edge until the mouse leaves
  leave();
  EXPECT_EQ(button.CtrlEffect(), edge::kEtched);
  // The etched edge has the shadow at the corner and the highlight one pixel in.
  EXPECT_EQ(at(0, 0), rgb(resolveColor(systemColor(sys::kButtonShadow))));
  EXPECT_EQ(at(1, 1), rgb(resolveColor(systemColor(sys::kButtonHighlight))));
}

TEST_F(QVButtonTest, NewEdgeIsDrawnOverTheOldUnlessForced) {
  // Sunken leaves its inner ring under the flat edge; a forced redraw does not.
  const QColor innerSunken = rgb(resolveColor(systemColor(sys::kDarkShadow)));
  for (bool force : {false, true}) {
    button.applyDefinition({{"BeginColor", kWhite}, {"EndColor", kWhite}, {"ForceRedraw", force}});
    // Without ForceRedraw, the flat edge is painted over the sunken one and the sunken inner ring
    // at (1, 1) survives. With it, the whole surface is repainted. An unknown value such as 42
    // leaves the edge as it was.
    button.setCtrlEffect(edge::kSunken);
    button.setCtrlEffect(edge::kFlat);
    button.setCtrlEffect(42);  // ignored
    EXPECT_EQ(button.CtrlEffect(), edge::kFlat);
    EXPECT_EQ(at(1, 1) == innerSunken, !force) << force;
  }
}

TEST_F(QVButtonTest, NeverSmallerThanEightPixels) {
  button.resize(4, 4);
  // The control and its surface both clamp at 8x8.
  EXPECT_EQ(button.size(), QSize(8, 8));
  EXPECT_EQ(button.surfaceImage().size(), QSize(8, 8));
}

TEST_F(QVButtonTest, PictureAboveCentreCaptionOnePixelBelow) {
  QPixmap picture(20, 10);
  picture.fill(Qt::red);
  button.setGeometry(20, 20, 100, 60);
  button.applyDefinition({{"Picture", picture}, {"caption", "Texto"}});
  const QRect pic = button.pictureRect(), cap = button.captionRect();
  ASSERT_TRUE(button.pictureVisible());
  // In 100x60 the 20x10 picture sits at x 40 and y 25 minus half the caption height. The caption
  // starts one pixel below the picture.
  EXPECT_EQ(pic, QRect((100 - 20) / 2, (60 - 10) / 2 - cap.height() / 2, 20, 10));
  EXPECT_EQ(cap.top(), pic.top() + pic.height() + 1);
  EXPECT_EQ(cap.left(), (100 - cap.width()) / 2);

  // An empty caption leaves the label where and as it was.
  button.setCaption("");
  button.setTipo(tipo::kWindowPanel);
  EXPECT_EQ(button.captionRect(), cap);
  EXPECT_EQ(button.captionColor(), button.Text_Color());
  EXPECT_EQ(button.pictureRect(), QRect(5, 5, 16, 16));
}

TEST_F(QVButtonTest, BalloonWithTwoLinesThreeSecondsAfterCreation) {
  // The text holds a literal backslash and n, which the balloon splits into two lines.
  button.setToolTipText("first\\nsecond");
  clock.advance(QVButton::kTooltipDelayMs - 1);
  EXPECT_EQ(button.balloon().window(), nullptr);
  // The balloon appears at exactly kTooltipDelayMs, not one millisecond before.
  clock.advance(1);
  ASSERT_NE(button.balloon().window(), nullptr);
  EXPECT_EQ(button.balloon().window()->lines(), (QStringList{"first", "second"}));
  // Setting new text updates the balloon that is already open.
  button.setToolTipText("later");
  EXPECT_EQ(button.balloon().window()->lines(), QStringList{"later"});
}

TEST_F(QVButtonTest, HiddenPanelSavesItsGradientAtItsNewSize) {
  // The panel has no parent and is never shown. It is resized before the gradient is drawn, so the
  // saved bitmap is 300x23. Column 150 is 65280 * 150 / 300 >> 8 = 127.
  QVButton panel(nullptr, clock);
  panel.applyDefinition({{"Tipo", tipo::kPanel}, {"ColorPrimerLinea", 1}});
  panel.resize(300, 23);
  panel.DegradarRGB(packRgb(0, 0, 0), packRgb(255, 255, 255), direction::kHorizontal);
  QTemporaryDir dir;
  ASSERT_TRUE(panel.SaveGradient(dir.filePath("gradient0.bmp")));
  const QImage saved(dir.filePath("gradient0.bmp"));
  EXPECT_EQ(saved.size(), QSize(300, 23));
  EXPECT_EQ(saved.pixelColor(0, 0), QColor(0, 0, 0));
  EXPECT_EQ(saved.pixelColor(150, 22), QColor(127, 127, 127));
}

TEST_F(QVButtonTest, KeyPressReportsTheCharacter) {
  qint16 seen = 0;
  // The handler receives the key by reference, so it can change it; a later test relies on this.
  QObject::connect(&button, &QVButton::KeyPress, [&](qint16& key) { seen = key; });
  QKeyEvent key(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier, "a");
  QCoreApplication::sendEvent(&button, &key);
  EXPECT_EQ(seen, 'a');
}

}  // namespace
}  // namespace qv::controls

namespace qv::controls {
namespace {

TEST_F(QVButtonTest, ButtonsTakeTheFocusPanelsNever) {
  for (int kind : {0, tipo::kPushButton, tipo::kToggleButton, tipo::kPanel, tipo::kFlatPanel, tipo::kWindowPanel}) {
    button.setTipo(kind);
    // Kinds up to the toggle button, including 0, take StrongFocus; panel kinds take NoFocus.
    EXPECT_EQ(button.focusPolicy(), kind <= tipo::kToggleButton ? Qt::StrongFocus : Qt::NoFocus) << kind;
  }
}

TEST_F(QVButtonTest, TheFocusedButtonShowsADottedMarkInsideItsEdge) {
  button.setCaption("OK");
  // The host must be the active window for setFocus to give the button the focus.
  QApplication::setActiveWindow(&host);
  button.clearFocus();
  const QImage plain = button.grab().toImage();
  button.setFocus();
  ASSERT_TRUE(button.hasFocus());
  const QImage focused = button.grab().toImage();
  int marked = 0;
  // Changed pixels along the row at kFocusInset are counted. More than a quarter of the width
  // shows a mark; fewer than the whole span shows it is dotted.
  for (int x = QVButton::kFocusInset; x < button.width() - QVButton::kFocusInset; ++x)
    marked += focused.pixel(x, QVButton::kFocusInset) != plain.pixel(x, QVButton::kFocusInset);
  EXPECT_GT(marked, button.width() / 4) << "dots along the top of the mark";
  EXPECT_LT(marked, button.width() - 2 * QVButton::kFocusInset) << "dotted, not solid";
  EXPECT_EQ(focused.pixel(0, 0), plain.pixel(0, 0)) << "the edge stays as it was";
  button.clearFocus();
  EXPECT_EQ(button.grab().toImage(), plain) << "the mark goes with the focus";
}

TEST_F(QVButtonTest, SpaceAndEnterPressTheButtonEscapeGoesOnToTheWindow) {
  struct Case {
    int key;
    const char* text;
    bool clicks;
    bool used;  // not passed on to the window
  };
  // The same button serves every case, and log is cleared before each. Escape stays unaccepted so
  // that it reaches the window. A letter is accepted but does not click.
  for (const Case& c : {Case{Qt::Key_Space, " ", true, true}, Case{Qt::Key_Return, "\r", true, true},
                        Case{Qt::Key_Enter, "\r", true, true}, Case{Qt::Key_Escape, "\x1b", false, false},
                        Case{Qt::Key_A, "a", false, true}}) {
    SCOPED_TRACE(c.key);
    log.clear();
    QKeyEvent key(QEvent::KeyPress, c.key, Qt::NoModifier, QString::fromLatin1(c.text));
    QCoreApplication::sendEvent(&button, &key);
    EXPECT_EQ(log, c.clicks ? "click " : "");
    EXPECT_EQ(key.isAccepted(), c.used);
  }
  // This connection stays for the rest of the test and zeroes every key, so Space no longer
  // clicks.
  QObject::connect(&button, &QVButton::KeyPress, [](qint16& key) { key = 0; });
  log.clear();
  QKeyEvent space(QEvent::KeyPress, Qt::Key_Space, Qt::NoModifier, " ");
  QCoreApplication::sendEvent(&button, &space);
  EXPECT_EQ(log, "") << "a KeyPress handler that zeroes the key has used it";
}

TEST_F(QVButtonTest, AToggleButtonPressedByTheKeyboardFlipsItsValue) {
  button.setTipo(tipo::kToggleButton);
  QKeyEvent space(QEvent::KeyPress, Qt::Key_Space, Qt::NoModifier, " ");
  QCoreApplication::sendEvent(&button, &space);
  EXPECT_TRUE(button.Value());
}

// A press that is released where it went down, or moves less than the drag
// distance, moves nothing: a click on a panel never starts a move.
TEST_F(QVButtonTest, TheWindowMovesOnlyOnceTheMouseHasTravelledTheDragDistance) {
  const QPoint start = host.pos();
  // Half the drag distance is less than the threshold, so the window must not move.
  const int near = QApplication::startDragDistance() / 2;
  QCursor::setPos(button.mapToGlobal(QPoint(10, 10)));
  mouse(button, QEvent::MouseButtonPress, {10, 10}, Qt::LeftButton);
  ASSERT_TRUE(button.MoverForma(&host));
  mouse(button, QEvent::MouseMove, {10 + near, 10}, Qt::LeftButton);
  EXPECT_EQ(host.pos(), start) << "a jitter of the hand is no drag";
  mouse(button, QEvent::MouseButtonRelease, {10 + near, 10}, Qt::LeftButton);
  // MoverForma covers only the press in progress; a new press without it moves nothing.
  mouse(button, QEvent::MouseButtonPress, {60, 30}, Qt::LeftButton);
  mouse(button, QEvent::MouseMove, {90, 30}, Qt::LeftButton);
  EXPECT_EQ(host.pos(), start) << "the next press, without MoverForma, moves nothing";
}

// Without a window manager to move it (as here), the window follows the
// mouse from the press until the button is released.
TEST_F(QVButtonTest, WithoutAWindowManagerTheWindowFollowsTheMouseUntilRelease) {
  const QPoint start = host.pos();
  QCursor::setPos(button.mapToGlobal(QPoint(10, 10)));
  mouse(button, QEvent::MouseButtonPress, {10, 10}, Qt::LeftButton);
  ASSERT_TRUE(button.MoverForma(&host));
  mouse(button, QEvent::MouseMove, {40, 30}, Qt::LeftButton);
  // The window moves by the mouse's travel from the press point: (40, 30) - (10, 10) = (30, 20).
  EXPECT_EQ(host.pos(), start + QPoint(30, 20));
  mouse(button, QEvent::MouseButtonRelease, {40, 30}, Qt::LeftButton);
  // After the release, further moves leave the window where it is.
  mouse(button, QEvent::MouseMove, {90, 90}, Qt::LeftButton);
  EXPECT_EQ(host.pos(), start + QPoint(30, 20)) << "released: the window stays";
}

}  // namespace
}  // namespace qv::controls
