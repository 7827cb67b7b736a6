// The session bus's address, and the default socket libdbus looks for.
#include "platform/system/session_bus.h"

#include <sys/stat.h>

#include <cstdlib>
#include <string>

namespace qv::sys {
namespace {

bool sessionBusRuns() {
  const char* address = std::getenv("DBUS_SESSION_BUS_ADDRESS");
  if (address && *address) return true;
  const char* runtime = std::getenv("XDG_RUNTIME_DIR");
  if (!runtime || !*runtime) return false;
  struct stat st {};
  return ::stat((std::string(runtime) + "/bus").c_str(), &st) == 0 && S_ISSOCK(st.st_mode);
}

}  // namespace

bool disableSessionBusAutolaunch() {
  if (sessionBusRuns()) return false;
  return ::setenv("DBUS_SESSION_BUS_ADDRESS", "disabled:", 1) == 0;
}

}  // namespace qv::sys
