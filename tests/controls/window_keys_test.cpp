// A window's keyboard from its table: Tab walks the controls in the order
// they are seen whatever the order they are declared in, panels and labels
// are passed over, and Enter and Escape press the buttons the table
// declares "Default" and "Cancel" unless the focused button takes the key.
#include <gtest/gtest.h>

#include <QApplication>
#include <QKeyEvent>
#include <QListWidget>
#include <QTabWidget>

#include "controls/control_table.h"
#include "controls/qvbutton.h"
#include "controls/window_keys.h"
#include "controls/window_look.h"
#include "tests/qt_application.h"

namespace qv::controls {
namespace {

// Where Tab stops in `window`: as Qt's own walk, which passes over hidden
// controls and those that hand their focus to another.
bool tabStop(const QWidget* w, const QWidget* window) {
  return w != window && (w->focusPolicy() & Qt::TabFocus) && w->isVisibleTo(window) && !w->focusProxy();
}

ControlDecl button(const char* name, QRect twips, const char* parent, QVButtonDefinition look = PushButtonLook()) {
  return {.name = name, .kind = ControlKind::Button, .marker = 3, .twips = twips, .parent = parent,
          .caption = name, .settings = look};
}

// Declared out of the order they are seen in. "Menu" sits 15 twips lower
// than the buttons beside it, and the list lies in a panel left of "Help".
std::vector<ControlDecl> scrambledTable() {
  return {
      {.name = "Forma", .kind = ControlKind::Panel, .marker = 3, .twips = {0, 0, 6000, 4500},
       .settings = WindowLook(tipo::kWindowPanel)},
      button("Cancel", {3000, 3900, 1400, 390}, "Forma", CancelButtonLook()),
      button("Close", {5550, 75, 345, 315}, "Forma"),
      button("New", {4000, 630, 525, 345}, "Forma"),
      button("Menu", {270, 645, 975, 345}, "Forma"),
      {.name = "Box", .kind = ControlKind::Panel, .marker = 3, .twips = {150, 1200, 3000, 2400}, .parent = "Forma",
       .settings = WindowLook(tipo::kPanel)},
      {.name = "Label", .kind = ControlKind::Label, .marker = 3, .twips = {150, 150, 2700, 300}, .parent = "Box",
       .caption = "Pictures"},
      {.name = "List", .kind = ControlKind::ListBox, .marker = 3, .twips = {150, 600, 2700, 1500}, .parent = "Box",
       .settings = {{"List", QStringList{"one", "two"}}}},
      button("Help", {3300, 1200, 1400, 390}, "Forma"),
      button("OK", {150, 3900, 1400, 390}, "Forma", DefaultButtonLook()),
      {.name = "Tick", .kind = ControlKind::CheckBox, .marker = 3, .twips = {3300, 1800, 1400, 300}, .parent = "Forma",
       .caption = "Tick"},
  };
}

class WindowKeysTest : public ::testing::Test {
 protected:
  void SetUp() override {
    const std::vector<ControlDecl> table = scrambledTable();
    BuildControls(&form, table, controls);
    form.resize(400, 300);
    form.show();
    for (const char* name : {"OK", "Cancel", "Help"})
      QObject::connect(controls.get<QVButton>(name), &QVButton::Click, [this, name] { pressed << name; });
  }

  // The controls Tab visits, from `first` round to it again.
  QStringList tabWalk(QWidget* first) {
    QStringList names;
    for (QWidget* w = first; names.isEmpty() || w != first; w = w->nextInFocusChain()) {
      if (tabStop(w, &form)) names << w->objectName();
      if (names.size() > 50) break;
    }
    return names;
  }
  // A key sent to `w`, passed on to its window when `w` does not use it.
  void key(QWidget* w, int qtKey, const QString& text) {
    QKeyEvent press(QEvent::KeyPress, qtKey, Qt::NoModifier, text);
    QApplication::sendEvent(w, &press);
  }

  QWidget form;
  ControlList controls;
  QStringList pressed;
};

TEST_F(WindowKeysTest, TabWalksTheControlsInTheOrderTheyAreSeen) {
  EXPECT_EQ(tabWalk(controls.get<QWidget>("Close")),
            (QStringList{"Close", "Menu", "New", "List", "Help", "Tick", "OK", "Cancel"}))
      << "rows from the top, left to right; into the panel at its place; panels and labels passed over";
}

TEST_F(WindowKeysTest, TabbedPagesAreEnteredAfterTheirTabs) {
  QWidget window;
  ControlList pages;
  const auto onPage = [](const char* name, int page) {
    return ControlDecl{.name = name, .kind = ControlKind::Button, .marker = 3, .twips = {150, 150, 1000, 300},
                       .parent = "Tabs", .parentIndex = page, .settings = PushButtonLook()};
  };
  const std::vector<ControlDecl> table = {
      button("Below", {150, 3600, 1000, 300}, ""),
      {.name = "Tabs", .kind = ControlKind::Tabs, .marker = 3, .twips = {150, 600, 4000, 2700},
       .settings = {{"Tabs", QStringList{"one", "two"}}}},
      onPage("OnTwo", 1),
      onPage("OnOne", 0),
      button("Above", {150, 150, 1000, 300}, ""),
  };
  BuildControls(&window, table, pages);
  window.show();
  pages.get<QTabWidget>("Tabs")->tabBar()->setObjectName("tab bar");
  QStringList walk;
  QWidget* above = pages.get<QWidget>("Above");
  for (QWidget* w = above; walk.isEmpty() || w != above; w = w->nextInFocusChain())
    if (tabStop(w, &window) && walk.size() < 10) walk << w->objectName();
  EXPECT_EQ(walk, (QStringList{"Above", "tab bar", "OnOne", "Below"})) << "the shown page's controls after its tab";
}

TEST_F(WindowKeysTest, EnterAndEscapePressTheDeclaredButtonsWhereverTheFocusIs) {
  struct Case {
    const char* focus;
    int key;
    const char* text;
    const char* expected;
  };
  for (const Case& c : {Case{"List", Qt::Key_Return, "\r", "OK"}, Case{"List", Qt::Key_Enter, "\r", "OK"},
                        Case{"List", Qt::Key_Escape, "\x1b", "Cancel"}, Case{"Tick", Qt::Key_Escape, "\x1b", "Cancel"},
                        Case{"Help", Qt::Key_Escape, "\x1b", "Cancel"}, Case{"Help", Qt::Key_Return, "\r", "Help"},
                        Case{"Cancel", Qt::Key_Space, " ", "Cancel"}}) {
    SCOPED_TRACE(std::string(c.focus) + " " + c.text);
    pressed.clear();
    key(controls.get<QWidget>(c.focus), c.key, QString::fromLatin1(c.text));
    EXPECT_EQ(pressed, QStringList{c.expected});
  }
}

TEST_F(WindowKeysTest, AWindowWithoutButtonsClosesOnEscapeWhenAsked) {
  QWidget taster;
  CloseOnEscape(&taster);
  taster.show();
  key(&taster, Qt::Key_A, "a");
  EXPECT_TRUE(taster.isVisible());
  key(&taster, Qt::Key_Escape, "\x1b");
  EXPECT_FALSE(taster.isVisible());
}

}  // namespace
}  // namespace qv::controls
