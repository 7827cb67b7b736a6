// The manager's single-instance windows, declared in the window register by
// the names the start-up and the other windows use, and the services the
// configuration window asks of the windows around it.
#pragma once

#include "manager/core/program_state.h"
#include "manager/forms/config_services.h"
#include "manager/lists/frm_image_browse.h"

namespace qv::manager {

// The services built so far; the others keep their stand-ins.
class ManagerServices : public ConfigServices {
 public:
  explicit ManagerServices(ManagerContext& context) : images_(context) {}
  // The image browser over the active window, at and updating the last picture folder.
  std::optional<QStringList> ImportarImagenes(ProgramState& state) override;

 private:
  ImageBrowser images_;
};

void DeclareWindows(ManagerContext& context, ConfigServices& services);

}  // namespace qv::manager
