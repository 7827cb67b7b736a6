// quorvane.scr: the screen saver module. Windows handed it one command line;
// here the arguments are joined back into that line, unless a screen-saver
// daemon runs the show in a window of its own. Every mode needs the X
// display; without one it says so and ends. Nothing here needs the D-Bus
// session bus, so where none runs the show starts none; configure mode only
// starts the manager, which keeps the session's environment.
#include <QApplication>
#include <QStringList>

#include "platform/system/display_check.h"
#include "platform/system/package_home.h"
#include "platform/system/session_bus.h"
#include "saver/command_line.h"
#include "saver/frame_memory.h"
#include "saver/mod_screen_saver.h"

namespace {

// Whether the arguments ask for configure mode, read as Main reads them.
bool startsTheManager(int argc, char** argv) {
  QStringList args;
  for (int i = 1; i < argc; ++i) args << QString::fromLocal8Bit(argv[i]);
  return !qv::saver::HostedTargetFromArguments(args, qEnvironmentVariable("XSCREENSAVER_WINDOW")) &&
         qv::saver::ModeFromCommandLine(args.join(QLatin1Char(' '))) == qv::saver::SaverMode::Configure;
}

}  // namespace

int main(int argc, char** argv) {
  qv::sys::layOutHomeFromPackage();
  const auto display = qv::sys::prepareDisplay("quorvane.scr", qv::sys::WithoutDisplay::Refuse);
  if (!display) return 1;
  if (!startsTheManager(argc, argv)) qv::sys::disableSessionBusAutolaunch();
  QApplication app(argc, argv);
  QApplication::setQuitOnLastWindowClosed(false);
  qv::saver::KeepFrameMemory();
  QStringList args = QApplication::arguments();
  args.removeFirst();
  return qv::saver::Main(args);
}
