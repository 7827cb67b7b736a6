// Which window each register name makes.
#include "manager/forms/manager_windows.h"

#include "controls/window_register.h"
#include "manager/core/mod_screen_saver.h"
#include "manager/forms/frm_config.h"

namespace qv::manager {

void DeclareWindows(ManagerContext& context, ConfigServices& services) {
  context.windows.Declare(kConfigWindow, [&context, &services] { return new FrmConfig(context, services); });
}

}  // namespace qv::manager
