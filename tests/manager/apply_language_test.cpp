// Translating a window from languages.ini: markers, array members, menus,
// combo-box entries, prefixes, missing keys, a missing file or section and
// an empty language name.
#include "manager/language/apply_language.h"

#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <fstream>

#include "controls/control_table.h"
#include "controls/qvbutton.h"
#include "tests/qt_application.h"

namespace qv::manager {
namespace {

using controls::ControlDecl;
using controls::ControlKind;
using controls::QVButton;

// Builds a small window from a control table and checks how ApplyLanguage rewrites its texts from
// the languages file in the install folder. The table mixes buttons with different markers, an
// indexed array member, a shape, a fixed label, a combo box with three designed entries, and a
// menu with an indexed item and a separator. kLanguages supplies English and Spanish sections plus
// one prefixed key. Each test writes the file into a temporary folder, sets the language name in
// ProgramState and calls ApplyLanguage with or without a prefix. It then reads captions, tool tips
// and combo entries back through the control list.
std::vector<ControlDecl> window() {
  const QRect place{0, 0, 1500, 300};
  return {
      {.name = "Btn_Menu", .kind = ControlKind::Button, .marker = 1, .twips = place, .caption = "Menu",
       .toolTip = "designed tip"},
      {.name = "Set_wallpaper", .kind = ControlKind::Button, .marker = 0, .twips = place, .caption = "Set"},
      {.name = "ListaOP", .index = 1, .kind = ControlKind::Button, .marker = 2, .twips = place,
       .caption = "+", .toolTip = "add"},
      {.name = "Shape1", .kind = ControlKind::Shape, .marker = 0, .twips = place},
      {.name = "Lbl_Fixed", .kind = ControlKind::Label, .marker = 3, .twips = place, .caption = "fixed"},
      {.name = "TipoFondo", .kind = ControlKind::ComboBox, .marker = 0, .twips = place,
       .settings = {{"List", QStringList{"Fondo de un color", "Fondo degradado", "Fondo texturizado"}}}},
      {.name = "Mnu_ImgBrowserMenu", .kind = ControlKind::Menu, .marker = 0, .caption = "Menu"},
      {.name = "Mnu_ImgBrowser", .index = 1, .kind = ControlKind::Menu, .marker = 0,
       .parent = "Mnu_ImgBrowserMenu", .caption = "Deseleccionar todos"},
      {.name = "none", .kind = ControlKind::Menu, .marker = 0, .parent = "Mnu_ImgBrowserMenu", .caption = "-"},
  };
}

// Keys are an optional prefix, the control name and an optional [index], then .cap, .ttt or .lst;
// each value reading must not be used belongs to a control whose marker or kind excludes that
// text.
const char kLanguages[] =
    "[LANGUAGES]\ndefault=English\n"
    "[English]\n"
    "Btn_Menu.cap=Menu EN\nBtn_Menu.ttt=must not be used\n"
    "Set_wallpaper.cap=Set as wallpaper\nSet_wallpaper.ttt=Makes it the wallpaper\n"
    "ListaOP.cap[1]=must not be used\nListaOP.ttt[1]=Add a theme\n"
    "Shape1.cap=must not be used\nLbl_Fixed.cap=must not be used\n"
    "TipoFondo.ttt=Background type\nTipoFondo.lst=One colour|Gradient\n"
    "Mnu_ImgBrowserMenu.cap=Selection\nMnu_ImgBrowser.cap[1]=Select none\nnone.cap=-\n"
    "Wallpaper.Btn_Menu.cap=Prefixed\n"
    "[Spanish]\nSet_wallpaper.cap=Poner de fondo\n";

class ApplyLanguageTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // LanguagesFile derives its path from this folder, so each test writes and reads its own file
    // inside the temporary directory.
    state.installFolder = dir.path() + "/";
    state.languageName = "English";
    const std::vector<ControlDecl> table = window();
    // The widgets and actions are created on form and recorded in controls, the list that
    // ApplyLanguage walks and the helpers below look up.
    controls::BuildControls(&form, table, controls);
  }
  void writeLanguages(const char* text) { std::ofstream(LanguagesFile(state).toStdString()) << text; }
  QString caption(const char* name, int index = controls::kNoIndex) {
    return *controls::CaptionOf(*controls.entry(name, index));
  }
  QVButton* button(const char* name, int index = controls::kNoIndex) { return controls.get<QVButton>(name, index); }
  QComboBox* combo() { return controls.get<QComboBox>("TipoFondo"); }

  QTemporaryDir dir;
  ProgramState state;
  QWidget form;
  controls::ControlList controls;
};

