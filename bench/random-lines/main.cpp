// Runs the empty-list animation at 1920x1080 on the real clock for a while
// (10 s unless a number of seconds is given) and prints the CPU time of the
// process (user + system) as a share of the wall time, with the number of
// paints and wipes seen. Uses Qt's offscreen platform unless QT_QPA_PLATFORM
// says otherwise (for instance xcb under xvfb-run).
#include <sys/resource.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QTimer>
#include <cstdio>
#include <cstdlib>

#include "saver/random_lines.h"

namespace {

double CpuSeconds() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  const auto seconds = [](const timeval& t) { return double(t.tv_sec) + double(t.tv_usec) / 1e6; };
  return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

// Counts the paint events the control receives.
class PaintCounter : public QObject {
 public:
  int paints = 0;

 protected:
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() == QEvent::Paint) ++paints;
    return false;
  }
};

}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  const double seconds = argc > 1 ? std::atof(argv[1]) : 10.0;
  if (!(seconds > 0)) {
    std::fprintf(stderr, "usage: bench_random_lines [seconds]\n");
    return 2;
  }

  qv::saver::RandomLines lines;
  int wipes = 0;
  lines.SetPutOwnerOnTop([&] { ++wipes; });
  PaintCounter counter;
  lines.installEventFilter(&counter);
  lines.setGeometry(0, 0, 1920, 1080);
  lines.show();
  app.processEvents();

  const double cpuStart = CpuSeconds();
  QElapsedTimer wall;
  wall.start();
  lines.Iniciar();
  QTimer::singleShot(int(seconds * 1000), Qt::PreciseTimer, &app, &QApplication::quit);
  app.exec();
  lines.Detener();
  const double cpu = CpuSeconds() - cpuStart;
  const double elapsed = double(wall.nsecsElapsed()) / 1e9;

  std::printf("platform=%s size=1920x1080 seconds=%.2f paints=%d wipes=%d\n",
              qPrintable(QGuiApplication::platformName()), elapsed, counter.paints, wipes);
  std::printf("cpu_percent=%.1f\n", cpu / elapsed * 100.0);
  return 0;
}
