// The interface language at the manager's start: the language file is never
// created by reading it, a language without texts keeps the designed
// captions start after start, the locale a language takes for Qt's own
// texts, and Qt's standard buttons in the chosen language.
#include "manager/language/interface_language.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <QTimer>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>

#include "controls/dialogs.h"
#include "controls/registro.h"
#include "controls/varios.h"
#include "controls/window_register.h"
#include "manager/core/mod_screen_saver.h"
#include "manager/forms/frm_config.h"
#include "manager/forms/frm_manager.h"
#include "manager/language/selection_menu_texts.h"
#include "manager/pages/config_services.h"
#include "platform/database/database_files.h"
#include "tests/platform/system/temp_home.h"
#include "tests/qt_application.h"
#include "tests/support/qt_translation.h"
#include "tests/support/scripted_dialogs.h"

namespace qv::manager {
namespace {

namespace fs = std::filesystem;

// Reads the whole file as bytes; a missing file gives an empty string.
std::string readFile(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// The install holds the pictures the launcher and configuration windows load and a database built
// from the schema, and both windows are declared. No languages.ini is copied here, because each
// test decides what that file holds.
class InterfaceLanguageTest : public ::testing::Test {
 protected:
  void SetUp() override {
    install = home.path() / "Program Files" / "Quorvane";
    fs::create_directories(install);
    for (const char* file : {"launcher_fondo.png", "launcher_emblem.png", "logo_scr_chico.jpg", "LOGO_qv_dark.jpg"})
      fs::copy_file(fs::path(QV_SOURCE_DIR "/assets") / file, install / file);
    db::createDatabaseFromSchema(QString::fromStdString((install / "qvsaver.mdb").string()),
                                 QV_SOURCE_DIR "/assets/schema.sql");
    state = ProgramStateFor(QString::fromStdString(install.string()));
    windows.Declare(kLauncherWindow, [this] { return new FrmManager(context); });
    windows.Declare(kConfigWindow, [this] { return new FrmConfig(context, services); });
  }
  // Later tests of this program see Qt's English texts again.
  void TearDown() override {
    // Windows close before the translations change under them.
    windows.UnloadAll();
    // A blank state with only the English name is enough for UseQtTranslations.
    ProgramState english;
    english.languageName = "English";
    UseQtTranslations(english);
  }

  fs::path languages() const { return install / "languages.ini"; }
  // Overwrites any languages file with the shipped one, then sets the default language in its
  // [LANGUAGES] section.
  void shipLanguages(const char* defaultLanguage) {
    fs::copy_file(QV_SOURCE_DIR "/assets/languages.ini", languages(), fs::copy_options::overwrite_existing);
    WriteINI(LanguagesFile(state), "LANGUAGES", "default", defaultLanguage);
  }
  // One normal start: the first window's texts are read once it shows,
  // then every window closes and the start ends.
  QStringList start(bool configWindow, const std::function<QStringList()>& captions) {
    // Mnu_HideSplash chooses the first window: 1 pairs with the configuration window and 0 with
    // the launcher, matching `first` below.
    std::ofstream(install / "settings.ini") << "[SETTINGS]\nMnu_HideSplash=" << (configWindow ? 1 : 0) << "\n";
    const QString first = configWindow ? kConfigWindow : kLauncherWindow;
    QStringList seen;
    QTimer shown;
    // Polls every 10 ms until the first window is visible, then stops, reads its captions and
    // unloads every window so Main can return.
    QObject::connect(&shown, &QTimer::timeout, [&] {
      const QWidget* window = windows.Find(first);
      if (!window || !window->isVisible()) return;
      shown.stop();
      seen = captions();
      windows.UnloadAll();
    });
    shown.start(10);
    // `seen` stays empty if the window never showed.
    Main("/d", context);
    return seen;
  }
  QStringList launcherCaptions() {
    const auto* launcher = static_cast<FrmManager*>(windows.Find(kLauncherWindow));
    if (!launcher) return {"no launcher"};
    QStringList captions;
    // Launcher options 0, 1, 3, 4 and 5 are read, index 2 skipped, giving the five captions of
    // kDesignedLauncher.
    for (int i : {0, 1, 3, 4, 5}) captions << *controls::CaptionOf(*launcher->controls().entry("Opcion", i));
    return captions;
  }
  QStringList configCaptions() {
    const auto* config = static_cast<FrmConfig*>(windows.Find(kConfigWindow));
    if (!config) return {"no configuration window"};
    QStringList captions;
    // Four tab texts, four button captions, the label and three menu captions make the twelve
    // entries the expected lists hold.
    const auto* tabs = config->controls().get<QTabWidget>("Tab_Config");
    for (int page = 0; page < tabs->count(); ++page) captions << tabs->tabText(page).trimmed();
    // The index -1 reads Btn_Menu as a single control, not a member of an array.
    for (const auto& [name, index] : {std::pair{"OK", 1}, {"OK", 0}, {"Cancelar", 1}, {"Btn_Menu", -1}})
      captions << *controls::CaptionOf(*config->controls().entry(name, index));
    // Captions the pictures page sets itself: the count, and the list's selection menu.
    captions << config->controls().get<QLabel>("config_Label4")->text() << SelectionMenuCaptions(state);
    return captions;
  }

  test::TempHome home;
  fs::path install;
  ProgramState state;
  test::ScriptedDialogs dialogs;
  controls::WindowRegister windows;
  ManagerContext context{state, dialogs, windows};
  ConfigServices services;
};

// The launcher is designed in Spanish: its translation reads the same.
const QStringList kDesignedLauncher = {"Ejecutar", "Configurar", "Acerca de...", "Ayuda", "Salir"};
// The captions follow configCaptions' order; OK index 1 reads "OK" and OK index 0 reads "Aplicar".
const QStringList kDesignedConfig = {"Imágenes",          "Tipo de Fondo",       "Configuraciones",
                                     "Sonidos",           "OK",                  "Aplicar",
                                     "Cancel",            "Menu",                "Imágenes a desplegar:",
                                     "Seleccionar Todos", "Deseleccionar todos", "Invertir Selección"};
// "Imágenes en la lista: 0" is the pictures page's own count, which is zero with the empty
// database.
const QStringList kSpanishConfig = {"Imágenes",          "Fondo",               "Presentación",
                                    "Sonidos",           "Aceptar",             "Aplicar",
                                    "Cancelar",          "Menú",                "Imágenes en la lista: 0",
                                    "Seleccionar todos", "Deseleccionar todos", "Invertir selección"};

// Each case is started twice, and each start is done once on the launcher and once on the
// configuration window.
TEST_F(InterfaceLanguageTest, ALanguageWithoutTextsKeepsTheDesignedCaptionsStartAfterStart) {
  const struct {
    const char* what;
    std::optional<std::string> file;  // nullopt: no language file
    const char* shippedDefault;       // not null: the shipped file with this default
    QString language;
    QStringList launcher, config;
  } cases[] = {
      {"no language file", std::nullopt, nullptr, "English", kDesignedLauncher, kDesignedConfig},
      {"only [LANGUAGES]", "[LANGUAGES]\ndefault=English\n", nullptr, "English", kDesignedLauncher,
       kDesignedConfig},
      {"no section of the chosen language", std::nullopt, "Klingon", "Klingon", kDesignedLauncher, kDesignedConfig},
      {"the shipped file in Spanish", std::nullopt, "Spanish", "Spanish", kDesignedLauncher, kSpanishConfig},
      {"a file without a default", "[English]\nOpcion.cap[0]=Go\n", nullptr, "English",
       {"Go", "", "", "", ""}, QStringList(12, "")},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    fs::remove(languages());
    if (c.file) std::ofstream(languages()) << *c.file;
    if (c.shippedDefault) shipLanguages(c.shippedDefault);
    // The file's bytes are taken before any start, to compare with what the starts leave.
    const std::optional<std::string> before =
        fs::exists(languages()) ? std::optional(readFile(languages())) : std::nullopt;
    // The second start shows that whatever the first start wrote back changes no caption.
    for (int run = 0; run < 2; ++run) {
      SCOPED_TRACE(run == 0 ? "first start" : "second start");
      EXPECT_EQ(start(false, [this] { return launcherCaptions(); }), c.launcher);
      EXPECT_EQ(start(true, [this] { return configCaptions(); }), c.config);
      EXPECT_EQ(state.languageName, c.language);
    }
    // No file must stay absent, a file without a default must gain "English", and any other file
    // must be left byte for byte.
    if (!before) {
      EXPECT_FALSE(fs::exists(languages())) << "reading the language never creates the file";
    } else if (before->find("default=") == std::string::npos) {
      EXPECT_EQ(ReadINI(LanguagesFile(state), "LANGUAGES", "default", ""), "English") << "written back";
    } else {
      EXPECT_EQ(readFile(languages()), *before);
    }
  }
}

TEST_F(InterfaceLanguageTest, TheLocaleComesFromTheSectionOrFromTheLanguagesName) {
  // Portugues has its own Locale, Spanish has none, and German's Locale is empty.
  std::ofstream(languages()) << "[Portugues]\nLocale=pt_BR\n[Spanish]\nBtn_Menu.cap=x\n[German]\nLocale=\n";
  const struct {
    const char* language;
    const char* locale;
  } cases[] = {
      {"Portugues", "pt_BR"},  // its own key
      {"Spanish", "es_ES"},    // Qt's English name of the language
      {"spanish", "es_ES"},    // in any case
      {"German", "de_DE"},     // an empty key: the name tells
      {"Klingon", ""},         // neither
      {"", ""},
  };
  for (const auto& c : cases) {
    state.languageName = QString::fromUtf8(c.language);
    EXPECT_EQ(LanguageLocale(state), c.locale) << c.language;
  }
}

TEST_F(InterfaceLanguageTest, QtsStandardButtonsFollowTheLanguageAndAChangeReplacesThem) {
  shipLanguages("Spanish");
  const QString spanishYes = test::QtSpanish("QPlatformTheme", "&Yes");
  ASSERT_FALSE(spanishYes.isEmpty()) << "Qt's Spanish translation is installed";
  ASSERT_NE(spanishYes, "&Yes");

  state.languageName = "Spanish";
  // Returns true once Spanish is loaded; Klingon returns false and also drops the Spanish
  // translation loaded before it.
  ASSERT_TRUE(UseQtTranslations(state));
  EXPECT_EQ(QCoreApplication::translate("QPlatformTheme", "&Yes"), spanishYes);
  state.languageName = "Klingon";
  EXPECT_FALSE(UseQtTranslations(state));
  EXPECT_EQ(QCoreApplication::translate("QPlatformTheme", "&Yes"), "&Yes") << "the old translation is gone";
}

// The buttons of a modal dialog the service shows, read while it is open,
// which is then closed with its last button.
QStringList buttonsOfNextDialog(const std::function<void()>& show) {
  // The zero-time timer fires inside the modal dialog's own event loop. It reads the button box's
  // texts and queues a reject, so show() returns; sorting then makes the comparison ignore button
  // order.
  QStringList texts;
  QTimer::singleShot(0, [&] {
    QWidget* dialog = QApplication::activeModalWidget();
    if (!dialog) return;
    const QList<QAbstractButton*> buttons = dialog->findChild<QDialogButtonBox*>()->buttons();
    for (const QAbstractButton* b : buttons) texts << b->text();
    QMetaObject::invokeMethod(dialog, "reject", Qt::QueuedConnection);
  });
  show();
  texts.sort();
  return texts;
}

TEST_F(InterfaceLanguageTest, TheNamePromptAndTheQuestionShowQtsSpanishButtons) {
  shipLanguages("Spanish");
  // With the shipped default Spanish, StartLanguage gives "Spanish".
  state.languageName = StartLanguage(state);
  ASSERT_TRUE(UseQtTranslations(state));
  // Real dialogs take the place of the fixture's scripted ones here, so Qt builds the buttons
  // itself.
  controls::WindowDialogs dialogs;
  QStringList prompt = {test::QtSpanish("QPlatformTheme", "OK"), test::QtSpanish("QPlatformTheme", "Cancel")};
  QStringList question = {test::QtSpanish("QPlatformTheme", "&Yes"), test::QtSpanish("QPlatformTheme", "&No")};
  prompt.sort();
  question.sort();
  // An empty text would mean Qt's Spanish file lacks that string.
  ASSERT_FALSE(prompt.contains("")) << prompt.join(", ").toStdString();
  ASSERT_FALSE(question.contains("")) << question.join(", ").toStdString();
  EXPECT_EQ(buttonsOfNextDialog([&] { dialogs.InputBox("Nombre", "Quorvane", "", 0); }), prompt);
  EXPECT_EQ(buttonsOfNextDialog([&] { dialogs.Question("¿Eliminar?", "Quorvane", {.destructive = true}); }), question);
}

}  // namespace
}  // namespace qv::manager
