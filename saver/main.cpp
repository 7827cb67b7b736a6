// quorvane.scr: the screen saver module. Windows handed it one command line;
// here the arguments are joined back into that line, unless a screen-saver
// daemon runs the show in a window of its own. Every mode needs a display;
// without one it says so and ends. The show and the other windows draw on X
// (Xwayland in a Wayland session) or, without it, on Wayland (the show in a
// sway session on Wayland first, to cover every output); the preview and a
// hosted show live in another program's X window and need X. Nothing
// here needs the D-Bus session bus, so where none runs the show starts none;
// configure mode only starts the manager, which keeps the session's
// environment.
#include <QApplication>
#include <QStringList>

#include "platform/system/display_check.h"
#include "platform/system/package_home.h"
#include "platform/system/session_bus.h"
#include "saver/command_line.h"
#include "saver/frame_memory.h"
#include "saver/mod_screen_saver.h"

namespace {

// What the arguments ask for, read as Main reads them.
struct Asked {
  bool hosted = false;
  qv::saver::SaverMode mode = qv::saver::SaverMode::Run;

  bool startsTheManager() const { return !hosted && mode == qv::saver::SaverMode::Configure; }
  qv::sys::DisplayNeed need() const {
    if (hosted || mode == qv::saver::SaverMode::Preview) return qv::sys::DisplayNeed::X;
    return mode == qv::saver::SaverMode::Run ? qv::sys::DisplayNeed::FullScreen : qv::sys::DisplayNeed::Any;
  }
};

Asked askedFor(int argc, char** argv) {
  QStringList args;
  for (int i = 1; i < argc; ++i) args << QString::fromLocal8Bit(argv[i]);
  return {qv::saver::HostedTargetFromArguments(args, qEnvironmentVariable("XSCREENSAVER_WINDOW")).has_value(),
          qv::saver::ModeFromCommandLine(args.join(QLatin1Char(' ')))};
}

}  // namespace

int main(int argc, char** argv) {
  qv::sys::layOutHomeFromPackage();
  const Asked asked = askedFor(argc, argv);
  const auto display = qv::sys::prepareDisplay("quorvane.scr", qv::sys::WithoutDisplay::Refuse, asked.need());
  if (!display) return 1;
  if (!asked.startsTheManager()) qv::sys::disableSessionBusAutolaunch();
  QApplication app(argc, argv);
  QApplication::setQuitOnLastWindowClosed(false);
  qv::saver::KeepFrameMemory();
  QStringList args = QApplication::arguments();
  args.removeFirst();
  return qv::saver::Main(args);
}
