// The configuration window on a temporary install folder and database: the
// first start, theme selection, new and deleted themes, the pictures page,
// Apply, OK and Cancel. After every operation the owner has exactly one
// active theme, and it is the one the window shows.
#include "manager/forms/frm_config.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QListView>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "controls/frm_messages.h"
#include "controls/registro.h"
#include "manager/core/backup.h"
#include "manager/core/mod_screen_saver.h"
#include "manager/forms/config_pictures_page.h"
#include "manager/lists/list_data.h"
#include "manager/lists/previewer.h"
#include "manager/lists/texture_selector.h"
#include "platform/database/database_files.h"
#include "platform/database/settings_queries.h"
#include "tests/platform/system/temp_home.h"
#include "tests/qt_application.h"
#include "tests/support/scripted_dialogs.h"

namespace qv::manager {
namespace {

namespace fs = std::filesystem;
// The owner every test works as. The first-start key read in the first test is this name followed
// by FirstTime, so changing the name changes that key too.
const QString kOwner = "ana";

// Records what the window asks of the windows still to come; the image
// browser answers from a script.
class RecordingServices : public ConfigServices {
 public:
  // Records the folder and pattern it was asked for and returns the scripted answer. The pictures
  // test sets the answer to std::nullopt to stand for a cancelled browser, and the window then
  // adds nothing.
  std::optional<QStringList> ImportarImagenes(QString& folder, const QString& pattern) override {
    browserCalls.push_back({folder, pattern});
    return browserAnswer;
  }
  // Only collects the paths the window chose as wallpaper. The integer argument is ignored.
  void SetAsWallpaper(const QString& path, int) override { wallpapers << path; }
  std::optional<QStringList> browserAnswer;
  QStringList wallpapers;
  std::vector<std::pair<QString, QString>> browserCalls;  // folder, pattern
};

// Each test gets a fresh install folder under a temporary home, holding the files the window reads
// and a database built from the schema. The config window is declared with the register, so open()
// can create it again after Cancel, OK or a key has closed it.
class FrmConfigTest : public ::testing::Test {
 protected:
  void SetUp() override {
    install = home.path() / "Program Files" / "Quorvane";
    fs::create_directories(install);
    for (const char* file : {"languages.ini", "LOGO_qv_dark.jpg", "logo_scr_chico.jpg"})
      fs::copy_file(fs::path(QV_SOURCE_DIR "/assets") / file, install / file);
    // A failed schema load stops the test here, before any theme is written to a missing database.
    ASSERT_TRUE(db::createDatabaseFromSchema(database(), QV_SOURCE_DIR "/assets/schema.sql"));
    // The owner and the language are set after ProgramStateFor fills the state, so they override
    // whatever it chose.
    state = ProgramStateFor(QString::fromStdString(install.string()));
    state.ownerName = kOwner;
    state.languageName = "English";
    // The factory builds a new window on each Show. That window refers to this fixture's context
    // and services.
    windows.Declare(kConfigWindow, [this] { return new FrmConfig(context, services); });
  }
  // Closes any window still open while the context and services it refers to still exist.
  void TearDown() override { windows.UnloadAll(); }

  QString database() const { return QString::fromStdString((install / "qvsaver.mdb").string()); }
  // Each opening first takes the start backup. Cancel and Escape return to it, and OK removes it;
  // the OK tests check that qvsaver2.mdb is gone.
  FrmConfig& open() {
    TakeStartBackup(state.installFolder);
    return *static_cast<FrmConfig*>(windows.Show(kConfigWindow));
  }
  // Returns null once the window has been closed, which is how the close tests check for closure.
  FrmConfig* window() { return static_cast<FrmConfig*>(windows.Find(kConfigWindow)); }
  QComboBox* selector() { return window()->controls().get<QComboBox>("Cmb_NomListas"); }
  ListData* pictures() { return window()->PicturesPage().List(); }
  // Reads a window text from the English section of the languages file, with "" when the key is
  // missing.
  QString text(const char* key) { return ReadINI(LanguagesFile(state), "English", key, ""); }

