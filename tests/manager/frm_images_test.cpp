// The menu holder over a temporary install folder with the shipped language
// file: the languages submenu and its check marks, choosing a language, the
// web addresses with hostile user names, where the selection commands go,
// help without its file and the about box. Menus pop up through a scripted
// pop-up that picks one item, so no menu blocks.
#include "manager/forms/frm_images.h"

#include <QAction>
#include <QMenu>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QUrlQuery>
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "controls/product_info.h"
#include "controls/registro.h"
#include "controls/window_register.h"
#include "tests/qt_application.h"
#include "tests/support/qt_translation.h"
#include "tests/support/scripted_dialogs.h"

namespace qv::manager {
namespace {

namespace fs = std::filesystem;

using Pairs = QList<QPair<QString, QString>>;

// True when `item` can be reached from `menu`, through its submenus.
bool reachable(const QMenu* menu, const QAction* item) {
  // Walks the actions depth first: a direct match wins, otherwise each submenu is searched in
  // turn. An item inside the Languages submenu therefore counts as reachable from the settings
  // menu.
  for (const QAction* a : menu->actions()) {
    if (a == item) return true;
    if (a->menu() && reachable(a->menu(), item)) return true;
  }
  return false;
}

// Each test gets a fresh temporary install folder holding its own copy of the shipped language
// file. Tests that rewrite that file (the available list, the chosen default) cannot affect one
// another.
class FrmImagesTest : public ::testing::Test {
 protected:
  // The state is filled before any window is built, because a window reads its texts when it is
  // constructed. Later tests show that an open window keeps its captions after the language
  // changes.
  void SetUp() override {
    state.installFolder = install.path() + "/";
    state.programTitle = "Quorvane Screen Saver 2.0";
    state.ownerName = "guest";
    state.languageName = "English";
    // copy_file with default options fails if the target already exists; the temporary folder is
    // new for each test, so the target is always absent here.
    fs::copy_file(QV_SOURCE_DIR "/assets/languages.ini", languagesFile().toStdString());
  }
  QString languagesFile() const { return install.path() + "/languages.ini"; }
  // The names are separated by '|'. ASSERT_TRUE in a void helper only returns from the helper, so
  // the calling test goes on after a failed write.
  void setAvailable(const QString& names) { ASSERT_TRUE(WriteINI(languagesFile(), "LANGUAGES", "available", names)); }

  // A pop-up that records the menu shown and picks the item (name, index)
  // the way a click does, when the menu holds it.
  FrmImages::PopUp picking(FrmImages& window, const QString& name, int index = controls::kNoIndex) {
    // The lambda holds the window by reference, so the pop-up must not outlive it. The menu and
    // point are recorded before the item is looked up, so a menu that lacks the item is still
    // recorded. The item is triggered only when the shown menu reaches it, so picking a selection
    // item from the settings menu does nothing.
    return [this, &window, name, index](QMenu& menu, QPoint at) {
      shownMenu = &menu;
      shownAt = at;
      // Unindexed items are looked up with kNoIndex. The lookup may answer null, which the next
      // line checks for.
      QAction* item = window.controls().get<QAction>(name, index);
      if (item && reachable(&menu, item)) item->trigger();
    };
  }

  // Separators become "-" so that order checks include them without depending on whatever text a
  // separator carries.
  static QStringList texts(const QList<QAction*>& items) {
    QStringList t;
    for (const QAction* a : items) t << (a->isSeparator() ? QString("-") : a->text());
    return t;
  }
  // Answers -1 when nothing is checked. When two items are checked, the test fails but the later
  // index is still returned: checks at 0 and 2 report a failure and answer 2.
  static int checkedIndex(const QList<QAction*>& items) {
    int found = -1;
    for (int i = 0; i < items.size(); ++i)
      if (items[i]->isChecked()) {
        EXPECT_EQ(found, -1) << "a second checked item";
        found = i;
      }
    return found;
  }

