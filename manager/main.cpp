// Quorvane Screen Saver.exe: the configuration manager. Its arguments are
// joined back into the one command line it was designed for. Without a
// display (the install step run from a terminal) it works offscreen and its
// messages go to standard error.
#include <QApplication>
#include <QStringList>

#include <cstdlib>
#include <memory>

#include "controls/dialogs.h"
#include "controls/focus_style.h"
#include "controls/window_register.h"
#include "manager/core/mod_screen_saver.h"
#include "manager/forms/manager_windows.h"

namespace {

bool hasDisplay() { return std::getenv("DISPLAY") || std::getenv("WAYLAND_DISPLAY"); }

}  // namespace

int main(int argc, char** argv) {
  if (!hasDisplay() && !std::getenv("QT_QPA_PLATFORM")) setenv("QT_QPA_PLATFORM", "offscreen", 1);
  QApplication app(argc, argv);
  QApplication::setStyle(new qv::controls::FocusMarkStyle);
  QApplication::setQuitOnLastWindowClosed(false);
  QStringList args = QApplication::arguments();
  args.removeFirst();

  const std::unique_ptr<qv::controls::Dialogs> dialogs = qv::controls::DialogsForPlatform();
  qv::controls::WindowRegister windows;
  qv::manager::ProgramState state = qv::manager::ProgramStateFor(QApplication::applicationDirPath());
  qv::manager::ManagerContext context{state, *dialogs, windows};
  qv::manager::ManagerServices services(context);
  qv::manager::DeclareWindows(context, services);
  return qv::manager::Main(args.join(QLatin1Char(' ')), context);
}