  // A theme row written directly, as an earlier session left it.
  qint64 addTheme(const QString& name, bool active, const QString& owner = kOwner) {
    db::Database db;
    db.Open(database());
    auto rs = db.OpenRecordset(db::settings::themesOfOwner(owner));
    rs->AddNew();
    // The new row's ID is read right after AddNew, before Update writes the row, so the caller can
    // later find the row by it.
    const qint64 id = *rs->Field("ID")->toInt();
    rs->SetField("Usuario", owner);
    rs->SetField("NomLista", name);
    rs->SetField("actual", db::Value::boolean(active));
    rs->Update();
    return id;
  }
  // Every picture is a copy of the same small JPEG under the given name. Overwriting lets a test
  // create the same name again.
  QString picture(const QString& name) {
    const fs::path file = home.path() / "photos" / name.toStdString();
    fs::create_directories(file.parent_path());
    fs::copy_file(QV_SOURCE_DIR "/assets/logo_scr_chico.jpg", file, fs::copy_options::overwrite_existing);
    return QString::fromStdString(file.string());
  }
  // (name, active) of every theme of the owner, in ID order.
  std::vector<std::pair<QString, bool>> themes() {
    db::Database db;
    db.Open(database(), db::Access::ReadOnly);
    std::vector<std::pair<QString, bool>> rows;
    // Stops at Eof, and also when the recordset fails to open, which gives an empty list.
    for (auto rs = db.OpenRecordset(db::settings::themesOfOwner(kOwner)); rs && !rs->Eof(); rs->MoveNext())
      rows.emplace_back(*rs->Field("NomLista")->toText(), *rs->Field("actual")->toBool());
    return rows;
  }
  // Exactly one active theme, and it is the one the window shows.
  void expectOneActiveShown() {
    db::Database db;
    db.Open(database(), db::Access::ReadOnly);
    auto active = db.OpenRecordset(db::settings::activeThemeOfUser(kOwner));
    ASSERT_TRUE(active);
    // Must be exactly one row. With none or several there is no single ID to compare, so the test
    // stops here.
    ASSERT_EQ(active->RecordCount(), 1);
    EXPECT_EQ(*active->Field("ID")->toInt(), window()->CurrentThemeId());
    // The selector stores theme IDs as item data. The shown theme is therefore compared by ID,
    // which still holds when two themes share a name.
    EXPECT_EQ(selector()->currentData().toLongLong(), window()->CurrentThemeId());
  }

