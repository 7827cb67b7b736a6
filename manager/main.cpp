// Quorvane Screen Saver.exe: the configuration manager. Its arguments are
// joined back into the one command line it was designed for. Without a
// display the install step (run by the installer from a terminal) works
// offscreen, its messages on the standard error; every other start needs
// the display for its windows and otherwise says so and ends.
#include <QApplication>
#include <QFile>
#include <QStringList>

#include <memory>

#include "controls/dialogs.h"
#include "controls/focus_style.h"
#include "controls/window_register.h"
#include "manager/core/mod_screen_saver.h"
#include "manager/forms/manager_windows.h"
#include "platform/system/display_check.h"
#include "platform/system/package_home.h"

namespace {

// The command decided before the toolkit starts: only the first two
// characters of the joined line count, and those are the first argument's.
bool isInstallStep(int argc, char** argv) {
  return argc > 1 && qv::manager::CommandFromCommandLine(QString::fromLocal8Bit(argv[1])) ==
                         qv::manager::ManagerCommand::Install;
}

}  // namespace

int main(int argc, char** argv) {
  qv::sys::layOutHomeFromPackage();
  using qv::sys::WithoutDisplay;
  const WithoutDisplay without =
      isInstallStep(argc, argv) ? WithoutDisplay::Offscreen : WithoutDisplay::Refuse;
  const auto display = qv::sys::prepareDisplay("Quorvane Screen Saver.exe", without);
  if (!display) return 1;
  QApplication app(argc, argv);
  QApplication::setStyle(new qv::controls::FocusMarkStyle);
  QApplication::setQuitOnLastWindowClosed(false);
  QStringList args = QApplication::arguments();
  args.removeFirst();

  const std::unique_ptr<qv::controls::Dialogs> dialogs = qv::controls::DialogsForPlatform();
  qv::controls::WindowRegister windows;
  qv::manager::ProgramState state = qv::manager::ProgramStateFor(
      QFile::decodeName(qv::sys::programFolder().c_str()));
  qv::manager::ManagerContext context{state, *dialogs, windows};
  qv::manager::ManagerServices services(context);
  qv::manager::DeclareWindows(context, services);
  return qv::manager::Main(args.join(QLatin1Char(' ')), context);
}
