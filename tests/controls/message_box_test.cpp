// The message box and the dialog service's questions: the text as typed,
// Enter giving the safe answer to a question that deletes or discards, and
// a box that keeps its buttons on the screen however long its text; the
// input box's prompt as typed.
#include "controls/message_box.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QGuiApplication>
#include <QInputDialog>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QTextEdit>
#include <QTimer>

#include "tests/qt_application.h"
#include "tests/support/hostile_texts.h"

namespace qv::controls {
namespace {

using Button = QDialogButtonBox::StandardButton;

// Only a KeyPress is sent, with no release.
void press(QWidget* target, int key) {
  QKeyEvent down(QEvent::KeyPress, key, Qt::NoModifier);
  QApplication::sendEvent(target, &down);
}

// Presses `key` on the message box once it is shown modally.
void pressOnTheBox(int key) {
  // A zero-delay timer runs once the modal loop is running. It finds the visible MessageBox and
  // presses the key on its focus widget, which is the default button.
  QTimer::singleShot(0, [key] {
    for (QWidget* w : QApplication::topLevelWidgets())
      if (auto* box = qobject_cast<MessageBox*>(w); box && box->isVisible()) press(box->focusWidget(), key);
  });
}

TEST(MessageBoxTest, TheTextReadsAsTyped) {
  for (const QString& name : test::HostileTexts()) {
    SCOPED_TRACE(name.toStdString());
    const QString text = "Delete the theme " + name + "?\nIts pictures stay on the disk.";
    MessageBox box(MessageIcon::Question, text, name, QDialogButtonBox::Yes | QDialogButtonBox::No, Button::No);
    // For each hostile name, the body text and the title come back unchanged.
    EXPECT_EQ(box.TextView()->toPlainText(), text);
    EXPECT_EQ(box.windowTitle(), name);
  }
}

// Enter presses the default button, which holds the focus; Escape answers
// nothing, which the service reads as No.
TEST(MessageBoxTest, EnterPressesTheDefaultAndEscapeNone) {
  for (const Button byDefault : {Button::No, Button::Yes}) {
    for (const int key : {int(Qt::Key_Return), int(Qt::Key_Escape)}) {
      MessageBox box(MessageIcon::Question, "Go on?", "T", QDialogButtonBox::Yes | QDialogButtonBox::No, byDefault);
      box.show();
      // After show, the focus is on the default button, which is why Enter on the focus widget
      // presses that button.
      ASSERT_EQ(box.focusWidget(), box.Button(byDefault));
      EXPECT_TRUE(box.Button(byDefault)->isDefault());
      press(box.focusWidget(), key);
      // Escape leaves Pressed at NoButton, whichever button is the default.
      EXPECT_EQ(box.Pressed(), key == Qt::Key_Return ? byDefault : Button::NoButton);
    }
  }
}

TEST(MessageBoxTest, EnterAnswersNoToADestructiveQuestionOnly) {
  const struct {
    QuestionLook look;
    bool yes;
  } cases[] = {
      {{.destructive = true}, false},
      {kAskBeforeEmptying, false},
      {{}, true},
  };
  WindowDialogs dialogs;
  for (const auto& c : cases) {
    pressOnTheBox(Qt::Key_Return);
    EXPECT_EQ(dialogs.Question("Delete it?", "T", c.look), c.yes) << c.look.destructive;
  }
}

TEST(MessageBoxTest, AHugeTextKeepsTheBoxAndItsButtonsOnTheScreen) {
  // The box's whole geometry must fit in the screen's available area, and each button must lie
  // entirely inside the box, for every kind of huge text.
  const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
  const struct {
    const char* what;
    QString text;
  } cases[] = {
      {"one long word", QString(20000, QLatin1Char('W'))},
      {"many words", QStringLiteral("word ").repeated(20000)},
      {"many lines", QStringLiteral("line\n").repeated(500)},
      {"markup", QStringLiteral("<h1>BIG</h1><img src=some.png>").repeated(50)},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    MessageBox box(MessageIcon::Question, c.text, "T", QDialogButtonBox::Yes | QDialogButtonBox::No, Button::No);
    box.show();
    EXPECT_TRUE(screen.contains(box.geometry())) << box.width() << "x" << box.height();
    for (const Button b : {Button::Yes, Button::No}) {
      const QPushButton* button = box.Button(b);
      ASSERT_TRUE(button->isVisible());
      EXPECT_TRUE(box.rect().contains(QRect(button->mapTo(&box, QPoint(0, 0)), button->size())));
    }
    // The text view still holds the whole text, so nothing is cut to make it fit.
    EXPECT_EQ(box.TextView()->toPlainText(), c.text) << "the whole text is there to scroll to";
  }
}

TEST(MessageBoxTest, TheInputBoxPromptReadsAsTyped) {
  for (const QString& prompt : test::HostileTexts()) {
    SCOPED_TRACE(prompt.toStdString());
    QInputDialog box;
    // Every label of the input box must be plain text equal to the prompt. The initial value must
    // also be set.
    SetUpInputBox(box, prompt, "T", "initial");
    const QList<QLabel*> labels = box.findChildren<QLabel*>();
    ASSERT_FALSE(labels.isEmpty());
    for (const QLabel* label : labels) {
      EXPECT_EQ(label->textFormat(), Qt::PlainText);
      EXPECT_EQ(label->text(), prompt);
    }
    EXPECT_EQ(box.textValue(), "initial");
  }
}

}  // namespace
}  // namespace qv::controls
