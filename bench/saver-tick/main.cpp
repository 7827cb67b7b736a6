// Measures the slide show's picture tick as the show runs it at 1920 x 1080:
// the worst time the user-interface thread spends in one tick, and the peak
// memory of the process, over a theme of many large photographs.
//
// Each tick is timed alone (the clock is advanced to the tick's moment and
// only the tick runs); between ticks the transition plays out and the next
// picture is left time to be decoded in the background, as during a show.
// Usage: bench_saver_tick [--pictures N] [--ticks N]
#include <sys/resource.h>
#include <time.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QImage>

#include "bench/common/test_photo.h"
#include <QPainter>
#include <QTemporaryDir>
#include <QThread>

#include <cstdio>

#include "platform/clock/manual_clock.h"
#include "saver/frame_memory.h"
#include "saver/frm_saver.h"
#include "saver/slide_show.h"

namespace {

constexpr QSize kScreen(1920, 1080);
constexpr int kDistinctPhotos = 4;
constexpr int kIntervalMs = 5000;
constexpr int kFrameMs = 16;
constexpr int kTransitionSpanMs = 75 * kFrameMs;  // more than the one-second transition

// CPU time of the calling thread: the user-interface thread's own work,
// whatever else the machine is doing.
double ThreadCpuMs() {
  timespec now{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
  return double(now.tv_sec) * 1e3 + double(now.tv_nsec) / 1e6;
}

double PeakRssMb() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return double(usage.ru_maxrss) / 1024.0;
}

}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  qv::saver::KeepFrameMemory();  // as the show does
  int pictures = 1000, ticks = 24;
  for (int i = 1; i + 1 < argc; i += 2) {
    if (QByteArray(argv[i]) == "--pictures") pictures = std::atoi(argv[i + 1]);
    if (QByteArray(argv[i]) == "--ticks") ticks = std::atoi(argv[i + 1]);
  }

  QTemporaryDir dir;
  QStringList photos;
  for (int i = 0; i < kDistinctPhotos; ++i) photos << qv::bench::WritePhoto(dir.path(), i);
  qv::ThemeSettings record;
  record.intervalo = "5";
  record.despliegue = 2;
  record.Efectos = QString(128, QLatin1Char('1'));
  // Every entry its own path, as in a real theme.
  for (int i = 0; i < pictures; ++i) {
    const QString link = QStringLiteral("%1/entry%2.jpg").arg(dir.path()).arg(i);
    QFile::link(photos[i % kDistinctPhotos], link);
    record.pictureList.push_back(link);
  }

  qv::saver::SaverProcess process;
  process.installFolder = dir.path() + "/";
  qv::saver::frmSaver window(process);
  qv::clock::ManualClock clock;
  qv::Shuffler shuffler;
  qv::saver::SlideShow show(window, record, kScreen, clock, shuffler);
  show.Open();
  clock.advance(4999);

  double worstCpuMs = 0, worstWallMs = 0;
  for (int tick = 0; tick < ticks; ++tick) {
    QElapsedTimer wall;
    const double cpuStart = ThreadCpuMs();
    wall.start();
    clock.advance(1);  // the tick alone
    const double wallMs = double(wall.nsecsElapsed()) / 1e6;
    const double cpuMs = ThreadCpuMs() - cpuStart;
    if (tick > 0) {  // the first tick decodes on the spot: nothing was prepared before it
      worstCpuMs = std::max(worstCpuMs, cpuMs);
      worstWallMs = std::max(worstWallMs, wallMs);
    }
    std::printf("tick %d cpu %.2f ms wall %.2f ms\n", tick, cpuMs, wallMs);
    for (int t = 0; t < kTransitionSpanMs; t += kFrameMs) clock.advance(kFrameMs);  // the transition plays out
    QThread::msleep(1500);  // the next picture decodes in the background
    clock.advance(kIntervalMs - 1 - kTransitionSpanMs);
  }
  // The wall time also counts the other programs of this machine; the CPU
  // time of the thread is the tick's own work.
  std::printf("tick_wall_ms=%.2f\n", worstWallMs);
  std::printf("tick_ui_ms=%.2f\n", worstCpuMs);
  std::printf("peak_rss_mb=%.1f\n", PeakRssMb());
  return 0;
}
