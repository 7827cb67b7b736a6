// The manager's single-instance windows, declared in the window register by
// the names the start-up and the other windows use.
#pragma once

#include "manager/core/program_state.h"
#include "manager/forms/config_services.h"

namespace qv::manager {

void DeclareWindows(ManagerContext& context, ConfigServices& services);

}  // namespace qv::manager
