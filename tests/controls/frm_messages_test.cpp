// The message window: its text from a template and replacement pairs, its
// caption, its place and size, and the keys and clicks that close it.
#include <gtest/gtest.h>

#include <QKeyEvent>
#include <QTextEdit>
#include <QTimer>

#include "controls/frm_messages.h"
#include "controls/qvbutton.h"
#include "tests/qt_application.h"
#include "tests/support/scripted_dialogs.h"

namespace qv::controls {
namespace {

TEST(MessageTextTest, TemplatesAndReplacements) {
  const struct {
    QString texto;
    Replacements pairs;
    QString shown;
  } cases[] = {
      {"[N1] of [N2]", {{"[N2]", "10"}, {"[N1]", "3"}}, "3 of 10"},
      {"Missing: [N]", {{"[N]", ""}}, "Missing: "},
      {"Missing: [N]", {}, "Missing: [N]"},
      {"one\\ntwo\\Nthree", {}, "one\ntwo\nthree"},
      {"no break", {}, "no break"},
      {"[N] and [N]", {{"[N]", "x"}}, "x and x"},
      // A value holding "\n" or another placeholder arrives as it is.
      {"File [N]\\nbye", {{"[N]", "C:\\new\\notes [N1].txt"}, {"[N1]", "2"}}, "File C:\\new\\notes [N1].txt\nbye"},
      {"[N1][N2]", {{"[N1]", "[N2]"}, {"[N2]", "b"}}, "[N2]b"},
      // A value that turns the writing direction is set apart (first strong
      // isolate ... pop isolate), also when it closes an isolate of its own.
      {"Delete [N]?", {{"[N]", QString::fromUtf8("\u202Eabc")}}, QString::fromUtf8("Delete \u2068\u202Eabc\u2069?")},
      {"Delete [N]?", {{"[N]", QString::fromUtf8("\u2069\u202Eabc")}},
       QString::fromUtf8("Delete \u2068\u2068\u2069\u202Eabc\u2069\u2069?")},
      {"Delete [N]?", {{"[N]", QString::fromUtf8("\u05D0\u05D1")}}, QString::fromUtf8("Delete \u05D0\u05D1?")},
  };
  for (const auto& c : cases) EXPECT_EQ(MessageText(c.texto, c.pairs), c.shown) << c.texto.toStdString();
}

TEST(MensajeTest, PassesTheFinishedTextAndTitleToTheDialogs) {
  test::ScriptedDialogs dialogs;
  Mensaje(dialogs, "[N1] files:\\n[N2]", "Quorvane Screen Saver 2.0", {{"[N2]", "a.jpg"}, {"[N1]", "1"}});
  ASSERT_EQ(dialogs.shown.size(), 1u);
  EXPECT_EQ(dialogs.shown[0].kind, "message");
  EXPECT_EQ(dialogs.shown[0].text, "1 files:\na.jpg");
  EXPECT_EQ(dialogs.shown[0].title, "Quorvane Screen Saver 2.0");
}

class FrmMessagesTest : public ::testing::Test {
 public:
  QVButton* ok() { return window.controls().get<QVButton>("Ok"); }
  QTextEdit* text() { return window.controls().get<QTextEdit>("txt_mensaje"); }
  void press(QWidget* target, int key, const QString& typed = {}) {
    QKeyEvent e(QEvent::KeyPress, key, Qt::NoModifier, typed);
    QCoreApplication::sendEvent(target, &e);
  }
  frmMessages window;
};

TEST_F(FrmMessagesTest, ShowsTheTextAndTheTitleOrTheDesignedCaption) {
  window.SetMessage("first\nsecond", "");
  EXPECT_EQ(window.controls().get<QVButton>("Forma")->Caption(), "Quorvane Screen Saver");
  EXPECT_EQ(window.windowTitle(), "Quorvane Screen Saver");
  EXPECT_EQ(text()->toPlainText(), "first\nsecond");
  EXPECT_EQ(text()->document()->blockCount(), 2);
  window.SetMessage("x", "My title");
  EXPECT_EQ(window.windowTitle(), "My title");
  EXPECT_EQ(window.size(), QSize(441, 252)) << "as wide as its panel";
  EXPECT_TRUE(text()->isReadOnly());
}

TEST_F(FrmMessagesTest, ClosingKeysAndTheOkButton) {
  const struct {
    const char* what;
    std::function<void(FrmMessagesTest&)> act;
    bool closes;
  } cases[] = {
      {"Ok clicked", [](FrmMessagesTest& t) { emit t.ok()->Click(); }, true},
      {"Enter on Ok", [](FrmMessagesTest& t) { t.press(t.ok(), Qt::Key_Return, "\r"); }, true},
      {"Escape on Ok", [](FrmMessagesTest& t) { t.press(t.ok(), Qt::Key_Escape, "\x1b"); }, true},
      {"a letter on Ok", [](FrmMessagesTest& t) { t.press(t.ok(), Qt::Key_A, "a"); }, false},
      {"Escape on the text", [](FrmMessagesTest& t) { t.press(t.text(), Qt::Key_Escape); }, true},
      {"Enter on the text", [](FrmMessagesTest& t) { t.press(t.text(), Qt::Key_Enter); }, true},
      {"a letter on the window", [](FrmMessagesTest& t) { t.press(&t.window, Qt::Key_A, "a"); }, true},
  };
  for (const auto& c : cases) {
    // The window runs modally: each case acts once it is up; a case that
    // leaves it open ends it afterwards.
    bool closedByCase = false;
    QTimer::singleShot(0, &window, [&] {
      c.act(*this);
      closedByCase = !window.isVisible();
      if (!closedByCase) window.done(0);
    });
    window.ShowModal("message", "");
    EXPECT_EQ(closedByCase, c.closes) << c.what;
  }
}

}  // namespace
}  // namespace qv::controls
