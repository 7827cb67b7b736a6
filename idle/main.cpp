// quorvane-idle: starts the show (quorvane.scr /s, from this program's own
// folder) when the user has been idle for the screen-saver timeout, in
// sessions that have no screen-saver daemon of their own. While one serves
// the display (xscreensaver's window on the root, or a daemon's name on the
// session bus) it starts nothing, says so once, and counts a new idle
// period from the moment the daemon goes. One runs per user and display;
// SIGTERM, SIGINT and SIGHUP end it and give the X server its own saver
// settings back.
#include <QCoreApplication>
#include <QSocketNotifier>

#include <sys/socket.h>
#include <unistd.h>

#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <string>
#include <string_view>

#include "idle/idle_watch.h"
#include "idle/machine_state.h"
#include "idle/session_savers.h"
#include "idle/x_idle.h"
#include "platform/clock/qt_clock.h"
#include "platform/system/launch.h"
#include "platform/system/layout_names.h"
#include "platform/system/named_mutex.h"
#include "platform/system/package_home.h"

namespace {

namespace fs = std::filesystem;
using namespace qv::idle;

class Machine : public IdleMachine {
 public:
  Machine(XIdle& x, const SessionSavers& savers, fs::path saver) : x_(x), savers_(savers), saver_(std::move(saver)) {}
  int timeoutSeconds() override { return ReadTimeoutSeconds(); }
  IdleFacts look(int timeoutSeconds) override {
    // Another daemon serves the display: the server's saver is its to set.
    IdleFacts facts;
    facts.otherDaemon = x_.xscreensaverServes() ? "xscreensaver" : savers_.serving();
    lastDaemon_ = facts.otherDaemon;
    if (!facts.otherDaemon.empty()) return facts;
    // Another screen saver owns the server's saver: its settings stay as
    // they are, and a suspension cannot be seen.
    const bool owned = x_.ownsServerSaver();
    if (owned) x_.useTimeout(timeoutSeconds);
    if (const auto server = x_.serverSaver()) {
      facts.idleMs = server->idleMs;
      facts.serverSaverOn = owned ? server->on : true;
    }
    facts.switchOn = ScreenSaverSwitchOn();
    facts.showRunning = ShowHoldsItsMark();
    facts.fullScreenFocused = x_.fullScreenFocused();
    return facts;
  }
  // The daemon the last look found serving the display.
  const std::string& lastDaemon() const { return lastDaemon_; }
  bool startShow() override {
    const bool started = qv::sys::startProgram(saver_.string(), {"/s"}, qv::sys::WindowState::Normal);
    if (!started) std::cerr << "quorvane-idle: cannot start " << saver_.string() << "\n";
    return started;
  }

 private:
  XIdle& x_;
  const SessionSavers& savers_;
  fs::path saver_;
  std::string lastDaemon_;
};

int signalPipe[2] = {-1, -1};

void onSignal(int) {
  const char byte = 1;
  (void)!::write(signalPipe[1], &byte, 1);
}

bool WaylandWithoutX() {
  const char* session = std::getenv("XDG_SESSION_TYPE");
  const char* wayland = std::getenv("WAYLAND_DISPLAY");
  const char* display = std::getenv("DISPLAY");
  if (session && std::string_view(session) == "wayland") return true;
  return wayland && *wayland && !(display && *display);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc > 1) {
    std::cerr << "usage: quorvane-idle (no arguments; the timeout is the screen saver's)\n";
    return 2;
  }
  if (WaylandWithoutX()) {
    std::cerr << "quorvane-idle: this is a Wayland session, which gives no X idle time to watch; "
                 "choose Quorvane in the desktop's own screen-saver settings instead\n";
    return 3;
  }
  qv::sys::layOutHomeFromPackage();
  std::string problem;
  std::unique_ptr<XIdle> x = XIdle::Connect(&problem);
  if (!x) {
    std::cerr << "quorvane-idle: " << problem << "\n";
    return 1;
  }
  const qv::sys::NamedMutex mark(StarterMarkName(x->displayName()));
  if (mark.alreadyExisted()) {
    std::cout << "quorvane-idle: already running for display " << x->displayName() << "\n";
    return 0;
  }

  QCoreApplication app(argc, argv);
  if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, signalPipe) != 0) return 1;
  QSocketNotifier signalNotifier(signalPipe[0], QSocketNotifier::Read);
  QObject::connect(&signalNotifier, &QSocketNotifier::activated, &app, &QCoreApplication::quit);
  struct sigaction action {};
  action.sa_handler = onSignal;
  for (const int number : {SIGTERM, SIGINT, SIGHUP}) ::sigaction(number, &action, nullptr);

  if (!x->ownsServerSaver())
    std::cerr << "quorvane-idle: another screen saver runs on " << x->displayName()
              << "; programs that suspend the screen saver cannot be seen\n";
  const fs::path saver = fs::canonical("/proc/self/exe").parent_path() / qv::names::kSaverProgram;
  const SessionSavers savers;
  Machine machine(*x, savers, saver);
  qv::clock::QtClock clock;
  IdleWatch watch(clock, machine);
  Verdict last = Verdict::Idling;
  watch.onDecision([&](const Decision& decision, int timeout) {
    if (!x->alive()) app.exit(1);  // the X server went away: the session ended
    if (decision.verdict == last) return;
    last = decision.verdict;
    if (decision.verdict == Verdict::OtherDaemon) {
      std::cerr << "quorvane-idle: " << machine.lastDaemon() << " serves display " << x->displayName()
                << ": it starts the screen saver, so no show starts here until it ends" << std::endl;
      return;
    }
    std::cout << "quorvane-idle: " << VerdictName(decision.verdict);
    if (decision.verdict == Verdict::StartShow) std::cout << " after " << timeout << " s idle";
    std::cout << std::endl;
  });
  watch.start();
  return app.exec();
}
