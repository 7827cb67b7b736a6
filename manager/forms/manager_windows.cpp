// Which window each register name makes, and the services the windows ask
// of one another.
#include "manager/forms/manager_windows.h"

#include "controls/window_register.h"
#include "manager/core/mod_screen_saver.h"
#include "manager/forms/frm_about.h"
#include "manager/forms/frm_config.h"
#include "manager/forms/frm_images.h"
#include "manager/forms/frm_manager.h"
#include "manager/forms/frm_wallpaper.h"

namespace qv::manager {

// Over the configuration window, which asks for it, whichever window is active.
std::optional<QStringList> ManagerServices::ImportarImagenes(QString& folder, const QString& pattern) {
  return images_.ImportarImagenes(folder, pattern, context_.windows.Find(kConfigWindow));
}

std::optional<QStringList> ManagerServices::ImportarImagenesOCarpeta(QString& folder, QString& chosenFolder) {
  return images_.ImportarImagenes(folder, QString(), context_.windows.Find(kConfigWindow), &chosenFolder);
}

void ManagerServices::SetAsWallpaper(const QString& path, int style) {
  if (auto* setter = static_cast<FrmWallpaper*>(context_.windows.Load(kWallpaperWindow)))
    setter->SetAsWallpaper(path, style);
}

FrmImages* ManagerServices::menus() { return static_cast<FrmImages*>(context_.windows.Load(kMenuWindow)); }

void ManagerServices::PopUpSettingsMenu(const QPoint& at) {
  if (FrmImages* holder = menus()) holder->PopUpSettings(at);
}

void ManagerServices::PopUpEffectsMenu(const QPoint& at) {
  if (FrmImages* holder = menus()) holder->PopUpSelection(at);
}

void ManagerServices::UnloadMenuWindow() { context_.windows.Unload(kMenuWindow); }

namespace {

// The menu holder's commands reach the windows open now.
FrmImages* makeMenus(ManagerContext& context) {
  auto* holder = new FrmImages(context);
  holder->setEffectsMenuOptions([&context](int index) {
    if (auto* config = qobject_cast<FrmConfig*>(context.windows.Find(kConfigWindow))) config->EffectsMenuOptions(index);
  });
  holder->setAbout([&context] { context.windows.Show(kAboutWindow); });
  return holder;
}

}  // namespace

void DeclareWindows(ManagerContext& context, ManagerServices& services) {
  context.windows.Declare(kConfigWindow, [&context, &services] { return new FrmConfig(context, services); });
  context.windows.Declare(kLauncherWindow, [&context] { return new FrmManager(context); });
  context.windows.Declare(kAboutWindow, [&context] { return new FrmAbout(context); });
  context.windows.Declare(kMenuWindow, [&context] { return makeMenus(context); });
  context.windows.Declare(kWallpaperWindow, [&context] { return new FrmWallpaper(context); });
}

}  // namespace qv::manager
