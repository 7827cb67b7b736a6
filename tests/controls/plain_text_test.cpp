// Names, paths and profile texts in the shared controls read as they were
// typed: a label of a window's table and a caption set later, a tool tip,
// and the message window's replacements. A label or tip read as markup
// would also load the pictures it names, so each format is checked before
// anything is shown.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QHelpEvent>
#include <QLabel>
#include <QTextDocument>
#include <QTextEdit>
#include <QToolTip>

#include "controls/control_table.h"
#include "controls/frm_messages.h"
#include "tests/qt_application.h"
#include "tests/support/hostile_texts.h"

namespace qv::controls {
namespace {

// What a tool tip shows: Qt reads the tip as rich text when it looks like it.
QString shownTip() {
  const QString tip = QToolTip::text();
  if (!Qt::mightBeRichText(tip)) return tip;
  QTextDocument document;
  document.setHtml(tip);
  return document.toPlainText();
}

TEST(PlainTextTest, LabelsShowTheirCaptionsAsTyped) {
  for (const QString& text : test::HostileTexts()) {
    SCOPED_TRACE(text.toStdString());
    QWidget form;
    ControlList controls;
    const std::vector<ControlDecl> table = {
        {.name = "Designed", .kind = ControlKind::Label, .twips = {0, 0, 3000, 600}, .caption = text},
        {.name = "Translated", .kind = ControlKind::Label, .twips = {0, 600, 3000, 600}},
    };
    BuildControls(&form, table, controls);
    ASSERT_TRUE(SetCaption(*controls.entry("Translated"), text));
    for (const char* name : {"Designed", "Translated"}) {
      const auto* label = controls.get<QLabel>(name);
      ASSERT_EQ(label->textFormat(), Qt::PlainText) << name;
      EXPECT_EQ(label->text(), text) << name;
    }
  }
}

TEST(PlainTextTest, ToolTipsShowAsTyped) {
  for (const QString& text : test::HostileTexts()) {
    SCOPED_TRACE(text.toStdString());
    QWidget form;
    ControlList controls;
    const std::vector<ControlDecl> table = {
        {.name = "Designed", .kind = ControlKind::CheckBox, .twips = {0, 0, 3000, 300}, .toolTip = text},
        {.name = "Translated", .kind = ControlKind::Label, .twips = {0, 600, 3000, 300}, .caption = "-"},
    };
    BuildControls(&form, table, controls);
    ASSERT_TRUE(SetToolTip(*controls.entry("Translated"), text));
    form.show();
    for (const char* name : {"Designed", "Translated"}) {
      auto* widget = controls.get<QWidget>(name);
      EXPECT_EQ(widget->toolTip(), text) << name;
      const QPoint at = widget->rect().center();
      QHelpEvent request(QEvent::ToolTip, at, widget->mapToGlobal(at));
      QApplication::sendEvent(widget, &request);
      ASSERT_TRUE(QToolTip::isVisible()) << name;
      ASSERT_EQ(shownTip(), text) << name;
      QToolTip::hideText();
    }
  }
}

TEST(PlainTextTest, TheMessageWindowShowsReplacementsAndTitleAsTyped) {
  for (const QString& text : test::HostileTexts()) {
    SCOPED_TRACE(text.toStdString());
    frmMessages window;
    window.SetMessage(MessageText("Missing: [N]\\nRemoved.", {{"[N]", text}}), text);
    const QString shown = window.controls().get<QTextEdit>("txt_mensaje")->toPlainText();
    EXPECT_TRUE(shown.startsWith("Missing: ") && shown.contains(text) && shown.endsWith("\nRemoved."))
        << shown.toStdString();
    EXPECT_EQ(window.windowTitle(), text);
  }
}

}  // namespace
}  // namespace qv::controls