  test::TempHome home;
  fs::path install;
  ProgramState state;
  // Questions take their answers from answers, name prompts take theirs from inputs, and shown
  // records every dialog in order.
  test::ScriptedDialogs dialogs;
  controls::WindowRegister windows;
  // Declared after state, dialogs and windows, which it binds to. Moving it above them would bind
  // it to members not yet built.
  ManagerContext context{state, dialogs, windows};
  RecordingServices services;
};

TEST_F(FrmConfigTest, AFirstStartMakesTheDefaultThemeSilentlyAndALaterOneIsAnnounced) {
  open();
  // On the first start the default theme is created active without any dialog.
  EXPECT_EQ(themes(), (std::vector<std::pair<QString, bool>>{{"Quorvane", true}}));
  EXPECT_TRUE(dialogs.shown.empty());
  EXPECT_EQ(ReadINI(SettingsFile(state), "SETTINGS", "anaFirstTime", ""), "1");
  expectOneActiveShown();

  // A single Yes for the delete question.
  dialogs.answers = {true};
  window()->DeleteTheme();
  // Deleting the only theme leaves one active Quorvane theme again, and this time a message
  // announces it.
  EXPECT_EQ(themes(), (std::vector<std::pair<QString, bool>>{{"Quorvane", true}}));
  ASSERT_EQ(dialogs.count("message"), 1);
  EXPECT_EQ(dialogs.shown.back().text, controls::MessageText(text("MsgConfig_SinListas"), {}));
  expectOneActiveShown();
}

TEST_F(FrmConfigTest, WithoutAnActiveThemeTheLastOneBecomesActive) {
  // All inactive. The last row added, Newest, has the highest ID, and bob's active theme is
  // neither listed nor counted.
  addTheme("Old", false);
  addTheme("Newest", false);
  addTheme("Bob's", true, "bob");
  open();
  EXPECT_EQ(selector()->currentText(), "Newest");
  EXPECT_EQ(selector()->count(), 2) << "only the owner's themes";
  expectOneActiveShown();
}

TEST_F(FrmConfigTest, DeletingSelectsTheItemThatMovedIntoPlaceOrTheNewLast) {
  for (const char* name : {"A", "B", "C", "D"}) addTheme(name, false);
  open();
  // One scripted answer per delete, in order: Yes, Yes, No.
  dialogs.answers = {true, true, false};
  window()->SelectTheme(1);
  window()->DeleteTheme();  // B: C moves into its place
  EXPECT_EQ(selector()->currentText(), "C");
  expectOneActiveShown();
  // After B is gone the list is A, C, D, so index 2 is D.
  window()->SelectTheme(2);
  window()->DeleteTheme();  // D, the last: C is the new last
  EXPECT_EQ(selector()->currentText(), "C");
  expectOneActiveShown();
  window()->DeleteTheme();  // answered No
  EXPECT_EQ(themes().size(), 2u);
  ASSERT_EQ(dialogs.count("question"), 3);
  EXPECT_EQ(dialogs.shown.back().look.icon, controls::MessageIcon::Question);
  // The question is marked destructive, so Enter answers No.
  EXPECT_TRUE(dialogs.shown.back().look.destructive) << "Enter keeps the theme";
}

TEST_F(FrmConfigTest, NewThemeNames) {
  // 25 characters, the stored maximum. The last case, cut to 25, becomes "Holidays in the
  // mountains", which equals this name and is refused as a duplicate.
  addTheme("Holidays in the mountains", true);  // 25 characters
  open();
  // Names are cut to their first 25 characters: "A very long name for a theme of 30" becomes "A
  // very long name for a th". Quotes and apostrophes are dropped. A name that is empty after that
  // is ignored silently. "summer" matches the existing "Summer" regardless of case.
  const struct {
    std::optional<QString> answer;
    QString stored;     // "" when no theme is added
    bool duplicate;
  } cases[] = {
      {"Summer", "Summer", false},
      {"A very long name for a theme of 30", "A very long name for a th", false},
      {"It's \"ours\"", "Its ours", false},
      {"'\"'", "", false},
      {"   ", "", false},
      {std::nullopt, "", false},
      {"summer", "", true},
      {"Holidays in the mountains of Peru", "", true},
  };
  for (const auto& c : cases) {
    // Each case starts from the count before it and from an empty dialog record, scripted with one
    // name answer.
    const size_t before = themes().size();
    dialogs.shown.clear();
    dialogs.inputs = {c.answer};
    window()->NewTheme();
    const std::string what = c.answer.value_or("(cancelled)").toStdString();
    if (c.stored.isEmpty()) {
      EXPECT_EQ(themes().size(), before) << what;
    } else {
      EXPECT_EQ(themes().back(), std::make_pair(c.stored, true)) << what;
      EXPECT_EQ(selector()->currentText(), c.stored) << what;
    }
    // Only a duplicate shows a message. A blank or cancelled name adds nothing without a word.
    EXPECT_EQ(dialogs.count("message"), c.duplicate ? 1 : 0) << what;
    expectOneActiveShown();
  }
  // Since shown was cleared at the start of each case, entry 0 is the name prompt of the last
  // case.
  EXPECT_EQ(dialogs.shown.at(0).maxLength, 25) << "the name field takes no more than is stored";
}

TEST_F(FrmConfigTest, SelectionIsByIdAndChoosingTheShownThemeDoesNothing) {
  // Both rows are named Twins, so only their IDs tell them apart.
  const qint64 first = addTheme("Twins", true);
  const qint64 second = addTheme("Twins", false);
  open();
  EXPECT_EQ(window()->CurrentThemeId(), first);
  // A texture in the preview would go with a reload of the theme.
  TextureSelector* textures = window()->Textures();
  const QString texture = state.installFolder + "LOGO_qv_dark.jpg";
  // A texture in the preview shows whether the theme was reloaded: a reload would replace it.
  ASSERT_TRUE(textures->List()->AddPaths({texture}, first));
  textures->TextureChosen(texture);
  // Index 0 is the theme already shown, so the preview keeps the texture.
  window()->SelectTheme(0);
  EXPECT_EQ(textures->Preview()->GetImagePath(), texture) << "no reload for the theme shown";
  // Selected by index but identified by ID: the second Twins row, despite its identical text.
  window()->SelectTheme(1);
  EXPECT_EQ(window()->CurrentThemeId(), second);
  expectOneActiveShown();
}

TEST_F(FrmConfigTest, PicturesAreAddedRemovedAndAVanishedOneRemovesOnlyItself) {
  open();
  services.browserAnswer = std::nullopt;  // cancelled
  window()->PicturesPage().AddPictures();
  EXPECT_EQ(pictures()->RecordCount(), 0);

  const QString a = picture("a.jpg"), b = picture("b.jpg"), c = picture("c.jpg"), d = picture("d.jpg");
  // Four paths, so the last added, d, becomes current.
  services.browserAnswer = QStringList{a, b, c, d};
  window()->PicturesPage().AddPictures();
  EXPECT_EQ(pictures()->RecordCount(), 4);
  EXPECT_EQ(window()->PicturesPage().PreviewTag(), d) << "the last added is current and shown";

  // Delete with two entries ticked removes those two, whichever is current.
  pictures()->setSelected(0, true);
  pictures()->setSelected(1, true);
  // Delete acts on the key release sent to the list view inside the list.
  QKeyEvent up(QEvent::KeyRelease, Qt::Key_Delete, Qt::NoModifier);
  QCoreApplication::sendEvent(pictures()->findChild<QListView*>(), &up);
  EXPECT_EQ(pictures()->RecordCount(), 2);
  // With a and b removed, c and d remain in that order.
  EXPECT_EQ(pictures()->entries().entry(0)->fullPath, c);

  // c vanishes while d is ticked: clicking c removes c alone.
  pictures()->setSelected(1, true);
  fs::remove(c.toStdString());
  pictures()->setListIndex(0);
  ASSERT_EQ(dialogs.count("message"), 1);
  EXPECT_EQ(dialogs.shown.back().text, controls::MessageText(text("MsgConfig_ImagenMovida"), {{"[N]", c}}));
  ASSERT_EQ(pictures()->RecordCount(), 1);
  EXPECT_EQ(pictures()->entries().entry(0)->fullPath, d);
}

TEST_F(FrmConfigTest, OnlyPicturesOfWallpaperTypesBecomeTheWallpaper) {
  open();
  // With the logo shown, SetWallpaper does nothing and shows no message.
  window()->PicturesPage().SetWallpaper();  // the logo is shown
  EXPECT_TRUE(services.wallpapers.isEmpty());
  EXPECT_TRUE(dialogs.shown.empty());
  // Upper-case .JPG is accepted, so the type check ignores case. .png is refused with a message.
  const QString png = picture("shot.png"), jpg = picture("CAMERA.JPG");
  window()->PicturesPage().ShowPreview(png);
  window()->PicturesPage().SetWallpaper();
  EXPECT_EQ(dialogs.shown.back().text, text("MsgConfig_WallapperType"));
  window()->PicturesPage().ShowPreview(jpg);
  window()->PicturesPage().SetWallpaper();
  EXPECT_EQ(services.wallpapers, QStringList{jpg});
}

TEST_F(FrmConfigTest, ApplyOkAndCancel) {
  open();
  dialogs.inputs = {QString("Applied")};
  window()->NewTheme();
  window()->Apply();
  dialogs.inputs = {QString("Cancelled")};
  window()->NewTheme();
  // Cancel returns to the last Apply: Applied stays active, Quorvane stays inactive, and Cancelled
  // is gone.
  window()->Cancel();
  EXPECT_EQ(window(), nullptr) << "Cancel closes the window";
  // Runs the posted deletion of the closed window before the database is read.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_EQ(themes(), (std::vector<std::pair<QString, bool>>{{"Quorvane", false}, {"Applied", true}}));

  open();
  dialogs.inputs = {QString("Kept")};
  window()->NewTheme();
  window()->Ok();
  // OK removes the backup file.
  EXPECT_FALSE(fs::exists(install / "qvsaver2.mdb"));
  EXPECT_EQ(themes().back(), std::make_pair(QString("Kept"), true));
}

// Escape is Cancel (the state of the last Apply comes back) and Enter is
// OK (the backup goes), wherever the focus is.
TEST_F(FrmConfigTest, EscapeIsCancelAndEnterIsOk) {
  // Keys go to the effects list, not to a button, to show that they act wherever the focus is.
  const auto key = [this](int qtKey, const char* text) {
    auto* effects = window()->controls().get<QWidget>("Lst_efectos");
    QKeyEvent press(QEvent::KeyPress, qtKey, Qt::NoModifier, QString::fromLatin1(text));
    QApplication::sendEvent(effects, &press);
  };
  open();
  // Apply here records the state with Quorvane alone, which Escape then restores.
  window()->Apply();
  dialogs.inputs = {QString("Escaped")};
  window()->NewTheme();
  key(Qt::Key_Escape, "\x1b");
  EXPECT_EQ(window(), nullptr) << "Escape closes the window";
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_EQ(themes(), (std::vector<std::pair<QString, bool>>{{"Quorvane", true}})) << "as Cancel";

  open();
  key(Qt::Key_Return, "\r");
  EXPECT_EQ(window(), nullptr) << "Enter closes the window";
  EXPECT_FALSE(fs::exists(install / "qvsaver2.mdb")) << "as OK";
}

// Tab from the picture list walks the page and the window's buttons in the
// order they are seen; every stop is a control that shows its focus.
TEST_F(FrmConfigTest, TabFromThePictureListWalksTheControlsInTheOrderTheyAreSeen) {
  open();
  QWidget* list = pictures()->findChild<QListView*>();
  ASSERT_NE(list, nullptr);
  QStringList walk;
  // The loop stops on returning to the list, or after 40 stops so that a chain not leading back
  // cannot loop forever. Counted stops are controls that take Tab focus, are visible and enabled
  // within the window, and have no focus proxy. An unnamed stop is listed by its class name.
  for (QWidget* w = list->nextInFocusChain(); w != list && walk.size() < 40; w = w->nextInFocusChain())
    if ((w->focusPolicy() & Qt::TabFocus) && w->isVisibleTo(window()) && w->isEnabledTo(window()) &&
        !w->focusProxy())
      walk << (w->objectName().isEmpty() ? QString(w->metaObject()->className()) : w->objectName());
  EXPECT_EQ(walk, (QStringList{"Set_wallpaper", "Aparicion_Rnd", "OK(1)", "OK(0)", "Cancelar(1)", "Minimizar",
                               "Cancelar(0)", "Btn_Menu", "Cmb_NomListas", "ListaOP(2)", "ListaOP(3)",
                               "Config_preview", "qt_tabwidget_tabbar", "ListaOP(1)", "ListaOP(0)"}));
}

TEST_F(FrmConfigTest, TheLongDropDownsOpenAsScrollingListsOfFifteen) {
  open();
  for (const char* name : {"Intervalo", "Cmb_NomListas"}) {
    auto* combo = window()->controls().get<QComboBox>(name);
    // 40 extra items make the list longer than fifteen rows, so the popup has to scroll.
    combo->addItems(QStringList(40, QStringLiteral("more")));
    combo->showPopup();
    // Visible rows are the viewport height divided by one row's height. The range of 14 to 16
    // allows for a partly shown row.
    const int rows = combo->view()->viewport()->height() / combo->view()->sizeHintForRow(0);
    EXPECT_GE(rows, 14) << name;
    EXPECT_LE(rows, 16) << name;
    combo->hidePopup();
  }
}

TEST_F(FrmConfigTest, AStoredIntervalOutsideTheListSelectsNothingAndWritesNothing) {
  const qint64 id = addTheme("Odd", true);
  {
    db::Database db;
    db.Open(database());
    db::Query q = db::settings::themesOfOwner(kOwner);
    auto rs = db.OpenRecordset(q);
    rs->FindFirst(db::settings::themeWithId(id));
    rs->Edit();
    // 90 is not one of the intervals the combo offers.
    rs->SetField("intervalo", "90");
    rs->Update();
  }
  open();
  EXPECT_EQ(window()->controls().get<QComboBox>("Intervalo")->currentIndex(), -1);
  // Opening left the stored value unchanged, even though nothing in the list matched it.
  EXPECT_EQ(window()->ThemeField("intervalo")->toText(), "90");
}

}  // namespace
}  // namespace qv::manager
