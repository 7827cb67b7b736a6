// The launcher: its outline from the background picture, "Configure" with
// the backup rule and one configuration window, "Exit".
#include "manager/forms/frm_manager.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "manager/core/backup.h"
#include "manager/core/mod_screen_saver.h"
#include "platform/database/database_files.h"
#include "tests/qt_application.h"
#include "tests/support/scripted_dialogs.h"

namespace qv::manager {
namespace {

namespace fs = std::filesystem;

// Copies the picture, emblem and language assets and builds the settings database from the schema.
// Both windows are then declared as factories, and the configuration factory counts how often it
// is called.
class FrmManagerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    state.installFolder = dir.path() + "/";
    state.languageName = "English";
    for (const char* file : {"languages.ini", "launcher_fondo.png", "launcher_emblem.png", "logo_scr_chico.jpg"})
      fs::copy_file(fs::path(QV_SOURCE_DIR "/assets") / file, (dir.path() + "/" + file).toStdString());
    db::createDatabaseFromSchema(SettingsDatabasePath(state.installFolder), QV_SOURCE_DIR "/assets/schema.sql");
    // A plain Form stands in the configuration window; configsMade tells how many were created.
    windows.Declare(kConfigWindow, [this] {
      ++configsMade;
      return new controls::Form;
    });
    windows.Declare(kLauncherWindow, [this] { return new FrmManager(context); });
  }
  // Runs before the members are destroyed, so every window is unloaded while the state, dialogs
  // and register it refers to are still alive.
  void TearDown() override { windows.UnloadAll(); }
  FrmManager& launcher() { return *static_cast<FrmManager*>(windows.Show(kLauncherWindow)); }

  QTemporaryDir dir;
  ProgramState state;
  test::ScriptedDialogs dialogs;
  controls::WindowRegister windows;
  ManagerContext context{state, dialogs, windows};
  int configsMade = 0;
};

TEST_F(FrmManagerTest, TheWindowIsCutToItsPictureAndTranslated) {
  FrmManager& w = launcher();
  // The size comes from the 512 by 259 background picture; (505, 250) lies in its black corner.
  EXPECT_EQ(w.size(), QSize(512, 259));
  EXPECT_FALSE(w.mask().contains(QPoint(505, 250))) << "black outside the outline is cut away";
  EXPECT_TRUE(w.mask().contains(QPoint(200, 100)));
  EXPECT_EQ(w.windowTitle(), "Quorvane Control Manager");
  EXPECT_EQ(controls::CaptionOf(*w.controls().entry("Opcion", 1)), "Configure");
}

TEST_F(FrmManagerTest, APictureWithoutBlackLeavesTheWindowRectangular) {
  QImage white(512, 259, QImage::Format_RGB32);
  white.fill(Qt::white);
  white.save(dir.path() + "/launcher_fondo.png");
  // XOR with the full rectangle is empty only when the mask covers the whole window and nothing
  // more.
  EXPECT_TRUE(launcher().mask().xored(QRegion(0, 0, 512, 259)).isEmpty()) << "the whole window";
}

TEST_F(FrmManagerTest, ConfigureMakesABackupOnlyWhenNoneExistsAndOneWindow) {
  const std::string backup = BackupDatabasePath(state.installFolder).toStdString();
  launcher().Opcion(1);
  ASSERT_TRUE(fs::exists(backup)) << "after an OK dropped it, a fresh undo point";
  // Appending changes the file size, so a backup made again on the second Configure would show up
  // as a size change.
  std::ofstream(backup, std::ios::app) << "kept";
  const auto size = fs::file_size(backup);
  launcher().Opcion(1);
  EXPECT_EQ(fs::file_size(backup), size) << "an existing backup is kept";
  // Configure was chosen twice, but the configuration factory ran once.
  EXPECT_EQ(configsMade, 1);
}

TEST_F(FrmManagerTest, ExitLeavesTheConfigurationWindowRunning) {
  launcher().Opcion(1);
  // Option 5 is Exit: it must remove the launcher while leaving the configuration window opened by
  // option 1.
  launcher().Opcion(5);
  EXPECT_EQ(windows.Find(kLauncherWindow), nullptr);
  EXPECT_NE(windows.Find(kConfigWindow), nullptr);
}

}  // namespace
}  // namespace qv::manager
