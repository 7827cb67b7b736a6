// bench_pan_zoom: drives the real XShow control full screen on an X display
// in pan and zoom, as the show does: a photograph prepared for the screen,
// brought in with a transition, then drifting for --seconds (8 by default)
// of its display time (--drift-seconds, 10 by default). Prints the frame
// rate while drifting, the median, 99th-percentile and largest interval
// between painted frames, the process CPU time per painted frame, and the
// time of one whole-frame memcpy measured in the same run (the fastest of
// a few, taken before and after the drift), with the CPU per frame in such
// copies. Run it under xvfb-run, e.g.
//   xvfb-run -a -s "-screen 0 1920x1080x24" bench_pan_zoom
#include <QApplication>
#include <QElapsedTimer>
#include <QScreen>
#include <QTemporaryDir>
#include <QTimer>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <vector>

#include "bench/common/test_photo.h"
#include "platform/xshow/widget/xshow.h"

namespace {

double processCpuMs() {
  timespec ts{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &ts);
  return double(ts.tv_sec) * 1e3 + double(ts.tv_nsec) * 1e-6;
}

double wallMs() {
  timespec ts{};
  clock_gettime(CLOCK_MONOTONIC, &ts);
  return double(ts.tv_sec) * 1e3 + double(ts.tv_nsec) * 1e-6;
}

// The control with a clock on its paints.
class TimedShow : public qv::xshow::XShow {
 public:
  QElapsedTimer clock;
  std::vector<double> paints;  // ms, while recording
  bool recording = false;

 protected:
  void paintEvent(QPaintEvent* event) override {
    XShow::paintEvent(event);
    if (recording) paints.push_back(double(clock.nsecsElapsed()) * 1e-6);
  }
};

double percentile(std::vector<double> v, double p) {
  std::sort(v.begin(), v.end());
  return v[std::min(v.size() - 1, size_t(p * double(v.size() - 1) + 0.5))];
}

// The fastest of a few memcpy calls of a w x h 32-bit frame, in ms.
double frameCopyMs(int w, int h) {
  std::vector<uint32_t> from(size_t(w) * size_t(h), 0xFF336699u), to(from.size());
  double best = 1e300;
  for (int i = 0; i < 5; ++i) {
    const double start = wallMs();
    std::memcpy(to.data(), from.data(), from.size() * sizeof(uint32_t));
    best = std::min(best, wallMs() - start);
  }
  return best;
}

int seconds(int argc, char** argv, const char* name, int fallback) {
  for (int i = 1; i + 1 < argc; ++i)
    if (std::strcmp(argv[i], name) == 0) return std::max(1, std::atoi(argv[i + 1]));
  return fallback;
}

}  // namespace

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  const int recordSeconds = seconds(argc, argv, "--seconds", 8);
  const int driftSeconds = std::max(recordSeconds + 1, seconds(argc, argv, "--drift-seconds", 10));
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

  double copyMs = 1e300, cpuMs = 0, recordedMs = 0;
  // After a second the window is up: the photo comes in with a transition;
  // once it is in, its drift is recorded.
  QTimer::singleShot(1000, [&] {
    copyMs = std::min(copyMs, frameCopyMs(show.width(), show.height()));
    show.loadPicture(photo);
    show.setEffect(118);  // "Fade"
    show.start();
    QTimer::singleShot(show.transitionMs() + 200, [&] {
      show.paints.clear();
      cpuMs = -processCpuMs();
      recordedMs = -wallMs();
      show.recording = true;
      QTimer::singleShot(recordSeconds * 1000, [&] {
        show.recording = false;
        cpuMs += processCpuMs();
        recordedMs += wallMs();
        copyMs = std::min(copyMs, frameCopyMs(show.width(), show.height()));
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
  std::printf("frame_copy_ms=%.3f\n", copyMs);
  std::printf("show_cpu_per_frame_in_frame_copies=%.2f\n", cpuMs / double(frames) / copyMs);
  return 0;
}
