// quorvane-idle: starts the show (quorvane.scr /s, from this program's own
// folder) when the user has been idle for the screen-saver timeout, in
// sessions that have no screen-saver daemon of their own: X sessions, and
// the Wayland sessions of GNOME, Plasma and wlroots compositors, whose
// own blanking and lock come after the show. The idle time comes from the
// source the session offers (idle_sources.h). While another daemon serves
// the session (xscreensaver's window on the root, or a daemon's name on
// the session bus) it starts nothing, says so once, and counts a new idle
// period from the moment the daemon goes; while a program inhibits the
// screen saver it waits. One runs per user and session; SIGTERM, SIGINT
// and SIGHUP end it and give the X server its own saver settings back.
#include <QCoreApplication>
#include <QSocketNotifier>

#include <sys/socket.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>
#include <iostream>
#include <memory>
#include <optional>
#include <string>

#include "idle/desktop_delay.h"
#include "idle/idle_sources.h"
#include "idle/idle_watch.h"
#include "idle/machine_state.h"
#include "idle/session_inhibitors.h"
#include "idle/session_savers.h"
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
  Machine(IdleSource& source, const SessionSavers& savers, SessionInhibitors& inhibitors, fs::path saver)
      : source_(source), savers_(savers), inhibitors_(inhibitors), saver_(std::move(saver)) {}
  int timeoutSeconds() override {
    const std::optional<int> desktop = desktop_.seconds();
    const int timeout = StarterTimeoutSeconds(ReadTimeoutSetting(), desktop);
    if (DesktopComesFirst(timeout, desktop) && !desktopSaid_) {
      desktopSaid_ = true;
      std::cerr << "quorvane-idle: the desktop blanks the screen after " << *desktop
                << " s idle, before the screen saver's timeout of " << timeout
                << " s, so the show is not seen; lengthen the desktop's idle delay or shorten the timeout "
                   "(README: Use it as your screen saver)"
                << std::endl;
    }
    return timeout;
  }
  IdleFacts look(int timeoutSeconds) override {
    IdleFacts facts;
    facts.otherDaemon = savers_.serving();
    const std::optional<IdleReading> reading = facts.otherDaemon.empty() ? source_.read(timeoutSeconds) : std::nullopt;
    if (reading && !reading->daemon.empty()) facts.otherDaemon = reading->daemon;
    lastDaemon_ = facts.otherDaemon;
    if (!facts.otherDaemon.empty()) return facts;
    if (reading) {
      facts.idleMs = reading->idleMs;
      facts.serverSaverOn = !reading->heldBack;
      facts.fullScreenFocused = reading->fullScreenFocused;
    }
    facts.inhibitor = inhibitors_.inhibitor();
    lastInhibitor_ = facts.inhibitor;
    facts.switchOn = ScreenSaverSwitchOn();
    facts.showRunning = ShowHoldsItsMark();
    return facts;
  }
  // The daemon the last look found serving the session.
  const std::string& lastDaemon() const { return lastDaemon_; }
  // Who inhibited the screen saver at the last look.
  const std::string& lastInhibitor() const { return lastInhibitor_; }
  bool startShow() override {
    const bool started = qv::sys::startProgram(saver_.string(), {"/s"}, qv::sys::WindowState::Normal);
    if (!started) std::cerr << "quorvane-idle: cannot start " << saver_.string() << "\n";
    return started;
  }

 private:
  IdleSource& source_;
  const SessionSavers& savers_;
  SessionInhibitors& inhibitors_;
  DesktopDelay desktop_;
  bool desktopSaid_ = false;
  fs::path saver_;
  std::string lastDaemon_;
  std::string lastInhibitor_;
};

int signalPipe[2] = {-1, -1};

void onSignal(int) {
  const char byte = 1;
  (void)!::write(signalPipe[1], &byte, 1);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc > 1) {
    std::cerr << "usage: quorvane-idle (no arguments; the timeout is the screen saver's)\n";
    return 2;
  }
  qv::sys::layOutHomeFromPackage();
  // The bus is asked while choosing: the application comes first.
  QCoreApplication app(argc, argv);
  std::string problem;
  std::unique_ptr<IdleSource> source = ChooseIdleSource(&problem);
  if (!source) {
    std::cerr << "quorvane-idle: " << problem << "\n";
    return 1;
  }
  const qv::sys::NamedMutex mark(StarterMarkName(source->session()));
  if (mark.alreadyExisted()) {
    std::cout << "quorvane-idle: already running for " << source->session() << "\n";
    return 0;
  }

  if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, signalPipe) != 0) return 1;
  QSocketNotifier signalNotifier(signalPipe[0], QSocketNotifier::Read);
  QObject::connect(&signalNotifier, &QSocketNotifier::activated, &app, &QCoreApplication::quit);
  struct sigaction action {};
  action.sa_handler = onSignal;
  for (const int number : {SIGTERM, SIGINT, SIGHUP}) ::sigaction(number, &action, nullptr);

  const fs::path saver = fs::canonical("/proc/self/exe").parent_path() / qv::names::kSaverProgram;
  std::cout << "quorvane-idle: idle time from " << source->name() << std::endl;
  const SessionSavers savers;
  // A Wayland session may have no one to take a video player's inhibition:
  // the starter takes it. An X session's players suspend the server's saver.
  SessionInhibitors inhibitors(IsWaylandSession());
  Machine machine(*source, savers, inhibitors, saver);
  qv::clock::QtClock clock;
  IdleWatch watch(clock, machine);
  Verdict last = Verdict::Idling;
  watch.onDecision([&](const Decision& decision, int timeout) {
    if (!source->alive()) app.exit(1);  // the display or compositor went away: the session ended
    if (decision.verdict == last) return;
    last = decision.verdict;
    if (decision.verdict == Verdict::OtherDaemon) {
      std::cerr << "quorvane-idle: " << machine.lastDaemon() << " serves display " << source->session()
                << ": it starts the screen saver, so no show starts here until it ends" << std::endl;
      return;
    }
    std::cout << "quorvane-idle: " << VerdictName(decision.verdict);
    if (decision.verdict == Verdict::StartShow) std::cout << " after " << timeout << " s idle";
    if (decision.verdict == Verdict::Inhibited) std::cout << ": " << machine.lastInhibitor();
    std::cout << std::endl;
  });
  watch.start();
  return app.exec();
}
