// The display a program draws on, chosen from the session's variables: X
// first, Wayland without it (the show in a sway session: Wayland first), X
// alone where a mode needs X, the order of QT_QPA_PLATFORM where it lists
// X or Wayland. A listening socket in the
// runtime folder stands for a compositor: the check only connects to it.
#include <gtest/gtest.h>

#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <QTemporaryDir>

#include <cstdlib>
#include <cstring>
#include <optional>
#include <ostream>
#include <string>

#include "platform/system/display_check.h"
#include "tests/platform/system/scoped_env.h"

namespace qv::sys {
namespace {

using qv::test::ScopedEnv;

class Compositor {
 public:
  explicit Compositor(const std::string& path) {
    socket_ = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    std::strncpy(address.sun_path, path.c_str(), sizeof(address.sun_path) - 1);
    listening_ = socket_ >= 0 && ::bind(socket_, reinterpret_cast<sockaddr*>(&address), sizeof(address)) == 0 &&
                 ::listen(socket_, 4) == 0;
  }
  ~Compositor() {
    if (socket_ >= 0) ::close(socket_);
  }
  bool listening() const { return listening_; }

 private:
  int socket_ = -1;
  bool listening_ = false;
};

// WAYLAND_DISPLAY's stand-ins: the live socket's name, a name nothing
// listens on, the live socket's whole path.
constexpr const char* kLive = "wayland-live";
constexpr const char* kDead = "wayland-dead";
constexpr const char* kLivePath = "<whole path>";

struct Case {
  const char* name;
  std::optional<std::string> qpa;
  std::optional<std::string> swaysock;
  std::optional<std::string> display;
  std::optional<std::string> wayland;
  bool runtimeDir;
  DisplayNeed need;
  std::string platform;  // QT_QPA_PLATFORM after prepareDisplay; "" when refused
  std::string problem;   // "" when none; <runtime> stands for the runtime folder
};

const Case kCases[] = {
    {"wayland_without_xwayland", {}, {}, {}, kLive, true, DisplayNeed::Any, "wayland", ""},
    {"wayland_by_whole_path", {}, {}, {}, kLivePath, false, DisplayNeed::Any, "wayland", ""},
    {"listed_order_wayland_first", "wayland;xcb", {}, {}, kLive, true, DisplayNeed::Any, "wayland", ""},
    // The order tried shows in the order of the reasons.
    {"show_on_sway_tries_wayland_first", {}, "/run/sway-ipc.sock", {}, kDead, true, DisplayNeed::FullScreen, "",
     "needs a display (Wayland: cannot connect to <runtime>/wayland-dead; X: DISPLAY is not set)"},
    {"show_elsewhere_tries_x_first", {}, {}, {}, kDead, true, DisplayNeed::FullScreen, "",
     "needs a display (X: DISPLAY is not set; Wayland: cannot connect to <runtime>/wayland-dead)"},
    {"other_platform_left_to_qt", "offscreen", {}, {}, {}, true, DisplayNeed::Any, "offscreen", ""},
    {"nothing", {}, {}, {}, {}, true, DisplayNeed::Any, "",
     "needs a display (X: DISPLAY is not set; Wayland: WAYLAND_DISPLAY is not set)"},
    {"both_gone", {}, {}, ":59999", kDead, true, DisplayNeed::Any, "",
     "needs a display (X: cannot open the display :59999; Wayland: cannot connect to <runtime>/wayland-dead)"},
    {"no_runtime_folder", {}, {}, {}, kLive, false, DisplayNeed::Any, "",
     "needs a display (X: DISPLAY is not set; Wayland: XDG_RUNTIME_DIR is not set)"},
    {"x_needed_on_wayland", {}, {}, {}, kLive, true, DisplayNeed::X, "", "needs an X display (DISPLAY is not set)"},
    {"x_needed_though_wayland_listed", "wayland", {}, {}, kLive, true, DisplayNeed::X, "",
     "needs an X display (DISPLAY is not set)"},
    {"wayland_listed_alone", "wayland", {}, {}, {}, true, DisplayNeed::Any, "",
     "needs a Wayland display (WAYLAND_DISPLAY is not set)"},
    {"x_listed_alone", "xcb", {}, {}, kLive, true, DisplayNeed::Any, "", "needs an X display (DISPLAY is not set)"},
};

void PrintTo(const Case& c, std::ostream* out) { *out << c.name; }

class DisplayCheck : public ::testing::TestWithParam<Case> {};

TEST_P(DisplayCheck, ChoosesOrSaysWhatIsMissing) {
  const Case& c = GetParam();
  QTemporaryDir runtime;
  ASSERT_TRUE(runtime.isValid());
  const std::string folder = runtime.path().toStdString();
  const Compositor compositor(folder + "/" + kLive);
  ASSERT_TRUE(compositor.listening());

  std::optional<std::string> wayland = c.wayland;
  if (wayland == kLivePath) wayland = folder + "/" + kLive;
  const ScopedEnv qpa("QT_QPA_PLATFORM", c.qpa);
  const ScopedEnv sway("SWAYSOCK", c.swaysock);
  const ScopedEnv display("DISPLAY", c.display);
  const ScopedEnv waylandDisplay("WAYLAND_DISPLAY", wayland);
  const ScopedEnv waylandSocket("WAYLAND_SOCKET", std::nullopt);
  const ScopedEnv runtimeDir("XDG_RUNTIME_DIR", c.runtimeDir ? std::optional(folder) : std::nullopt);

  std::string problem = c.problem;
  if (const size_t at = problem.find("<runtime>"); at != std::string::npos) problem.replace(at, 9, folder);
  EXPECT_EQ(displayProblem(c.need).value_or(""), problem);

  const std::optional<HeldDisplay> held = prepareDisplay("program", WithoutDisplay::Refuse, c.need);
  EXPECT_EQ(held.has_value(), c.platform != "");
  const char* chosen = std::getenv("QT_QPA_PLATFORM");
  if (!c.platform.empty()) {
    EXPECT_EQ(std::string(chosen ? chosen : ""), c.platform);
  }
}

INSTANTIATE_TEST_SUITE_P(Sessions, DisplayCheck, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

// A program that can work offscreen does so where no display answers.
TEST(DisplayCheckOffscreen, FallsBackWhereNoDisplayAnswers) {
  const ScopedEnv qpa("QT_QPA_PLATFORM", std::nullopt);
  const ScopedEnv display("DISPLAY", std::nullopt);
  const ScopedEnv waylandDisplay("WAYLAND_DISPLAY", std::nullopt);
  ASSERT_TRUE(prepareDisplay("program", WithoutDisplay::Offscreen).has_value());
  EXPECT_STREQ(std::getenv("QT_QPA_PLATFORM"), "offscreen");
}

}  // namespace
}  // namespace qv::sys
