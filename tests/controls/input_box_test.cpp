// The windows' input box on the offscreen platform, typed into while it is
// open: its field takes no more characters than the caller stores.
#include <gtest/gtest.h>

#include <QApplication>
#include <QInputDialog>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTimer>

#include "controls/dialogs.h"
#include "tests/qt_application.h"

namespace qv::controls {
namespace {

// Types `typed` into the box open at the time, then presses OK.
void typeIntoTheOpenBox(const QString& typed) {
  QTimer::singleShot(0, [typed] {
    auto* box = qobject_cast<QInputDialog*>(QApplication::activeModalWidget());
    ASSERT_NE(box, nullptr);
    auto* field = box->findChild<QLineEdit*>();
    ASSERT_NE(field, nullptr);
    for (const QChar c : typed) {
      QKeyEvent key(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(c));
      QApplication::sendEvent(field, &key);
    }
    box->accept();
  });
}

TEST(InputBoxTest, TheFieldTakesAtMostTheLengthAsked) {
  WindowDialogs dialogs;
  const QString forty(40, QLatin1Char('n'));
  struct Case {
    int maxLength;
    qsizetype kept;
  };
  for (const Case& c : {Case{25, 25}, Case{0, 40}}) {
    SCOPED_TRACE(c.maxLength);
    typeIntoTheOpenBox(forty);
    EXPECT_EQ(dialogs.InputBox("Name?", "Title", QString(), c.maxLength), forty.left(c.kept));
  }
}

}  // namespace
}  // namespace qv::controls
