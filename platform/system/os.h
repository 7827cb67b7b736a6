// Services that differ between operating-system families. The saver reaches
// them through one interface so that tests can drive the "95" family (with
// its screen-saver password) on this machine, which is of the "NT" family.
#pragma once

#include <cstdint>
#include <optional>

namespace qv::sys {

class OsServices {
 public:
  virtual ~OsServices() = default;
  // 1 = the "95" family, 2 = the "NT" family.
  virtual int platformId() const = 0;
  // Asks the user for the screen-saver password. true = correct;
  // std::nullopt = the service is missing or failed.
  virtual std::optional<bool> verifyScreenSavePassword(uint64_t window) = 0;
  // Lets the user change the screen-saver password; false when unavailable.
  virtual bool changeScreenSavePassword(uint64_t parentWindow) = 0;
};

// This machine's services, or the ones a test installed.
OsServices& osServices();
// Installs services (not owned); nullptr restores this machine's.
void setOsServices(OsServices* services);

}  // namespace qv::sys
