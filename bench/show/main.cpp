// bench_show: drives the real XShow control full screen on an X display
// through transitions of a set of effects, as the show does (pictures
// prepared ahead, one transition a second), and prints the frame rate
// during transitions, the median, 99th-percentile and largest interval
// between painted frames, and the process CPU time per painted frame
// (decoding included), and how many frames were drawn straight into the
// window. Beside them: the bytes the X server drew into the window per
// painted frame, the server's CPU time per painted frame, the time of one
// whole-frame memcpy measured through the same run, and the CPU of show and
// server together per frame in such copies. The server is the one of
// $DISPLAY's lock file, or $QV_X_SERVER_PID. Run it under xvfb-run, e.g.
//   xvfb-run -a -s "-screen 0 1920x1080x24" bench_show [--load] [effects...]
// Without effects it runs 1, then every ninth one, and 114, 115, 116.
// --load runs one busy process beside the show, spinning on a processor
// until the end, as a machine busy with something else.
#include <QApplication>
#include <QElapsedTimer>
#include <QScreen>
#include <QTemporaryDir>
#include <QTimer>

#include <algorithm>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <optional>
#include <vector>

#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include "bench/common/test_photo.h"
#include "bench/common/frame_copy.h"
#include "bench/common/measures.h"
#include "bench/common/timed_show.h"
#include "bench/common/x_server.h"
#include "platform/xshow/widget/xshow.h"

namespace {

// A child that spins until it is killed, or until this process ends.
pid_t startBusyProcess() {
  const pid_t pid = fork();
  if (pid == 0) {
    prctl(PR_SET_PDEATHSIG, SIGKILL);
    volatile unsigned long spins = 0;
    for (;;) spins = spins + 1;
  }
  return pid;
}

void stopBusyProcess(pid_t pid) {
  if (pid <= 0) return;
  kill(pid, SIGKILL);
  waitpid(pid, nullptr, 0);
}

}  // namespace

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  std::vector<int> effects;
  bool load = false;
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--load") == 0)
      load = true;
    else
      effects.push_back(std::atoi(argv[i]));
  }
  if (effects.empty()) {
    for (int e = 1; e < qv::xshow::kEffectCount; e += 9) effects.push_back(e);
    effects.insert(effects.end(), {114, 115, 116});
  }
  QTemporaryDir dir;
  const QString photos[2] = {qv::bench::WritePhoto(dir.path(), 0), qv::bench::WritePhoto(dir.path(), 1)};

  qv::bench::TimedShow show;
  show.setStretch(true);
  show.setKeepProportions(true);
  show.setGeometry(QGuiApplication::primaryScreen()->geometry());  // also without a window manager
  show.showFullScreen();
  const QScreen* screen = show.screen();
  const double hz = screen && screen->refreshRate() > 0 ? screen->refreshRate() : 60.0;
  const pid_t busy = load ? startBusyProcess() : 0;
  show.clock.start();
  const std::optional<pid_t> server = qv::bench::XServerPid();
  const bool serverKnown = server && qv::bench::ProcessCpuMs(*server);
  qv::bench::PresentedArea presented(uint32_t(show.winId()));
  show.presented = &presented;
  qv::bench::FrameCopyTimer copies(show.width(), show.height());
  double serverMs = 0;

  std::vector<double> intervals;
  double cpuMs = 0;
  size_t frames = 0;
  double transitionMsTotal = 0;
  size_t next = 0;
  int shown = 0;
  size_t latePictures = 0;
  // Each second and a half: record the frames of the transition just ended,
  // start the next once its picture is decoded (the show, too, waits for a
  // late picture without blocking).
  QTimer step;
  QObject::connect(&step, &QTimer::timeout, [&] {
    if (show.recording) {
      show.recording = false;
      cpuMs += qv::bench::processCpuMs();
      serverMs += qv::bench::ServerCpuMs(server);
      frames += show.paints.size();
      for (size_t i = 1; i < show.paints.size(); ++i) intervals.push_back(show.paints[i] - show.paints[i - 1]);
      transitionMsTotal += show.transitionMs();
    }
    if (next == effects.size()) {
      app.quit();
      return;
    }
    if (!show.pictureReady(photos[shown % 2])) {
      ++latePictures;
      return;
    }
    copies.sample(3);  // between transitions, outside the measured time
    if (next == 0) presented.reset();
    show.loadPicture(photos[shown++ % 2]);
    show.preparePicture(photos[shown % 2]);
    show.setEffect(effects[next++]);
    show.setFromScreen(true);
    show.paints.clear();
    cpuMs -= qv::bench::processCpuMs();
    serverMs -= qv::bench::ServerCpuMs(server);
    show.recording = true;
    show.start();
  });
  QTimer::singleShot(1500, [&] { step.start(1500); });  // the window is up and the maps are ready
  app.exec();
  stopBusyProcess(busy);

  if (intervals.empty()) {
    std::printf("no frames were painted\n");
    return 1;
  }
  std::printf("# %dx%d, display %.1f Hz (frame %.2f ms), %zu effects, %zu painted frames%s\n", show.width(),
              show.height(), hz, 1000.0 / hz, effects.size(), frames, load ? ", one busy process beside" : "");
  std::printf("fps_during_transitions=%.1f\n", double(frames) * 1000.0 / transitionMsTotal);
  std::printf("median_interval_ms=%.2f\n", qv::bench::percentile(intervals, 0.5));
  std::printf("p99_interval_ms=%.2f\n", qv::bench::percentile(intervals, 0.99));
  std::printf("max_interval_ms=%.2f\n", *std::max_element(intervals.begin(), intervals.end()));
  std::printf("cpu_ms_per_frame=%.2f\n", cpuMs / double(frames));
  std::printf("pictures_late=%zu (a transition put off 1.5 s each)\n", latePictures);
  std::printf("frames_drawn_in_place=%lld of %zu\n", static_cast<long long>(show.framesDrawnInPlace()), frames);
  qv::bench::PrintServerFigures(presented, frames, 4.0 * show.width() * show.height(), copies.medianMs(), cpuMs,
                                serverKnown ? std::optional<double>(serverMs) : std::nullopt);
  return 0;
}
