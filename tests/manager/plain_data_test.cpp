// The configuration window over a theme whose name, picture folder, sounds,
// texture and a profile text hold markup or a direction override: every
// label, tool tip and question shows them as typed. A label read as markup
// would load the pictures it names, so formats are checked before any tool
// tip is shown.
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QHelpEvent>
#include <QLabel>
#include <QTextDocument>
#include <QToolTip>

#include <filesystem>

#include "controls/registro.h"
#include "manager/core/backup.h"
#include "manager/core/mod_screen_saver.h"
#include "manager/forms/config_pictures_page.h"
#include "manager/forms/frm_config.h"
#include "manager/lists/list_data.h"
#include "manager/lists/music_ctrl.h"
#include "manager/lists/previewer.h"
#include "manager/lists/texture_selector.h"
#include "tests/platform/database/settings_fixture.h"
#include "tests/platform/system/temp_home.h"
#include "tests/qt_application.h"
#include "tests/support/hostile_texts.h"
#include "tests/support/scripted_dialogs.h"

// gtest uses this overload to print a QString in a failure message as quoted UTF-8 text.
void PrintTo(const QString& text, std::ostream* os) { *os << '"' << text.toStdString() << '"'; }

namespace qv::manager {
namespace {

namespace fs = std::filesystem;
// The theme is added under this owner and the program state uses the same owner, so the window
// opens on this theme.
const QString kOwner = "ana";

// Qt reads a tool tip as rich text when it looks like it: what it shows.
QString shown(const QString& tip) {
  if (!Qt::mightBeRichText(tip)) return tip;
  QTextDocument document;
  document.setHtml(tip);
  return document.toPlainText();
}

// This asks the widget for its tool tip the way a mouse resting at its centre would, and returns
// the text as it is shown. It gives an empty text when no tool tip appears, and hides any shown
// tip so the next call starts clean.
QString shownToolTipOf(QWidget* widget) {
  const QPoint at = widget->rect().center();
  QHelpEvent request(QEvent::ToolTip, at, widget->mapToGlobal(at));
  QApplication::sendEvent(widget, &request);
  const QString tip = QToolTip::isVisible() ? shown(QToolTip::text()) : QString();
  QToolTip::hideText();
  return tip;
}

// This reads the tool tip the list model gives its first row, without showing anything on screen.
QString firstEntryToolTip(const ListData* list) {
  const PathListModel& entries = list->entries();
  return entries.data(entries.index(0), Qt::ToolTipRole).toString();
}

// Importing pictures answers with nothing and setting a wallpaper does nothing, so the window
// opens without those services.
class NoServices : public ConfigServices {
 public:
  std::optional<QStringList> ImportarImagenes(QString&, const QString&) override { return std::nullopt; }
  void SetAsWallpaper(const QString&, int) override {}
};

// The suite runs once for each text from HostileTexts.
class PlainDataTest : public ::testing::TestWithParam<QString> {
 protected:
  void SetUp() override {
    ASSERT_TRUE(fx.created());
    for (const char* file : {"languages.ini", "LOGO_qv_dark.jpg", "logo_scr_chico.jpg"})
      ASSERT_TRUE(QFile::copy(QV_SOURCE_DIR "/assets/" + QString(file), fx.folder() + file));
    // The state is built only after the language and logo files have been copied into the folder.
    state = ProgramStateFor(fx.folder());
    state.ownerName = kOwner;
    state.languageName = "English";
    // The register creates the window on demand, using this fixture's context and services.
    windows.Declare(kConfigWindow, [this] { return new FrmConfig(context, services); });
  }
  void TearDown() override { windows.UnloadAll(); }

