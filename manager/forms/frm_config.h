// FrmConfig: the configuration window. It holds the settings database open
// while loaded, shows the owner's themes in a selector, creates, chooses and
// deletes themes, edits the chosen one on four pages, and ends with OK,
// Apply or Cancel. Every edit reaches the database at once; the backup is
// the undo point.
//
//   constructed --Load() (from the constructor)--> shown (Loaded)
//   shown --SelectTheme() / NewTheme() / DeleteTheme(): showTheme()--> shown (another theme)
//   shown --Ok() / Cancel() / RunNow() / window closed (Form_Unload)--> unloaded
//
// Which theme is current lives in one place, the theme rows (themes_);
// showTheme() is the one way to change it, and it makes the selector and
// the pages follow. After every operation the owner has exactly one active
// theme, and it is the one shown.
#pragma once

#include <QString>

#include <memory>
#include <vector>

#include "controls/control_list.h"
#include "controls/window_register.h"
#include "manager/core/program_state.h"
#include "manager/core/theme_rows.h"
#include "manager/pages/config_page.h"
#include "manager/pages/config_services.h"
#include "platform/database/database.h"

class QComboBox;
class QTabWidget;

namespace qv::manager {

class ConfigPicturesPage;
class ConfigDisplayPage;
class ConfigBackgroundPage;
class MusicCtrl;
class TextureSelector;

class FrmConfig : public controls::Form, public ConfigWindowAccess {
  Q_OBJECT
 public:
  FrmConfig(ManagerContext& context, ConfigServices& services, clock::Clock& clock = clock::systemClock());
  ~FrmConfig() override;

  // ConfigWindowAccess
  ManagerContext& Context() override { return context_; }
  clock::Clock& Clock() override { return clock_; }
  bool Loading() const override { return loading_; }
  bool SaveValue(const QString& column, const db::Value& value) override;
  std::optional<db::Value> ThemeField(const QString& column) const override;
  void UnloadTextureTaster() override;
  void PopUpEffectsMenu(const QPoint& globalPos) override { services_.PopUpEffectsMenu(globalPos); }

  void Form_Unload() override;

  db::Database& DB() { return db_; }
  qint64 CurrentThemeId() const { return themes_.CurrentId(); }
  const controls::ControlList& controls() const { return controls_; }
  ConfigPicturesPage& PicturesPage() { return *pictures_; }
  TextureSelector* Textures() const { return textures_; }
  ConfigDisplayPage& DisplayPage() { return *display_; }
  void EffectsMenuOptions(int index);

  // The user's commands.
  void SelectTheme(int index);  // a theme chosen in the selector
  void NewTheme();
  void DeleteTheme();
  void Apply();
  void Ok();
  void Cancel();
  void RunNow();

 private:
  std::vector<controls::ControlDecl> table();
  void connectCommands();
  void Load();
  void captionPages();
  void chooseFirstTheme();
  bool EnsureTheme();
  void showTheme(qint64 id);
  void LoadTheme();
  void savePending();
  int indexOfTheme(qint64 id) const;
  QString text(const QString& key) const;

  ManagerContext& context_;
  ConfigServices& services_;
  clock::Clock& clock_;
  db::Database db_;
  ThemeRows themes_;
  std::unique_ptr<ConfigPicturesPage> pictures_;
  std::unique_ptr<ConfigDisplayPage> display_;
  std::unique_ptr<ConfigBackgroundPage> background_;
  std::vector<ConfigPage*> pages_;
  controls::ControlList controls_;
  QComboBox* selector_ = nullptr;
  QTabWidget* tabs_ = nullptr;
  MusicCtrl* music_ = nullptr;  // the sounds page
  TextureSelector* textures_ = nullptr;  // on the background page
  bool loaded_ = false;
  bool loading_ = false;
};

}  // namespace qv::manager
