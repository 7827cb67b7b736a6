// Measures the slide show's picture tick as the show runs it, one show per
// 1920 x 1080 monitor (one by default, side by side when more): the worst
// time the user-interface thread spends in one tick, and the peak memory of
// the process, over a theme of many large photographs.
//
// Each tick is timed alone (the clock is advanced to the tick's moment and
// only that monitor's tick runs; the monitors' ticks come a moment apart);
// between ticks the transitions play out and the next pictures are left time
// to be decoded in the background, as during a show (up to the rest of the
// interval). The monitors are offscreen screens.
// Usage: bench_saver_tick [--pictures N] [--ticks N] [--monitors N]
#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>
#include <QThread>

#include <cstdio>
#include <cstdlib>

#include "bench/common/measures.h"
#include "bench/common/test_photo.h"
#include "platform/clock/manual_clock.h"
#include "platform/xshow/widget/xshow.h"
#include "saver/frame_memory.h"
#include "saver/screen_shows.h"

namespace {

constexpr QSize kScreen(1920, 1080);
constexpr int kDistinctPhotos = 4;
constexpr int kIntervalMs = 5000;
constexpr int kFrameMs = 16;
constexpr int kTransitionSpanMs = 75 * kFrameMs;  // more than the one-second transition

// An offscreen screen per monitor, side by side.
QString WriteScreens(const QString& folder, int monitors) {
  QString screens;
  for (int i = 0; i < monitors; ++i)
    screens += QStringLiteral(R"(%1{"name": "monitor%2", "x": %3, "y": 0, "width": %4, "height": %5})")
                   .arg(i ? "," : "")
                   .arg(i)
                   .arg(i * kScreen.width())
                   .arg(kScreen.width())
                   .arg(kScreen.height());
  const QString path = folder + "/screens.json";
  QFile file(path);
  if (file.open(QIODevice::WriteOnly))
    file.write(QStringLiteral(R"({"windowFrameMargins": false, "screens": [%1]})").arg(screens).toUtf8());
  return path;
}

}  // namespace

int main(int argc, char** argv) {
  const int pictures = qv::bench::intOption(argc, argv, "--pictures", 1000);
  const int ticks = qv::bench::intOption(argc, argv, "--ticks", 24);
  const int monitors = std::max(1, qv::bench::intOption(argc, argv, "--monitors", 1));
  QTemporaryDir dir;
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
    qputenv("QT_QPA_PLATFORM", "offscreen:configfile=" + WriteScreens(dir.path(), monitors).toLocal8Bit());
  qInstallMessageHandler([](QtMsgType type, const QMessageLogContext&, const QString& message) {
    // Offscreen windows cannot be raised; the show raises its windows at every tick.
    if (!message.contains(QLatin1String("does not support raise()")))
      std::fprintf(stderr, "%s%s\n", type == QtWarningMsg ? "warning: " : "", qPrintable(message));
  });
  QApplication app(argc, argv);
  qv::saver::KeepFrameMemory();  // as the show does

  QStringList photos;
  for (int i = 0; i < kDistinctPhotos; ++i) photos << qv::bench::WritePhoto(dir.path(), i);
  qv::ThemeSettings theme;
  theme.intervalo = "5";
  theme.despliegue = 2;
  theme.Efectos = QString(128, QLatin1Char('1'));
  // Every entry its own path, as in a real theme.
  for (int i = 0; i < pictures; ++i) {
    const QString link = QStringLiteral("%1/entry%2.jpg").arg(dir.path()).arg(i);
    QFile::link(photos[i % kDistinctPhotos], link);
    theme.pictureList.push_back(link);
  }

  qv::saver::SaverProcess process;
  process.installFolder = dir.path() + "/";
  qv::clock::ManualClock clock;
  qv::saver::ScreenShows shows(process, clock, qv::media::systemMedia(), [] {});
  shows.PaintFirstFrames();
  shows.Open(theme);
  std::printf("monitors %zu:", shows.windows().size());
  for (const qv::saver::frmSaver* window : shows.windows())
    std::printf(" %dx%d+%d+%d", window->width(), window->height(), window->x(), window->y());
  std::printf("\n");
  const auto nextReady = [&] {
    for (const qv::saver::frmSaver* window : shows.windows()) {
      qv::saver::Show* show = shows.showOf(window);
      const qv::ThemeSettings& record = show->record();
      if (!show->slideShow().XS().pictureReady(record.pictureList.at(size_t(record.pictureIndex)))) return false;
    }
    return true;
  };
  // The first pictures decode in the background while the logo shows.
  QElapsedTimer logo;
  logo.start();
  while (!nextReady() && logo.elapsed() < 5000) QThread::msleep(10);
  clock.advance(4999);

  constexpr int kStagger = qv::saver::ScreenShows::kMonitorStaggerMs;
  const int count = int(shows.windows().size());
  double worstCpuMs = 0, worstWallMs = 0;
  for (int tick = 0; tick < ticks; ++tick) {
    for (int monitor = 0; monitor < count; ++monitor) {
      if (monitor > 0) clock.advance(kStagger - 1);  // the monitor before plays on
      QElapsedTimer wall;
      const double cpuStart = qv::bench::threadCpuMs();
      wall.start();
      clock.advance(1);  // this monitor's tick alone
      const double wallMs = double(wall.nsecsElapsed()) / 1e6;
      const double cpuMs = qv::bench::threadCpuMs() - cpuStart;
      if (tick > 0) {  // the first tick also starts the music and lays the background
        worstCpuMs = std::max(worstCpuMs, cpuMs);
        worstWallMs = std::max(worstWallMs, wallMs);
      }
      std::printf("tick %d monitor %d cpu %.2f ms wall %.2f ms\n", tick, monitor, cpuMs, wallMs);
    }
    const int since = (count - 1) * kStagger;  // time since the first monitor's tick
    for (int t = 0; t < kTransitionSpanMs; t += kFrameMs) clock.advance(kFrameMs);  // the transitions play out
    // The next pictures decode in the background, within what is left of the interval.
    QElapsedTimer waited;
    waited.start();
    while (!nextReady() && waited.elapsed() < kIntervalMs - kTransitionSpanMs - since) QThread::msleep(10);
    clock.advance(kIntervalMs - 1 - kTransitionSpanMs - since);
  }
  // The wall time also counts the other programs of this machine; the CPU
  // time of the thread is the tick's own work.
  std::printf("tick_wall_ms=%.2f\n", worstWallMs);
  std::printf("tick_ui_ms=%.2f\n", worstCpuMs);
  std::printf("peak_rss_mb=%.1f\n", qv::bench::peakRssMb());
  return 0;
}
