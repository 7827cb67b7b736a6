// The manager's single-instance windows, declared in the window register by
// the names the start-up and the other windows use, and the services the
// configuration window asks of the windows around it.
#pragma once

#include "manager/core/program_state.h"
#include "manager/pages/config_services.h"
#include "manager/lists/frm_image_browse.h"

namespace qv::manager {

class FrmImages;

// The services the configuration window asks of the windows around it.
class ManagerServices : public ConfigServices {
 public:
  explicit ManagerServices(ManagerContext& context) : context_(context), images_(context) {}
  // The image browser over the configuration window.
  std::optional<QStringList> ImportarImagenes(QString& folder, const QString& pattern) override;
  std::optional<QStringList> ImportarImagenesOCarpeta(QString& folder, QString& chosenFolder) override;
  // The wallpaper setter for the picture at path.
  void SetAsWallpaper(const QString& path, int style) override;
  // The settings menu and the selection menu of the menu holder.
  void PopUpSettingsMenu(const QPoint& at) override;
  void PopUpEffectsMenu(const QPoint& at) override;
  void UnloadMenuWindow() override;

 private:
  FrmImages* menus();

  ManagerContext& context_;
  ImageBrowser images_;
};

void DeclareWindows(ManagerContext& context, ManagerServices& services);

}  // namespace qv::manager
