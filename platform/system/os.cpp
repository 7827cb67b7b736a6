// This machine's operating-system services: the "NT" family, which keeps no
// screen-saver password of its own, so neither password service exists.
#include "platform/system/os.h"

namespace qv::sys {
namespace {

class NtServices final : public OsServices {
 public:
  int platformId() const override { return 2; }
  std::optional<bool> verifyScreenSavePassword(uint64_t) override { return std::nullopt; }
  bool changeScreenSavePassword(uint64_t) override { return false; }
};

NtServices& machineServices() {
  static NtServices services;
  return services;
}

OsServices* installed = nullptr;

}  // namespace

OsServices& osServices() { return installed ? *installed : machineServices(); }

void setOsServices(OsServices* services) { installed = services; }

}  // namespace qv::sys
