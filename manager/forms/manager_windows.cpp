// Which window each register name makes, and the services built so far.
#include "manager/forms/manager_windows.h"

#include <QApplication>

#include "controls/window_register.h"
#include "manager/core/mod_screen_saver.h"
#include "manager/forms/frm_config.h"
#include "manager/forms/frm_manager.h"

namespace qv::manager {

std::optional<QStringList> ManagerServices::ImportarImagenes(ProgramState& state) {
  return images_.ImportarImagenes(state.lastPictureFolder, QString(), QApplication::activeWindow());
}

void DeclareWindows(ManagerContext& context, ConfigServices& services) {
  context.windows.Declare(kConfigWindow, [&context, &services] { return new FrmConfig(context, services); });
  context.windows.Declare(kLauncherWindow, [&context] { return new FrmManager(context); });
}

}  // namespace qv::manager
