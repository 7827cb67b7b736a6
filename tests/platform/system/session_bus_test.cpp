// Keeping a program from autolaunching a session bus: only where none runs,
// and a running one (by address or by the runtime folder's socket) is left
// as it is.
#include "platform/system/session_bus.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <QTemporaryDir>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>

#include "tests/platform/system/scoped_env.h"

namespace qv::sys {
namespace {

// None leaves XDG_RUNTIME_DIR unset; the others set it to a temporary folder that holds nothing, a
// socket bound at "bus", or a plain file named "bus".
enum class Runtime { None, Empty, BusSocket, BusFile };

// A listening Unix socket at path, closed with the object.
class Listening {
 public:
  // The address is value-initialised and at most size - 1 bytes are copied, so the path stays
  // zero-terminated even when it is too long.
  explicit Listening(const std::string& path) : fd_(::socket(AF_UNIX, SOCK_STREAM, 0)) {
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    std::strncpy(address.sun_path, path.c_str(), sizeof address.sun_path - 1);
    EXPECT_EQ(::bind(fd_, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
  }
  ~Listening() { ::close(fd_); }

 private:
  int fd_;
};

// disableSessionBusAutolaunch must return true exactly when it sets the address to "disabled:";
// otherwise the address must be left as it was.
TEST(SessionBusTest, DisabledOnlyWhereNoBusRuns) {
  const struct {
    const char* name;
    std::optional<std::string> address;
    Runtime runtime;
    std::optional<std::string> after;
  } cases[] = {
      {"an address", "unix:path=/run/user/1000/bus", Runtime::None, "unix:path=/run/user/1000/bus"},
      {"the runtime folder's socket", std::nullopt, Runtime::BusSocket, std::nullopt},
      {"an empty address and the socket", "", Runtime::BusSocket, ""},
      {"nothing", std::nullopt, Runtime::None, "disabled:"},
      {"a runtime folder without the socket", std::nullopt, Runtime::Empty, "disabled:"},
      {"a file named bus", "", Runtime::BusFile, "disabled:"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // A fresh folder for each case; the ScopedEnv objects declared after it are destroyed first,
    // restoring both variables before the folder goes away.
    QTemporaryDir runtime;
    const std::string bus = runtime.path().toStdString() + "/bus";
    std::optional<Listening> socket;
    if (c.runtime == Runtime::BusSocket) socket.emplace(bus);
    if (c.runtime == Runtime::BusFile) {
      // creat leaves an empty regular file at "bus", not a socket, which must not count as a
      // running bus.
      ASSERT_EQ(::close(::creat(bus.c_str(), 0600)), 0);
    }
    test::ScopedEnv runtimeEnv("XDG_RUNTIME_DIR", c.runtime == Runtime::None
                                                      ? std::nullopt
                                                      : std::optional(runtime.path().toStdString()));
    test::ScopedEnv address("DBUS_SESSION_BUS_ADDRESS", c.address);
    EXPECT_EQ(disableSessionBusAutolaunch(), c.after == "disabled:");
    const char* now = std::getenv("DBUS_SESSION_BUS_ADDRESS");
    // Compared as optionals, so an unset variable and an empty one are told apart.
    EXPECT_EQ(now ? std::optional<std::string>(now) : std::nullopt, c.after);
  }
}

}  // namespace
}  // namespace qv::sys
