// The window kit's builder: a table becomes named widgets at their pixel
// rectangles, inside their containers, registered in declared order, with
// texts reachable whatever the kind.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QMenu>
#include <QRadioButton>
#include <QTextEdit>

#include "controls/control_handles.h"
#include "controls/control_table.h"
#include "controls/qvbutton.h"
#include "tests/qt_application.h"

namespace qv::controls {
namespace {

// Positions are in twips, fifteen to a pixel: Forma's 6000 x 4500 is 400 x 300 pixels, Frame1's
// {150, 600, 3000, 1500} is {10, 40, 200, 100}. A member's rectangle is relative to its parent, so
// Opt[1] at {150, 750} stands at {10, 50} inside Frame1. Menu entries have no rectangle, and
// Shape1 has no marker.
std::vector<ControlDecl> sampleTable() {
  return {
      {.name = "Forma", .kind = ControlKind::Panel, .marker = 1, .twips = {0, 0, 6000, 4500},
       .caption = "Title", .settings = {{"Tipo", tipo::kWindowPanel}}},
      {.name = "Frame1", .kind = ControlKind::Frame, .marker = 1, .twips = {150, 600, 3000, 1500},
       .parent = "Forma", .caption = "Group"},
      {.name = "Opt", .index = 0, .kind = ControlKind::OptionButton, .marker = 0, .twips = {150, 300, 1200, 300},
       .parent = "Frame1", .caption = "One", .toolTip = "First"},
      {.name = "Opt", .index = 1, .kind = ControlKind::OptionButton, .marker = 0, .twips = {150, 750, 1200, 300},
       .parent = "Frame1", .caption = "Two"},
      {.name = "Tipo", .kind = ControlKind::ComboBox, .marker = 0, .twips = {3300, 600, 2400, 315},
       .parent = "Forma", .settings = {{"List", QStringList{"a", "b", "c"}}}},
      {.name = "txt", .kind = ControlKind::TextBox, .marker = 3, .twips = {150, 2250, 5700, 1200},
       .parent = "Forma", .caption = "text", .settings = {{"MultiLine", true}, {"Locked", true}}},
      {.name = "Chk", .kind = ControlKind::CheckBox, .marker = 1, .twips = {150, 3600, 2000, 300},
       .parent = "Forma", .caption = "Tick", .font = FontDecl{.points = 9.75, .bold = true}},
      {.name = "Shape1", .kind = ControlKind::Shape, .twips = {140, 2240, 5720, 1220}, .parent = "Forma"},
      {.name = "Mnu_settings", .kind = ControlKind::Menu, .marker = 0, .caption = "Settings"},
      {.name = "Mnu_Languages", .kind = ControlKind::Menu, .marker = 0, .parent = "Mnu_settings",
       .caption = "Languages"},
      {.name = "Mnu_Language", .index = 0, .kind = ControlKind::Menu, .marker = 0, .parent = "Mnu_Languages",
       .caption = "English"},
      {.name = "none", .kind = ControlKind::Menu, .marker = 0, .parent = "Mnu_settings", .caption = "-"},
      {.name = "Mnu_Help", .kind = ControlKind::Menu, .marker = 0, .parent = "Mnu_settings", .caption = "Help"},
  };
}

class ControlTableTest : public ::testing::Test {
 protected:
  // Each test gets a fresh form and list, built through BuildControls with form as the outer
  // parent.
  void SetUp() override {
    const std::vector<ControlDecl> table = sampleTable();
    BuildControls(&form, table, controls);
  }
  QWidget form;
  ControlList controls;
};

TEST_F(ControlTableTest, EveryControlIsRegisteredInDeclaredOrderAndFoundByNameAndIndex) {
  QStringList order;
  for (const ControlEntry& e : controls.entries())
    order << (e.index == kNoIndex ? e.name : QString("%1[%2]").arg(e.name).arg(e.index));
  EXPECT_EQ(order, (QStringList{"Forma", "Frame1", "Opt[0]", "Opt[1]", "Tipo", "txt", "Chk", "Shape1",
                                "Mnu_settings", "Mnu_Languages", "Mnu_Language[0]", "none", "Mnu_Help"}));
  for (const ControlEntry& e : controls.entries()) EXPECT_TRUE(e.object) << e.name.toStdString();
  // The widget's object name carries the index in parentheses, Opt(1), not the brackets used for
  // keys.
  EXPECT_EQ(controls.find("opt", 1)->objectName(), "Opt(1)") << "names match without regard to case";
  // An array name alone matches no member.
  EXPECT_EQ(controls.find("Opt"), nullptr) << "an array member is found only with its index";
  EXPECT_EQ(controls.find("Missing"), nullptr);
}

TEST_F(ControlTableTest, WidgetsStandAtTheirPixelRectanglesInsideTheirContainers) {
  const struct {
    QString name;
    int index;
    QRect pixels;
    QString parent;
  } cases[] = {
      {"Forma", kNoIndex, {0, 0, 400, 300}, ""},
      {"Frame1", kNoIndex, {10, 40, 200, 100}, "Forma"},
      {"Opt", 1, {10, 50, 80, 20}, "Frame1"},
      {"Tipo", kNoIndex, {220, 40, 160, 21}, "Forma"},
      {"txt", kNoIndex, {10, 150, 380, 80}, "Forma"},
  };
  for (const auto& c : cases) {
    auto* w = controls.get<QWidget>(c.name, c.index);
    ASSERT_TRUE(w) << c.name.toStdString();
    EXPECT_EQ(w->geometry(), c.pixels) << c.name.toStdString();
    // An empty expected parent stands for the form itself, whatever object name it carries; the
    // next check compares Forma's parent by pointer as well.
    EXPECT_EQ(w->parentWidget()->objectName(), c.parent.isEmpty() ? form.objectName() : c.parent);
  }
  EXPECT_EQ(controls.get<QWidget>("Forma")->parentWidget(), &form);
}

TEST_F(ControlTableTest, DesignedTextsFontsAndPropertiesAreApplied) {
  // The Panel kind is reached as a QVButton, with the Tipo value from its settings applied.
  EXPECT_EQ(controls.get<QVButton>("Forma")->Caption(), "Title");
  EXPECT_EQ(controls.get<QVButton>("Forma")->Tipo(), tipo::kWindowPanel);
  EXPECT_EQ(controls.get<QGroupBox>("Frame1")->title(), "Group");
  EXPECT_EQ(controls.get<QWidget>("Opt", 0)->toolTip(), "First");
  // The List setting with three strings fills the combo with three entries.
  EXPECT_EQ(controls.get<QComboBox>("Tipo")->count(), 3);
  // MultiLine gives a QTextEdit, and Locked makes it read-only while keeping its caption as the
  // text.
  EXPECT_TRUE(controls.get<QTextEdit>("txt")->isReadOnly());
  EXPECT_EQ(controls.get<QTextEdit>("txt")->toPlainText(), "text");
  const QFont font = controls.get<QCheckBox>("Chk")->font();
  EXPECT_TRUE(font.bold());
  // The fractional point size 9.75 is kept as given, not rounded to a whole size.
  EXPECT_DOUBLE_EQ(font.pointSizeF(), 9.75);
}

// Mnu_settings and Mnu_Languages have children and become submenus; "none", with caption "-",
// becomes the one separator between Languages and Help; Mnu_Help has no children and so no menu.
TEST_F(ControlTableTest, MenusWithItemsBecomeSubmenusAndTheSeparatorStaysOne) {
  auto* settings = controls.get<QAction>("Mnu_settings");
  ASSERT_TRUE(settings && settings->menu());
  const QList<QAction*> items = settings->menu()->actions();
  ASSERT_EQ(items.size(), 3);
  EXPECT_EQ(items[0], controls.get<QAction>("Mnu_Languages"));
  ASSERT_TRUE(items[0]->menu());
  EXPECT_EQ(items[0]->menu()->actions().value(0), controls.get<QAction>("Mnu_Language", 0));
  EXPECT_TRUE(items[1]->isSeparator());
  EXPECT_EQ(items[2]->text(), "Help");
  EXPECT_EQ(controls.get<QAction>("Mnu_Help")->menu(), nullptr);
}

TEST_F(ControlTableTest, TextsAreReachedWhateverTheKind) {
  const struct {
    QString name;
    int index;
    bool hasCaption;
    bool hasToolTip;
  } cases[] = {
      {"Forma", kNoIndex, true, true}, {"Frame1", kNoIndex, true, true}, {"Opt", 0, true, true},
      {"Tipo", kNoIndex, false, true}, {"Chk", kNoIndex, true, true},    {"Mnu_Help", kNoIndex, true, false},
  };
  // SetCaption and SetToolTip report whether the kind carries that text: the combo has a tool tip
  // but no caption, and a menu item has a caption but no tool tip. A caption is read back only
  // where it was taken.
  for (const auto& c : cases) {
    const ControlEntry* e = controls.entry(c.name, c.index);
    ASSERT_TRUE(e);
    EXPECT_EQ(SetCaption(*e, "new"), c.hasCaption) << c.name.toStdString();
    if (c.hasCaption) {
      EXPECT_EQ(CaptionOf(*e), "new") << c.name.toStdString();
    }
    EXPECT_EQ(SetToolTip(*e, "tip"), c.hasToolTip) << c.name.toStdString();
  }
  // The panel keeps the tool tip in its own ToolTipText.
  EXPECT_EQ(controls.get<QVButton>("Forma")->ToolTipText(), "tip");
  EXPECT_EQ(ComboBoxOf(*controls.entry("Tipo")), controls.get<QComboBox>("Tipo"));
}

// A window takes its controls once; a name or a kind its table does not
// match is a fault that names the window, the control and the type wanted.
TEST_F(ControlTableTest, HandlesAreTakenByNameAndKindOrTheFaultIsNamed) {
  // FrmSample is the window name that every fault message begins with.
  const ControlHandles handles(controls, "FrmSample");
  // The lookup ignores case, so "chk" takes Chk.
  EXPECT_EQ(handles.take<QCheckBox>("chk"), controls.find("Chk"));
  EXPECT_EQ(handles.take<QAction>("Mnu_Help"), controls.find("Mnu_Help"));
  // takeArray<T, N> takes members 0 through N-1, so N = 2 takes Opt(0) and Opt(1).
  const auto options = handles.takeArray<QRadioButton, 2>("Opt");
  EXPECT_EQ(options[1], controls.find("Opt", 1));
  const struct {
    QString name;
    int index;
    std::function<void()> take;
    std::string message;
  } faults[] = {
      {"Missing", kNoIndex, [&] { handles.take<QLabel>("Missing"); },
       "FrmSample: control Missing is not in its table, not a QLabel"},
      {"Opt", 2, [&] { handles.takeArray<QRadioButton, 3>("Opt"); },
       "FrmSample: control Opt(2) is not in its table, not a QRadioButton"},
      {"Chk", kNoIndex, [&] { handles.take<QComboBox>("Chk"); },
       "FrmSample: control Chk is a QCheckBox, not a QComboBox"},
      {"Opt", kNoIndex, [&] { handles.take<QRadioButton>("Opt"); },
       "FrmSample: control Opt is not in its table, not a QRadioButton"},
  };
  // Each take must throw ControlTableError with exactly the expected text; one that returns is a
  // failure, and an exception of any other type escapes the loop and fails the test.
  for (const auto& f : faults) {
    try {
      f.take();
      ADD_FAILURE() << "no fault for " << f.message;
    } catch (const ControlTableError& e) {
      EXPECT_EQ(std::string(e.what()), f.message);
    }
  }
}

// A setting is read by the kinds it belongs to; any other key (misspelt,
// of another kind, or given by a declaration field) stops the build before
// a widget is made.
TEST(ControlTableSettings, AKeyItsKindDoesNotReadStopsTheBuild) {
  const struct {
    ControlKind kind;
    QString key;
    bool read;
  } cases[] = {
      {ControlKind::Label, "Alignment", true},      {ControlKind::Label, "alignment", true},
      {ControlKind::Label, "Alingment", false},     {ControlKind::Label, "List", false},
      {ControlKind::Label, "Default", false},       {ControlKind::ComboBox, "List", true},
      {ControlKind::ListBox, "Style", true},        {ControlKind::CheckBox, "Style", false},
      {ControlKind::TextBox, "ScrollBars", true},   {ControlKind::Shape, "BorderColor", true},
      {ControlKind::Frame, "BorderColor", false},   {ControlKind::Button, "Default", true},
      {ControlKind::Panel, "Default", false},       {ControlKind::Button, "CtrlEffectHover", true},
      {ControlKind::Button, "CtrlEfect", false},    {ControlKind::Button, "caption", false},
      {ControlKind::Button, "ForeColor", false},    {ControlKind::Menu, "Visible", true},
      {ControlKind::Menu, "BackColor", false},      {ControlKind::Tabs, "Tabs", true},
      {ControlKind::PictureBox, "BackColor", true}, {ControlKind::Custom, "Enabled", true},
  };
  // Keys are matched without regard to case ("alignment" is read) but not spelling ("Alingment",
  // "CtrlEfect" are not); a key read by one kind is refused by another, as Style is read by
  // ListBox and refused by CheckBox.
  for (const auto& c : cases) {
    QWidget form;
    ControlList controls;
    // First is a valid row declared ahead of the faulty one, so the empty list below shows the
    // whole table is checked before any widget is made.
    const std::vector<ControlDecl> table = {
        {.name = "First", .kind = ControlKind::Label},
        {.name = "Ctl", .index = 1, .kind = c.kind, .settings = {{c.key, 0}}},
    };
    const std::string what = c.key.toStdString() + " on kind " + std::to_string(int(c.kind));
    if (c.read) {
      EXPECT_NO_THROW(BuildControls(&form, table, controls)) << what;
      continue;
    }
    try {
      BuildControls(&form, table, controls);
      ADD_FAILURE() << what << " was taken";
    } catch (const ControlTableError& e) {
      // The plain, unnamed form puts "QWidget" where a window name stands, and the member is
      // written Ctl(1).
      EXPECT_EQ(std::string(e.what()),
                "QWidget: control Ctl(1) has the setting \"" + c.key.toStdString() + "\", which its kind does not read");
      EXPECT_TRUE(controls.entries().empty()) << what << ": nothing is built";
    }
  }
}

TEST(ControlTableTwips, FifteenTwipsMakeAPixel) {
  // 6885 / 15 = 459 exactly.
  EXPECT_EQ(PixelsFromTwips(6885), 459);
  // Each side divides evenly: 210 / 15 = 14, 3285 / 15 = 219, 1770 / 15 = 118, 360 / 15 = 24, so
  // no rounding is involved.
  EXPECT_EQ(PixelsFromTwips(QRect(210, 3285, 1770, 360)), QRect(14, 219, 118, 24));
}

}  // namespace
}  // namespace qv::controls
