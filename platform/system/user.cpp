// User name lookup: environment first, then the password database.
#include "platform/system/user.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>

namespace qv::sys {
namespace {

// Counted in bytes, since resize below cuts the string by bytes.
constexpr std::size_t kMaxNameLength = 99;

std::string fromEnvironment(const char* variable) {
  const char* value = std::getenv(variable);
  return value ? std::string(value) : std::string();
}

std::string fromPasswordEntry() {
  const passwd* entry = getpwuid(geteuid());
  return (entry && entry->pw_name) ? std::string(entry->pw_name) : std::string();
}

}  // namespace

std::string userName() {
  std::string name = fromEnvironment("LOGNAME");
  // An empty variable counts as unset, so an empty LOGNAME falls through to USER and then to the
  // password entry of the effective user id, not the real one.
  if (name.empty()) name = fromEnvironment("USER");
  if (name.empty()) name = fromPasswordEntry();
  if (name.size() > kMaxNameLength) name.resize(kMaxNameLength);
  return name;
}

}  // namespace qv::sys
