// Measures the image browser: listing a folder of 10,000 pictures into its
// list, and clicking a 5640x3172 JPEG: the user-interface thread's CPU time
// of the click (the size shows from the header; the picture is decoded on a
// worker thread) and the wall time until the picture is on screen.
//
// Build and run (release):
//   cmake -S . -B build/rel -G Ninja -DCMAKE_BUILD_TYPE=Release -DQV_SANITIZE=OFF
//   cmake --build build/rel --target bench_image_browser && build/rel/bin/bench_image_browser
// Usage: bench_image_browser [--pictures N] [--runs N]
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QTemporaryDir>
#include <QThread>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <vector>

#include "bench/common/test_photo.h"
#include "controls/dialogs.h"
#include "controls/window_register.h"
#include "manager/lists/frm_image_browse.h"

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

// Answers every dialog at once, with no or nothing, so no modal window can stop a run.
class SilentDialogs : public qv::controls::Dialogs {
 public:
  void Message(const QString&, const QString&) override {}
  bool Question(const QString&, const QString&, qv::controls::QuestionLook) override { return false; }
  std::optional<QString> InputBox(const QString&, const QString&, const QString&, int) override { return {}; }
  void Information(const QString&, const QString&) override {}
};

// Counts only the calling thread's CPU time, so decoding on the worker stays out of the click's
// figure.
double threadCpuMs() {
  timespec now{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
  return double(now.tv_sec) * 1e3 + double(now.tv_nsec) / 1e6;
}

double msSince(Clock::time_point from) { return std::chrono::duration<double, std::milli>(Clock::now() - from).count(); }

// Sorts its own copy, and the median is the element at size/2, the upper middle for an even count.
// A target of 0 or less prints no verdict; PASS needs the worst run under the target.
void report(const char* what, std::vector<double> times, double target) {
  std::sort(times.begin(), times.end());
  const double worst = times.back();
  if (target > 0)
    std::printf("  %-46s median %7.1f ms   worst %7.1f ms   target < %4.0f ms   %s\n", what, times[times.size() / 2],
                worst, target, worst < target ? "PASS" : "FAIL");
  else
    std::printf("  %-46s median %7.1f ms   worst %7.1f ms\n", what, times[times.size() / 2], worst);
}

}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  int pictures = 10000, runs = 5;
  // Options are read as name-value pairs from the first argument, so a name must sit at an odd
  // position, and an unknown name is skipped together with its value.
  for (int i = 1; i + 1 < argc; i += 2) {
    if (QByteArray(argv[i]) == "--pictures") pictures = std::atoi(argv[i + 1]);
    if (QByteArray(argv[i]) == "--runs") runs = std::atoi(argv[i + 1]);
  }
  QTemporaryDir dir;
  const QString many = dir.path() + "/many", one = dir.path() + "/one";
  QDir().mkpath(many);
  QDir().mkpath(one);
  const QString photo = qv::bench::WritePhoto(one, 0);
  // Hard links share the one photograph's data, so the big folder costs no more disk than one
  // file.
  for (int i = 0; i < pictures; ++i)
    fs::create_hard_link(photo.toStdString(), QStringLiteral("%1/picture%2.jpg").arg(many).arg(i).toStdString());

  qv::manager::ProgramState state;
  // Ends in a slash because file names are appended to it directly.
  state.installFolder = dir.path() + "/";
  QFile::copy(QV_SOURCE_DIR "/assets/languages.ini", state.installFolder + "languages.ini");
  state.languageName = "English";
  SilentDialogs dialogs;
  qv::controls::WindowRegister windows;
  qv::manager::ManagerContext context{state, dialogs, windows};

  std::printf("image browser: a folder of %d pictures, one %dx%d JPEG, %d runs\n", pictures,
              qv::bench::kPhotoSize.width(), qv::bench::kPhotoSize.height(), runs);
  std::vector<double> listing, clickCpu, shown;
  int listed = 0;
  QString size;
  for (int run = 0; run < runs; ++run) {
    // A new window is made each run and destroyed at the end of the loop body.
    qv::manager::FrmImageBrowse window(context);
    window.show();
    // The window's first events run before the clock starts, so the listing time holds only Open,
    // the events it leaves and one repaint.
    QCoreApplication::processEvents();
    auto start = Clock::now();
    window.Open(many, QString());
    QCoreApplication::processEvents();
    window.repaint();
    listing.push_back(msSince(start));
    listed = window.files().rowCount();

    // Opening the one-photograph folder stays outside the timing, and ClickFile(0) then picks that
    // photograph.
    window.Open(one, QString());
    QCoreApplication::processEvents();
    start = Clock::now();
    // The CPU figure spans the call alone, while the wall clock started above keeps running until
    // the preview is no longer pending.
    const double cpu = threadCpuMs();
    window.ClickFile(0);
    clickCpu.push_back(threadCpuMs() - cpu);
    // Read straight after the click, before the preview is done, so it holds only what the click
    // itself set.
    size = window.controls().get<QLabel>("Dimension")->text();
    // Each pass handles events for up to 5 ms and then sleeps 0.5 ms, so the wall figure can run a
    // little past the moment the preview lands.
    while (window.PreviewPending()) {
      QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
      QThread::usleep(500);
    }
    shown.push_back(msSince(start));
  }
  report("list the folder into the window", listing, 200);
  report("click the photograph: UI-thread CPU", clickCpu, 0);
  report("click to picture on screen (wall)", shown, 0);
  std::printf("  check: %d files listed (%d expected), size at the click: \"%s\"\n", listed, pictures,
              size.toLocal8Bit().constData());
  return 0;
}
