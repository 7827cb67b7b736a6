// Measures how long `quorvane.scr /s` takes from its start to the first frame
// it paints, beside a bare full-screen Qt window started the same way (this
// program itself with --bare-window) in the same run: the middle pixel of the
// screen is read from the X server every millisecond until it differs from
// what the screen showed before the start. Any root colour works, the
// default black of xvfb-run too, since both windows paint dark grey first.
// Usage: bench_saver_start <path of quorvane.scr> [runs]
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>
#include <xcb/xcb.h>

#include <QApplication>
#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <thread>
#include <vector>

extern char** environ;

namespace {

using Clock = std::chrono::steady_clock;

uint32_t MiddlePixel(xcb_connection_t* c, xcb_screen_t* screen) {
  const int16_t x = int16_t(screen->width_in_pixels / 2), y = int16_t(screen->height_in_pixels / 2);
  xcb_get_image_reply_t* reply = xcb_get_image_reply(
      c, xcb_get_image(c, XCB_IMAGE_FORMAT_Z_PIXMAP, screen->root, x, y, 1, 1, ~0u), nullptr);
  if (!reply) return 0xFFFFFFFFu;
  uint32_t pixel = 0;
  const int length = xcb_get_image_data_length(reply);
  std::copy_n(xcb_get_image_data(reply), std::min(length, 4), reinterpret_cast<uint8_t*>(&pixel));
  std::free(reply);
  return pixel & 0xFFFFFFu;
}

// One start of argv: milliseconds to the first change of the middle pixel, or -1.
double MeasureOnce(char* const argv[], xcb_connection_t* c, xcb_screen_t* screen) {
  const uint32_t before = MiddlePixel(c, screen);
  pid_t pid = 0;
  const Clock::time_point start = Clock::now();
  if (posix_spawn(&pid, argv[0], nullptr, nullptr, argv, environ) != 0) return -1;
  double ms = -1;
  while (Clock::now() - start < std::chrono::seconds(5)) {
    if (MiddlePixel(c, screen) != before) {
      ms = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
      break;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  kill(pid, SIGKILL);
  waitpid(pid, nullptr, 0);
  std::this_thread::sleep_for(std::chrono::milliseconds(300));  // the screen shows the root again
  return ms;
}

// The comparison: a bare full-screen window painted dark grey, as the show's is.
int BareWindow(int argc, char** argv) {
  QApplication app(argc, argv);
  QWidget window;
  window.setWindowFlags(Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint | Qt::Tool);
  window.setAutoFillBackground(true);
  QPalette pal = window.palette();
  pal.setColor(QPalette::Window, QColor(64, 64, 64));
  window.setPalette(pal);
  if (QScreen* screen = QGuiApplication::primaryScreen()) window.setGeometry(screen->geometry());
  window.showFullScreen();
  return QApplication::exec();
}

double Median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v.empty() ? -1 : v[v.size() / 2];
}

}  // namespace

int main(int argc, char** argv) {
  if (argc >= 2 && std::strcmp(argv[1], "--bare-window") == 0) return BareWindow(argc, argv);
  if (argc < 2) {
    std::fprintf(stderr, "usage: bench_saver_start <quorvane.scr> [runs]\n");
    return 2;
  }
  const int runs = argc > 2 ? std::atoi(argv[2]) : 9;
  xcb_connection_t* c = xcb_connect(nullptr, nullptr);
  if (xcb_connection_has_error(c)) return 1;
  xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(c)).data;
  char self[4096] = {};
  if (readlink("/proc/self/exe", self, sizeof self - 1) <= 0) return 1;
  char* const saver[] = {argv[1], const_cast<char*>("/s"), nullptr};
  char* const bare[] = {self, const_cast<char*>("--bare-window"), nullptr};
  std::vector<double> saverMs, bareMs;
  // Alternating starts, so both see the same state of a shared machine.
  for (int i = 0; i < runs; ++i) {
    const double s = MeasureOnce(saver, c, screen), b = MeasureOnce(bare, c, screen);
    std::printf("start %d saver %.1f ms, bare window %.1f ms\n", i, s, b);
    if (s >= 0) saverMs.push_back(s);
    if (b >= 0) bareMs.push_back(b);
  }
  if (saverMs.empty() || bareMs.empty()) return 1;
  std::printf("start_median_ms=%.1f\n", Median(saverMs));
  std::printf("bare_window_median_ms=%.1f\n", Median(bareMs));
  std::printf("ratio=%.2f\n", Median(saverMs) / Median(bareMs));
  return 0;
}
