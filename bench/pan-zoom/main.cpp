// bench_pan_zoom: drives the real XShow control full screen on an X display
// in pan and zoom, as the show does: a photograph prepared for the screen,
// brought in with a transition, then drifting for --seconds (8 by default)
// of its display time (--drift-seconds, 10 by default). Prints the frame
// rate while drifting, the median, 99th-percentile and largest interval
// between painted frames, the process CPU time per painted frame, and, as
// bench_show does, the bytes the X server drew per frame, its CPU time per
// frame, one whole-frame copy timed in the same run, and the CPU of show
// and server together per frame in such copies. Run it under xvfb-run, e.g.
//   xvfb-run -a -s "-screen 0 1920x1080x24" bench_pan_zoom
#include <QApplication>
#include <QScreen>
#include <QTemporaryDir>
#include <QTimer>

#include <algorithm>
#include <cstdio>
#include <optional>
#include <vector>

#include "bench/common/frame_copy.h"
#include "bench/common/measures.h"
#include "bench/common/test_photo.h"
#include "bench/common/timed_show.h"
#include "bench/common/x_server.h"

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  using namespace qv::bench;
  const int recordSeconds = std::max(1, intOption(argc, argv, "--seconds", 8));
  const int driftSeconds = std::max(recordSeconds + 1, intOption(argc, argv, "--drift-seconds", 10));
  QTemporaryDir dir;
  const QString photo = qv::bench::WritePhoto(dir.path(), 0);

  TimedShow show;
  show.setPanZoom(true);
  show.setDriftMs(driftSeconds * 1000);
  show.setGeometry(QGuiApplication::primaryScreen()->geometry());  // also without a window manager
  show.showFullScreen();
  const QScreen* screen = show.screen();
  const double hz = screen && screen->refreshRate() > 0 ? screen->refreshRate() : 60.0;
  show.clock.start();
  const std::optional<pid_t> server = XServerPid();
  const bool serverKnown = server && ProcessCpuMs(*server);
  PresentedArea presented(uint32_t(show.winId()));
  show.presented = &presented;
  FrameCopyTimer copies(show.width(), show.height());

  double cpuMs = 0, serverMs = 0, recordedMs = 0;
  // After a second the window is up: the photo comes in with a transition;
  // once it is in, its drift is recorded.
  QTimer::singleShot(1000, [&] {
    copies.sample(3);
    show.loadPicture(photo);
    show.setEffect(118);  // "Fade"
    show.start();
    QTimer::singleShot(show.transitionMs() + 200, [&] {
      show.paints.clear();
      presented.reset();
      serverMs = -ServerCpuMs(server);
      cpuMs = -processCpuMs();
      recordedMs = -wallMs();
      show.recording = true;
      QTimer::singleShot(recordSeconds * 1000, [&] {
        show.recording = false;
        cpuMs += processCpuMs();
        serverMs += ServerCpuMs(server);
        recordedMs += wallMs();
        presented.drain();
        copies.sample(3);
        app.quit();
      });
    });
  });
  app.exec();

  const size_t frames = show.paints.size();
  if (frames < 2) {
    std::printf("no frames were painted\n");
    return 1;
  }
  std::vector<double> intervals;
  for (size_t i = 1; i < frames; ++i) intervals.push_back(show.paints[i] - show.paints[i - 1]);
  std::printf("# %dx%d, display %.1f Hz (frame %.2f ms), %zu painted frames in %.0f ms of drift "
              "(%d s of a %d s drift)\n",
              show.width(), show.height(), hz, 1000.0 / hz, frames, recordedMs, recordSeconds, driftSeconds);
  std::printf("fps_while_drifting=%.1f\n", double(frames) * 1000.0 / recordedMs);
  std::printf("median_interval_ms=%.2f\n", percentile(intervals, 0.5));
  std::printf("p99_interval_ms=%.2f\n", percentile(intervals, 0.99));
  std::printf("max_interval_ms=%.2f\n", *std::max_element(intervals.begin(), intervals.end()));
  std::printf("cpu_ms_per_frame=%.2f\n", cpuMs / double(frames));
  PrintServerFigures(presented, frames, 4.0 * show.width() * show.height(), copies.medianMs(), cpuMs,
                     serverKnown ? std::optional<double>(serverMs) : std::nullopt);
  return 0;
}
