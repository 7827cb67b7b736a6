// The language selector: which file it changes, the languages it lists,
// Ok writing the choice (and confirming only a write that worked), Close
// writing nothing.
#include "language-selector/frm_language.h"

#include <QApplication>
#include <QKeyEvent>
#include <QListWidget>
#include <QPointer>
#include <gtest/gtest.h>

#include <fstream>

#include "controls/qvbutton.h"
#include "controls/registro.h"
#include "tests/platform/system/temp_home.h"
#include "tests/qt_application.h"
#include "tests/support/hostile_texts.h"
#include "tests/support/scripted_dialogs.h"

namespace qv::language {
namespace {

// Exercises the language selector window with a temporary home holding a profile file that lists
// English and Spanish and defaults to English. Its ScriptedDialogs record each message the window
// would show. The tests read the written default back through ReadINI, inspect the list through
// List(), and drive Ok, Close and key presses directly. Windows made with new are watched through
// QPointer, so their deletion after closing can be observed once deferred deletions are flushed.
class FrmLanguageTest : public ::testing::Test {
 protected:
  void SetUp() override {
    hint = QString::fromStdString(home.makeFile("Program Files/Quorvane/qvini.ini",
                                                "[LANGUAGES]\ndefault=English\navailable=English|Spanish\n")
                                      .string());
  }
  // Reads the default back with an empty fallback, so a missing file or key compares as empty
  // text.
  QString defaultOf(const QString& file) { return ReadINI(file, "LANGUAGES", "Default", ""); }
  QStringList listed(FrmLanguage& w) {
    QStringList names;
    for (int i = 0; i < w.List()->count(); ++i) names << w.List()->item(i)->text();
    return names;
  }

  test::TempHome home;
  QString hint;
  test::ScriptedDialogs dialogs;
};

TEST_F(FrmLanguageTest, TheTargetIsTheCommandLineAsItStandsOrTheInstalledLanguagesFile) {
  // A non-empty argument comes back untouched, quotes included; only an empty one falls back to
  // the Path value from the registry with languages.ini appended.
  EXPECT_EQ(TargetFile("/some where/qvini.ini"), "/some where/qvini.ini");
  EXPECT_EQ(TargetFile("\"/x/qvini.ini\""), "\"/x/qvini.ini\"");
  EXPECT_EQ(TargetFile(""), "") << "no install folder in the registry: no target";
  SetRegValue(reg::Root::LocalMachine, "Software\\Quorvane\\Quorvane Screen Saver", "Path", reg::Kind::String,
              "/opt/quorvane/");
  EXPECT_EQ(TargetFile(""), "/opt/quorvane/languages.ini");
}

TEST_F(FrmLanguageTest, OkWritesTheChosenLanguageThenConfirmsAndCloses) {
  QPointer<FrmLanguage> window = new FrmLanguage(hint, dialogs);
  window->show();
  EXPECT_EQ(listed(*window), (QStringList{"English", "Spanish"}));
  EXPECT_EQ(window->List()->currentRow(), 0);
  EXPECT_TRUE(window->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
  window->List()->setCurrentRow(1);
  window->Ok();
  EXPECT_EQ(defaultOf(hint), "Spanish");
  ASSERT_EQ(dialogs.shown.size(), 1u);
  EXPECT_EQ(dialogs.shown[0].text, "Selection Done!!!");
  EXPECT_EQ(dialogs.shown[0].title, "Quorvane Language selector");
  // Closing is completed by a deferred deletion, so those events are flushed before the QPointer
  // is checked.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_FALSE(window) << "the window closed";
}

// Language names come from a profile file: listed and written as typed.
TEST_F(FrmLanguageTest, LanguageNamesAreListedAndChosenAsTyped) {
  // Each name is chosen in turn with a fresh window, so every entry must be listed and written
  // back exactly as the profile holds it.
  const QStringList names = test::HostileTexts();
  ASSERT_TRUE(WriteINI(hint, "LANGUAGES", "available", names.join('|')));
  for (int row = 0; row < names.size(); ++row) {
    FrmLanguage window(hint, dialogs);
    ASSERT_EQ(listed(window), names);
    window.List()->setCurrentRow(row);
    window.Ok();
    EXPECT_EQ(defaultOf(hint), names[row]);
  }
}

TEST_F(FrmLanguageTest, NothingIsConfirmedWithoutAWriteThatWorked) {
  FrmLanguage quoted("\"" + hint + "\"", dialogs);  // the quotes stay: no such file
  EXPECT_TRUE(listed(quoted).isEmpty());
  quoted.Ok();
  ASSERT_EQ(dialogs.shown.size(), 1u);
  EXPECT_NE(dialogs.shown[0].text, "Selection Done!!!");

  // The folder named missing does not exist, so this write cannot succeed; the item is added by
  // hand so that Ok has a choice to try writing.
  FrmLanguage unwritable(QString::fromStdString((home.path() / "missing/qvini.ini").string()), dialogs);
  unwritable.List()->addItem("Spanish");
  unwritable.List()->setCurrentRow(0);
  unwritable.Ok();
  ASSERT_EQ(dialogs.shown.size(), 2u);
  EXPECT_NE(dialogs.shown[1].text, "Selection Done!!!");

  FrmLanguage none(hint, dialogs);
  // With no row selected, Ok shows no dialog at all, so the count stays at the two from above.
  none.List()->setCurrentRow(-1);
  none.Ok();
  EXPECT_EQ(dialogs.shown.size(), 2u) << "Ok with nothing chosen does nothing";
}

// Enter is Ok and Escape is Close, wherever the focus is in the window.
TEST_F(FrmLanguageTest, EnterChoosesAndEscapeClosesWithoutWriting) {
  const struct {
    int key;
    const char* text;
    const char* written;
    bool confirmed;
  } cases[] = {{Qt::Key_Return, "\r", "Spanish", true}, {Qt::Key_Escape, "\x1b", "English", false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    ASSERT_TRUE(WriteINI(hint, "LANGUAGES", "default", "English"));
    dialogs.shown.clear();
    QPointer<FrmLanguage> window = new FrmLanguage(hint, dialogs);
    window->show();
    window->List()->setCurrentRow(1);
    QKeyEvent press(QEvent::KeyPress, c.key, Qt::NoModifier, QString::fromLatin1(c.text));
    // The key goes to the list widget rather than the window, so Enter and Escape are shown to
    // work with the list focused.
    QApplication::sendEvent(window->List(), &press);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(defaultOf(hint), c.written);
    EXPECT_EQ(!dialogs.shown.empty(), c.confirmed);
    EXPECT_FALSE(window) << "the window closed";
    // Deleting a null QPointer does nothing, so this only cleans up a window that failed to close.
    delete window;
  }
}

TEST_F(FrmLanguageTest, CloseWritesNothing) {
  auto* window = new FrmLanguage(hint, dialogs);
  window->show();
  window->List()->setCurrentRow(1);
  // Emitting Click directly runs the button's handler without a real mouse press.
  emit window->controls().get<controls::QVButton>("Btn_close")->Click();
  EXPECT_EQ(defaultOf(hint), "English") << "as the file had it";
  EXPECT_TRUE(dialogs.shown.empty());
}

}  // namespace
}  // namespace qv::language
