// The entry of the screen saver: a show hosted by a screen-saver daemon, or
// one of the four modes.
#include "saver/mod_screen_saver.h"

#include <QApplication>
#include <QMessageBox>

#include <cstdio>
#include <cstdlib>

#include "controls/varios.h"
#include "platform/system/launch.h"
#include "platform/system/layout_names.h"
#include "platform/system/named_mutex.h"
#include "platform/system/os.h"
#include "saver/close_sequence.h"
#include "saver/command_line.h"
#include "saver/end_signals.h"
#include "saver/frm_preview.h"
#include "saver/hosted_show.h"
#include "saver/run_mode.h"
#include "saver/screen_save_active.h"
#include "saver/screen_shows.h"

namespace qv::saver {
namespace {

// Every show holds this per-user lock while it runs; the system drops it
// when the process ends, however it ends.

int Configure(const SaverProcess& process) {
  const QString manager = InstallFile(process.installFolder, QString::fromLatin1(names::kManagerProgram));
  if (!manager.isEmpty()) sys::startProgram(manager.toStdString(), {"/d"}, sys::WindowState::Normal);
  return 0;
}

int Preview(const SaverProcess& process, const QString& commandLine) {
  const std::optional<uint64_t> parent = ParentHandle(commandLine);
  if (parent) RunPreview(*parent, process.installFolder, process.title);
  return 0;
}

int ChangePassword(const SaverProcess& process, const QString& commandLine) {
  WriteScreenSaveActive(QStringLiteral("0"));
  const std::optional<uint64_t> parent = ParentHandle(commandLine);
  if (!parent || !sys::osServices().changeScreenSavePassword(*parent))
    QMessageBox::information(nullptr, process.title, QStringLiteral("The password couldn't be changed"));
  return 0;
}

// A show whose display goes away is ended by Qt with exit(): what of its
// close sequence needs no display runs then.
const SaverProcess* runningShow = nullptr;

void FinishOnExit() {
  if (runningShow) RunCloseSequenceWithoutDisplay(*runningShow);
}

// One window and one show per monitor; the first frame of every window is on
// the screen before the theme is read. The system's end signals run the
// close sequence; one that comes while the windows open (before the event
// loop runs) ends the show there. The instance lock is taken first and held
// until the mark is written, so two shows started together cannot both
// decide they are alone; a lock that cannot be used counts as another show,
// never as none.
int Run(SaverProcess& process) {
  sys::NamedMutex instance(names::kShowMutex, sys::NamedMutex::Decision::Held);
  if (!instance.valid())
    std::fprintf(stderr, "quorvane.scr: the show's instance lock cannot be used; another show is assumed\n");
  const bool anotherShow = instance.alreadyExisted() || !instance.valid();
  const bool go = PrepareRun(process, anotherShow);
  instance.endDecision();
  if (!go) return 0;
  ScreenShows shows(process);
  const EndSignals endSignals([&shows] { shows.EndNow(); });
  runningShow = &process;
  std::atexit(FinishOnExit);
  shows.PaintFirstFrames();
  shows.Open();
  const int code = shows.ending() ? 0 : QApplication::exec();
  runningShow = nullptr;
  return code;
}

}  // namespace

int Main(const QString& commandLine) {
  SaverProcess process = StartUp();
  switch (ModeFromCommandLine(commandLine)) {
    case SaverMode::Configure: return Configure(process);
    case SaverMode::Preview: return Preview(process, commandLine);
    case SaverMode::ChangePassword: return ChangePassword(process, commandLine);
    case SaverMode::Run: return Run(process);
  }
  return 0;
}

int Main(const QStringList& arguments) {
  const std::optional<HostedTarget> hosted =
      HostedTargetFromArguments(arguments, qEnvironmentVariable("XSCREENSAVER_WINDOW"));
  if (hosted) return RunHosted(StartUp(), *hosted);
  return Main(arguments.join(QLatin1Char(' ')));
}

}  // namespace qv::saver