  // Members are initialised in declaration order, so context must stay below state, dialogs and
  // windows, which it binds to.
  QTemporaryDir install;
  ProgramState state;
  test::ScriptedDialogs dialogs;
  controls::WindowRegister windows;
  ManagerContext context{state, dialogs, windows};
  // Set only by the picking pop-up; it stays null until a menu is actually shown.
  QMenu* shownMenu = nullptr;
  QPoint shownAt;
};

TEST_F(FrmImagesTest, TheMenusAreTranslatedAndHoldTheirItemsInOrder) {
  FrmImages window(context);
  EXPECT_EQ(window.windowTitle(), "Quorvane Screen Saver menu");
  EXPECT_FALSE(window.isVisible());
  ASSERT_TRUE(window.settingsMenu());
  ASSERT_TRUE(window.selectionMenu());
  EXPECT_EQ(texts(window.selectionMenu()->actions()),
            (QStringList{"Select all", "Select none", "Invert selection"}));
  const QList<QAction*> settings = window.settingsMenu()->actions();
  EXPECT_EQ(texts(settings), (QStringList{"Languages", "Check for new languages", "Check for updates",
                                          "Free downloads", "-", "Help", "About..."}));
  // Index 3 is "Free downloads", the only settings item with its own submenu; index 4 is the
  // separator between it and Help.
  ASSERT_TRUE(settings[3]->menu());
  EXPECT_EQ(texts(settings[3]->menu()->actions()), (QStringList{"Music", "Textures", "Wallpapers"}));
  EXPECT_TRUE(settings[4]->isSeparator());
}

// The separator is a line only: a text on it would be drawn beside it.
TEST_F(FrmImagesTest, TheSeparatorOfTheSettingsMenuShowsNoTextInEitherLanguage) {
  // A new window is built for each language, since captions are read at construction.
  for (const char* language : {"English", "Spanish"}) {
    state.languageName = language;
    FrmImages window(context);
    int separators = 0;
    for (const QAction* item : window.settingsMenu()->actions())
      if (item->isSeparator()) {
        ++separators;
        EXPECT_EQ(item->text(), "") << language;
      }
    EXPECT_EQ(separators, 1) << language;
  }
}

TEST_F(FrmImagesTest, TheLanguagesSubmenuListsTheAvailableNamesAndChecksTheCurrentOneExactly) {
  // In the ampersand case the item reads "Fish && Chips" because Qt takes a single '&' in an
  // action text as a mnemonic marker; doubling it shows a literal ampersand. The settings caption
  // shows whether the current language's section was applied.
  const struct {
    const char* what;
    QString available;  // null: the shipped file as it is
    bool removeFile;
    QString current;
    QStringList items;
    int checked;
    QString settingsCaption;
  } cases[] = {
      {"three names, the second current: named in it, or as they are", "English|Spanish|Deutsch", false,
       "Spanish", {"Inglés", "Español", "Deutsch"}, 1, "Configuración"},
      {"case differs: texts found, nothing checked", "English|Spanish", false, "english",
       {"English", "Spanish"}, -1, "Settings"},
      {"the shipped file", QString(), false, "English", {"English", "Spanish"}, 0, "Settings"},
      {"no names: the designed item stays", "", false, "Spanish", {"English"}, -1, "Configuración"},
      {"no language file: designed texts", QString(), true, "Spanish", {"English"}, -1, "Settings"},
      {"a name with an ampersand", "Fish & Chips|English", false, "Fish & Chips", {"Fish && Chips", "English"}, 0,
       "Settings"},  // a language without a section of its own keeps the designed texts
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // Every case starts again from the shipped file. Removing an absent file answers false rather
    // than failing, so the case that drops the file can come before others.
    fs::remove(languagesFile().toStdString());
    if (!c.removeFile) fs::copy_file(QV_SOURCE_DIR "/assets/languages.ini", languagesFile().toStdString());
    // A null string leaves the shipped list alone. An empty but non-null string writes an empty
    // list, which is the "no names" case where only the one designed item remains.
    if (!c.available.isNull()) setAvailable(c.available);
    state.languageName = c.current;
    FrmImages window(context);
    const QList<QAction*> items = window.languageItems();
    EXPECT_EQ(texts(items), c.items);
    ASSERT_TRUE(window.languagesMenu());
    // Comparing the action lists shows that languageItems answers exactly the submenu's own
    // actions, in the same order.
    EXPECT_EQ(window.languagesMenu()->actions(), items) << "every item stands in the submenu, in order";
    EXPECT_EQ(checkedIndex(items), c.checked);
    // With "Spanish" current, the caption is "Configuración" even when the list is empty, but
    // stays "Settings" once the file is removed.
    EXPECT_EQ(window.controls().get<QAction>("Mnu_settings")->text(), c.settingsCaption);
  }
}

TEST_F(FrmImagesTest, ChoosingALanguageWritesTheDefaultAndSpeaksInTheNewLanguage) {
  FrmImages window(context);
  ASSERT_EQ(checkedIndex(window.languageItems()), 0);
  window.setPopUp(picking(window, "Mnu_Language", 1));
  // Item 1 is Spanish in the shipped list. The pop-up must receive the same point that was passed
  // in.
  window.PopUpSettings(QPoint(40, 60));

  EXPECT_EQ(shownMenu, window.settingsMenu());
  EXPECT_EQ(shownAt, QPoint(40, 60));
  EXPECT_EQ(checkedIndex(window.languageItems()), 1);
  EXPECT_EQ(state.languageName, "Spanish");
  EXPECT_EQ(ReadINI(languagesFile(), "LANGUAGES", "default", ""), "Spanish");
  // The restart text is read from the Spanish section and must differ from the English one, so the
  // message shown can only be Spanish.
  const QString spanish = ReadINI(languagesFile(), "Spanish", "MustRestartQuorvane", "");
  ASSERT_FALSE(spanish.isEmpty());
  ASSERT_NE(spanish, ReadINI(languagesFile(), "English", "MustRestartQuorvane", ""));
  ASSERT_EQ(dialogs.shown.size(), 1u);
  EXPECT_EQ(dialogs.shown[0].kind, "message");
  EXPECT_EQ(dialogs.shown[0].text, spanish);
  EXPECT_EQ(dialogs.shown[0].title, "") << "the restart message has no title";
  EXPECT_EQ(window.controls().get<QAction>("Mnu_settings")->text(), "Settings")
      << "open windows keep their texts until they are loaded again";
  // The expected text is asserted non-empty so that the comparison below cannot pass on two empty
  // strings.
  const QString cancel = test::QtSpanish("QPlatformTheme", "Cancel");
  ASSERT_FALSE(cancel.isEmpty());
  EXPECT_EQ(QCoreApplication::translate("QPlatformTheme", "Cancel"), cancel) << "Qt's own texts follow at once";
  // Qt's translators are process-wide. Switching back to English must make Qt answer "Cancel"
  // again, which also leaves later tests in English.
  window.ChooseLanguage(0);
  EXPECT_EQ(QCoreApplication::translate("QPlatformTheme", "Cancel"), "Cancel");
}

TEST_F(FrmImagesTest, ALanguageWithAnAmpersandIsChosenByItsName) {
  setAvailable("English|Fish & Chips");
  FrmImages window(context);
  // The chosen name comes from the list, not from the item text "Fish && Chips". Both the state
  // and the stored default get the plain name.
  window.ChooseLanguage(1);
  EXPECT_EQ(state.languageName, "Fish & Chips");
  EXPECT_EQ(ReadINI(languagesFile(), "LANGUAGES", "default", ""), "Fish & Chips");
  EXPECT_EQ(checkedIndex(window.languageItems()), 1);
  // Index 7 is past the two items, so nothing changes.
  window.ChooseLanguage(7);
  EXPECT_EQ(state.languageName, "Fish & Chips") << "an item that does not exist changes nothing";
}

TEST_F(FrmImagesTest, CheckUpdatesOpensTheVersionedAddressForTheLoggedOnUser) {
  std::vector<std::string> opened;
  FrmImages window(context);
  // Major 2, minor 0 and revision 15 must appear as major=2&minor=0&revision=15 in the address.
  window.setVersion({2, 0, 15});
  window.setOpener([&](const std::string& url) {
    opened.push_back(url);
    return false;  // no browser: nothing is reported
  });
  window.setPopUp(picking(window, "Mnu_CheckUpdates"));
  window.PopUpSettings(QPoint(1, 1));
  ASSERT_EQ(opened.size(), 1u);
  // Parsed as a query, this gives the pairs url=update.php?major=2, minor=0, revision=15 and
  // user=guest, the same shape the table below expects for version 3.1.4.
  EXPECT_EQ(opened[0], std::string("https://") + kProductWebAddress +
                           "/scr/?url=update.php?major=2&minor=0&revision=15&user=guest");
  EXPECT_TRUE(dialogs.shown.empty());
}

TEST_F(FrmImagesTest, EveryWebItemOpensItsPageAndNoUserNameChangesTheQuery) {
  // Each name holds a character that could split the query (&, ;), end it (#), double-decode
  // (%25), change meaning (+, ?, /) or be invalid raw in an address (space, tab, <, >, non-ASCII).
  // The empty name is included too.
  const QStringList users = {"guest",       "John Smith", "a&user=root", "x#frag",   "50%25", "a+b",
                             "a?b=c;d/e", "ünïcødé",   "tab\tname",   "<script>", ""};
  const struct {
    const char* item;
    QString path;
    // Gives the fully decoded pairs expected for a user name. For the languages page the user sits
    // inside the url value, so "a&user=root" must still yield a single url pair.
    std::function<Pairs(const QString&)> query;
  } pages[] = {
      {"Mnu_CheckLanguages", "/scr/", [](const QString& u) { return Pairs{{"url", "languages.php?user=" + u}}; }},
      {"Mnu_CheckUpdates", "/scr/",
       [](const QString& u) {
         return Pairs{{"url", "update.php?major=3"}, {"minor", "1"}, {"revision", "4"}, {"user", u}};
       }},
      {"Mnu_Midis", "/scr/midis.php", [](const QString& u) { return Pairs{{"user", u}}; }},
      {"Mnu_texture", "/scr/textures/main.php", [](const QString& u) { return Pairs{{"user", u}}; }},
      {"Mnu_wallpapers", "/scr/wallpapers/main.php", [](const QString& u) { return Pairs{{"user", u}}; }},
  };
  // After the last "user=", only unreserved characters or upper-case %XX escapes may follow up to
  // the end. For example, "John Smith" must appear as John%20Smith, and "50%25" as 50%2525.
  const QRegularExpression safeTail(R"(user=([A-Za-z0-9._~-]|%[0-9A-F]{2})*$)");
  for (const QString& user : users) {
    state.ownerName = user;
    for (const auto& p : pages) {
      SCOPED_TRACE((p.item + (" / " + user)).toStdString());
      std::vector<std::string> opened;
      // A new window and a new opened list for each user and page, so one page's address is never
      // counted for another.
      FrmImages window(context);
      window.setVersion({3, 1, 4});
      window.setOpener([&](const std::string& url) {
        opened.push_back(url);
        return true;
      });
      window.setPopUp(picking(window, p.item));
      window.PopUpSettings(QPoint());
      ASSERT_EQ(opened.size(), 1u);
      const QString text = QString::fromStdString(opened[0]);
      EXPECT_TRUE(safeTail.match(text).hasMatch()) << opened[0];
      // StrictMode makes any raw character that is not allowed in an address invalidate the URL,
      // on top of the pattern check above.
      const QUrl url(text, QUrl::StrictMode);
      ASSERT_TRUE(url.isValid()) << opened[0];
      EXPECT_EQ(url.scheme(), "https");
      EXPECT_EQ(url.host(), kProductWebAddress);
      EXPECT_EQ(url.path(), p.path);
      EXPECT_FALSE(url.hasFragment());
      // Decoding must give back the user exactly: "a&user=root" stays one value, not an extra user
      // pair.
      EXPECT_EQ(QUrlQuery(url).queryItems(QUrl::FullyDecoded), p.query(user));
    }
  }
}

TEST_F(FrmImagesTest, SelectionCommandsGoToTheEffectsList) {
  for (int index : {0, 1, 2}) {
    SCOPED_TRACE(::testing::Message() << "item " << index);
    std::vector<int> effects;
    FrmImages window(context);
    window.setEffectsMenuOptions([&](int i) { effects.push_back(i); });
    // Selection items 0 to 2 are one indexed control. Each must reach the effects callback with
    // its own index, and only after the selection menu is the one shown.
    window.setPopUp(picking(window, "Mnu_ImgBrowser", index));
    window.PopUpSelection(QPoint(5, 5));
    EXPECT_EQ(shownMenu, window.selectionMenu());
    EXPECT_EQ(effects, std::vector<int>{index});
  }
}

// The temporary install folder has no help file, so Help takes the missing-file path. The text
// comes from the Spanish NoHelpFile key, and the title is the program title.
TEST_F(FrmImagesTest, HelpWithoutItsFileSaysSoInTheCurrentLanguage) {
  state.languageName = "Spanish";
  FrmImages window(context);
  window.setPopUp(picking(window, "Mnu_Help"));
  window.PopUpSettings(QPoint());
  ASSERT_EQ(dialogs.shown.size(), 1u);
  EXPECT_EQ(dialogs.shown[0].text, ReadINI(languagesFile(), "Spanish", "NoHelpFile", ""));
  EXPECT_FALSE(dialogs.shown[0].text.isEmpty());
  EXPECT_EQ(dialogs.shown[0].title, state.programTitle);
}

TEST_F(FrmImagesTest, AboutShowsTheAboutBoxTheOwnerConnected) {
  FrmImages window(context);
  window.setPopUp(picking(window, "Mnu_About"));
  // Before setAbout, choosing About must neither fail nor show a dialog. The count of 1 below also
  // shows that the first choice was not saved up for later.
  window.PopUpSettings(QPoint());  // not connected yet: nothing happens
  int shown = 0;
  window.setAbout([&] { ++shown; });
  window.PopUpSettings(QPoint());
  EXPECT_EQ(shown, 1);
  EXPECT_TRUE(dialogs.shown.empty());
}

}  // namespace
}  // namespace qv::manager
