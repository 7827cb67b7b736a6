// The interface language at the manager's start: the language file is never
// created by reading it, and a language without texts keeps the designed
// captions start after start.
#include "manager/language/interface_language.h"

#include <QTabWidget>
#include <QTimer>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>

#include "controls/registro.h"
#include "controls/varios.h"
#include "controls/window_register.h"
#include "manager/core/mod_screen_saver.h"
#include "manager/forms/frm_config.h"
#include "manager/forms/frm_manager.h"
#include "manager/pages/config_services.h"
#include "platform/database/database_files.h"
#include "tests/platform/system/temp_home.h"
#include "tests/qt_application.h"
#include "tests/support/scripted_dialogs.h"

namespace qv::manager {
namespace {

namespace fs = std::filesystem;

std::string readFile(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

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
  void TearDown() override { windows.UnloadAll(); }

  fs::path languages() const { return install / "languages.ini"; }
  void shipLanguages(const char* defaultLanguage) {
    fs::copy_file(QV_SOURCE_DIR "/assets/languages.ini", languages(), fs::copy_options::overwrite_existing);
    WriteINI(LanguagesFile(state), "LANGUAGES", "default", defaultLanguage);
  }
  // One normal start: the first window's texts are read once it shows,
  // then every window closes and the start ends.
  QStringList start(bool configWindow, const std::function<QStringList()>& captions) {
    std::ofstream(install / "settings.ini") << "[SETTINGS]\nMnu_HideSplash=" << (configWindow ? 1 : 0) << "\n";
    const QString first = configWindow ? kConfigWindow : kLauncherWindow;
    QStringList seen;
    QTimer shown;
    QObject::connect(&shown, &QTimer::timeout, [&] {
      const QWidget* window = windows.Find(first);
      if (!window || !window->isVisible()) return;
      shown.stop();
      seen = captions();
      windows.UnloadAll();
    });
    shown.start(10);
    Main("/d", context);
    return seen;
  }
  QStringList launcherCaptions() {
    const auto* launcher = static_cast<FrmManager*>(windows.Find(kLauncherWindow));
    if (!launcher) return {"no launcher"};
    QStringList captions;
    for (int i : {0, 1, 3, 4, 5}) captions << *controls::CaptionOf(*launcher->controls().entry("Opcion", i));
    return captions;
  }
  QStringList configCaptions() {
    const auto* config = static_cast<FrmConfig*>(windows.Find(kConfigWindow));
    if (!config) return {"no configuration window"};
    QStringList captions;
    const auto* tabs = config->controls().get<QTabWidget>("Tab_Config");
    for (int page = 0; page < tabs->count(); ++page) captions << tabs->tabText(page).trimmed();
    for (const auto& [name, index] : {std::pair{"OK", 1}, {"OK", 0}, {"Cancelar", 1}, {"Btn_Menu", -1}})
      captions << *controls::CaptionOf(*config->controls().entry(name, index));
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
const QStringList kDesignedConfig = {"Imágenes", "Tipo de Fondo", "Configuraciones", "Sonidos",
                                     "OK",       "Aplicar",       "Cancel",          "Menu"};
const QStringList kSpanishConfig = {"Imágenes", "Fondo", "Presentación", "Sonidos",
                                    "Aceptar",  "Aplicar", "Cancelar",   "Menú"};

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
       {"Go", "", "", "", ""}, {"", "", "", "", "", "", "", ""}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    fs::remove(languages());
    if (c.file) std::ofstream(languages()) << *c.file;
    if (c.shippedDefault) shipLanguages(c.shippedDefault);
    const std::optional<std::string> before =
        fs::exists(languages()) ? std::optional(readFile(languages())) : std::nullopt;
    for (int run = 0; run < 2; ++run) {
      SCOPED_TRACE(run == 0 ? "first start" : "second start");
      EXPECT_EQ(start(false, [this] { return launcherCaptions(); }), c.launcher);
      EXPECT_EQ(start(true, [this] { return configCaptions(); }), c.config);
      EXPECT_EQ(state.languageName, c.language);
    }
    if (!before) {
      EXPECT_FALSE(fs::exists(languages())) << "reading the language never creates the file";
    } else if (before->find("default=") == std::string::npos) {
      EXPECT_EQ(ReadINI(LanguagesFile(state), "LANGUAGES", "default", ""), "English") << "written back";
    } else {
      EXPECT_EQ(readFile(languages()), *before);
    }
  }
}

}  // namespace
}  // namespace qv::manager