  // A picture below the home folder; a "/" in the name makes folders.
  QString picture(const QString& relative) {
    const fs::path file = home.path() / relative.toStdString();
    fs::create_directories(file.parent_path());
    fs::copy_file(QV_SOURCE_DIR "/assets/logo_scr_chico.jpg", file);
    return QString::fromStdString(file.string());
  }
  FrmConfig& open() {
    // A start backup of the install folder is taken before the window is shown.
    TakeStartBackup(state.installFolder);
    return *static_cast<FrmConfig*>(windows.Show(kConfigWindow));
  }

  test::TempHome home;
  test::SettingsFixture fx;
  ProgramState state;
  test::ScriptedDialogs dialogs;
  controls::WindowRegister windows;
  ManagerContext context{state, dialogs, windows};
  NoServices services;
};

TEST_P(PlainDataTest, TheConfigurationWindowShowsTheThemesDataAsTyped) {
  const QString text = GetParam();
  const QString name = text.left(25);  // the longest name the database takes
  const qint64 theme = fx.addTheme(kOwner, name, true);
  ASSERT_NE(theme, 0);
  // The text becomes folder names, and the part after its last "/" becomes the file name; for
  // example, "a/b" gives photos/a/b/b.jpg.
  const QString photo = picture("photos/" + text + "/" + text.section('/', -1) + ".jpg");
  const QString song = picture("music/" + text + "/song.mid");
  const QString texture = picture("textures/" + text + "/tile.jpg");
  // No file is created at this path; only the text of the path is checked.
  const QString sound = "/sounds/" + text + ".wav";
  ASSERT_TRUE(fx.addPath(theme, "FILE", photo));
  ASSERT_TRUE(fx.addPath(theme, "MIDI", song));
  ASSERT_TRUE(fx.addPath(theme, "TILE", texture));
  ASSERT_TRUE(fx.setThemeField(theme, "wav1", sound));
  // The profile text is the language entry Sounds_Visitanos, written here as the hostile text.
  ASSERT_TRUE(WriteINI(LanguagesFile(state), "English", "Sounds_Visitanos", text));

  FrmConfig& window = open();
  ASSERT_EQ(window.controls().get<QComboBox>("Cmb_NomListas")->currentText(), name);
  TextureSelector* textures = window.Textures();
  // Choosing the texture fills the selector's full-path label with its path.
  textures->TextureChosen(texture);
  const auto* music = window.controls().get<MusicCtrl>("Music_CTRL1");
  const struct {
    const char* field;
    const QLabel* label;
    QString text;
  } labels[] = {
      {"picture in a folder", window.controls().get<QLabel>("Lbl_Config_status"), photo},
      {"event sound", music->controls().get<QLabel>("Evento", 0), sound},
      {"profile text", music->controls().get<QLabel>("Path"), text},
      {"texture", textures->controls().get<QLabel>("Lbl_Fullpath"), texture},
  };
  for (const auto& l : labels) {
    ASSERT_NE(l.label, nullptr) << l.field;
    // Each label must use plain text and show its value unchanged.
    ASSERT_EQ(l.label->textFormat(), Qt::PlainText) << l.field;
    EXPECT_EQ(l.label->text(), l.text) << l.field;
  }

  EXPECT_EQ(shown(firstEntryToolTip(window.PicturesPage().List())), photo);
  EXPECT_EQ(shown(firstEntryToolTip(music->MusicList())), song);
  EXPECT_EQ(shown(firstEntryToolTip(textures->List())), texture);
  // This is the previewer's picture tool tip, read as it is actually displayed.
  EXPECT_EQ(shownToolTipOf(textures->Preview()->findChild<QLabel*>("Pic")), texture);

  window.DeleteTheme();  // answered No
  ASSERT_EQ(dialogs.count("question"), 1);
  // The question must name the theme exactly as it was typed.
  EXPECT_TRUE(dialogs.shown.back().text.contains(name)) << dialogs.shown.back().text.toStdString();
}

INSTANTIATE_TEST_SUITE_P(HostileTexts, PlainDataTest, ::testing::ValuesIn(test::HostileTexts()));

}  // namespace
}  // namespace qv::manager