// Markers as the table uses them: 0 takes both caption and tool tip, 1 only the caption, 2 only
// the tool tip, 3 neither.
TEST_F(ApplyLanguageTest, EachMarkerReplacesWhatItSays) {
  writeLanguages(kLanguages);
  ApplyLanguage(state, controls, "");
  EXPECT_EQ(button("Btn_Menu")->Caption(), "Menu EN");
  EXPECT_EQ(button("Btn_Menu")->ToolTipText(), "designed tip") << "marker 1: caption only";
  EXPECT_EQ(button("Set_wallpaper")->Caption(), "Set as wallpaper");
  EXPECT_EQ(button("Set_wallpaper")->ToolTipText(), "Makes it the wallpaper");
  EXPECT_EQ(button("ListaOP", 1)->Caption(), "+") << "marker 2: tool tip only";
  EXPECT_EQ(button("ListaOP", 1)->ToolTipText(), "Add a theme");
  EXPECT_EQ(caption("Lbl_Fixed"), "fixed") << "marker 3: untouched";
  EXPECT_EQ(combo()->toolTip(), "Background type");
  EXPECT_EQ(caption("Mnu_ImgBrowserMenu"), "Selection");
  EXPECT_EQ(caption("Mnu_ImgBrowser", 1), "Select none") << "array member from its [1] key";
  // The menu item whose caption is - must still be a separator after translation.
  EXPECT_TRUE(controls.get<QAction>("none")->isSeparator());
}

TEST_F(ApplyLanguageTest, AShortListReplacesTheTextsItHasAndKeepsEveryEntryAndTheSelection) {
  writeLanguages(kLanguages);
  combo()->setCurrentIndex(2);
  int changes = 0;
  // The counter catches any currentIndexChanged emitted while the entries are rewritten; none is
  // allowed.
  QObject::connect(combo(), &QComboBox::currentIndexChanged, [&] { ++changes; });
  ApplyLanguage(state, controls, "");
  ASSERT_EQ(combo()->count(), 3);
  EXPECT_EQ(combo()->itemText(0), "One colour");
  EXPECT_EQ(combo()->itemText(1), "Gradient");
  EXPECT_EQ(combo()->itemText(2), "Fondo texturizado");
  EXPECT_EQ(combo()->currentIndex(), 2);
  EXPECT_EQ(changes, 0) << "translating is not a user's choice";
}

TEST_F(ApplyLanguageTest, AMissingKeyEmptiesTheTextAndAnotherLanguageReadsItsOwnSection) {
  writeLanguages(kLanguages);
  state.languageName = "SPANISH";  // sections match without regard to case
  ApplyLanguage(state, controls, "");
  EXPECT_EQ(button("Set_wallpaper")->Caption(), "Poner de fondo");
  // Within a section that exists, a missing key blanks the text instead of keeping the designed
  // one.
  EXPECT_EQ(button("Btn_Menu")->Caption(), "");
  EXPECT_EQ(combo()->itemText(0), "Fondo de un color") << "no list: the entries stay";
}

TEST_F(ApplyLanguageTest, WithoutTheLanguageFileEveryDesignedTextStays) {
  ApplyLanguage(state, controls, "");
  EXPECT_EQ(button("Btn_Menu")->Caption(), "Menu");
  EXPECT_EQ(button("Set_wallpaper")->Caption(), "Set");
  EXPECT_EQ(caption("Mnu_ImgBrowser", 1), "Deseleccionar todos");
}

// A file that has no section for the language (only [LANGUAGES], or
// another language's texts) has no texts for it: nothing is blanked.
TEST_F(ApplyLanguageTest, ALanguageWithoutASectionKeepsEveryDesignedText) {
  // Neither file has a Klingon section: the first holds only [LANGUAGES], the second only other
  // languages.
  for (const char* file : {"[LANGUAGES]\ndefault=English\n", kLanguages}) {
    writeLanguages(file);
    state.languageName = "Klingon";
    ApplyLanguage(state, controls, "");
    EXPECT_EQ(button("Btn_Menu")->Caption(), "Menu");
    EXPECT_EQ(button("Set_wallpaper")->Caption(), "Set");
    EXPECT_EQ(button("ListaOP", 1)->ToolTipText(), "add");
    EXPECT_EQ(caption("Mnu_ImgBrowser", 1), "Deseleccionar todos");
  }
}

// An empty name is stored back as ENGLISH in capitals, and with a prefix only prefixed keys are
// read, so an unprefixed key counts as missing and blanks its text.
TEST_F(ApplyLanguageTest, AnEmptyLanguageIsEnglishAndAPrefixLeadsEveryKey) {
  writeLanguages(kLanguages);
  state.languageName.clear();
  ApplyLanguage(state, controls, "Wallpaper");
  EXPECT_EQ(state.languageName, "ENGLISH");
  EXPECT_EQ(button("Btn_Menu")->Caption(), "Prefixed");
  EXPECT_EQ(button("Set_wallpaper")->Caption(), "") << "no Wallpaper.Set_wallpaper.cap key";
}

}  // namespace
}  // namespace qv::manager
