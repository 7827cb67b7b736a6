// User name: LOGNAME, then USER, then the password entry; at most 99 characters.
#include "platform/system/user.h"

#include <gtest/gtest.h>
#include <pwd.h>
#include <unistd.h>

#include <optional>

namespace qv::sys {
namespace {

// An absent value unsets the variable, which differs from an empty value.
void setOrUnset(const char* variable, const std::optional<std::string>& value) {
  if (value)
    ::setenv(variable, value->c_str(), 1);
  else
    ::unsetenv(variable);
}

// LOGNAME comes first, an empty LOGNAME falls through to USER, with neither set the account comes
// from the password entry, and 150 characters are cut to 99.
TEST(UserName, SourcesInOrder) {
  // The account name the password entry holds for the effective user.
  const passwd* entry = getpwuid(geteuid());
  ASSERT_NE(entry, nullptr);
  const std::string account = entry->pw_name;
  struct Case {
    std::optional<std::string> logname, user;
    std::string expected;
  } cases[] = {
      {"ana", "bob", "ana"},
      {std::nullopt, "bob", "bob"},
      {"", "bob", "bob"},
      {std::nullopt, std::nullopt, account},
      {std::string(150, 'n'), std::nullopt, std::string(99, 'n')},
  };
  for (const Case& c : cases) {
    setOrUnset("LOGNAME", c.logname);
    setOrUnset("USER", c.user);
    EXPECT_EQ(userName(), c.expected);
  }
}

}  // namespace
}  // namespace qv::sys
