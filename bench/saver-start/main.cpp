// Measures how long `quorvane.scr /s` takes from its start to the first frame
// it paints: the middle pixel of the screen is read from the X server every
// millisecond until it turns to the show's first frame (black). Run it on an
// X display whose root window is not black, e.g. under xvfb-run.
// Usage: bench_saver_start <path of quorvane.scr> [runs]
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <xcb/xcb.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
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

// One start: milliseconds to the first black middle pixel, or -1.
double MeasureOnce(const char* saver, xcb_connection_t* c, xcb_screen_t* screen) {
  if (MiddlePixel(c, screen) == 0) return -1;  // the screen must not start black
  char* const argv[] = {const_cast<char*>(saver), const_cast<char*>("/s"), nullptr};
  pid_t pid = 0;
  const Clock::time_point start = Clock::now();
  if (posix_spawn(&pid, saver, nullptr, nullptr, argv, environ) != 0) return -1;
  double ms = -1;
  while (Clock::now() - start < std::chrono::seconds(5)) {
    if (MiddlePixel(c, screen) == 0) {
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

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: bench_saver_start <quorvane.scr> [runs]\n");
    return 2;
  }
  const int runs = argc > 2 ? std::atoi(argv[2]) : 7;
  xcb_connection_t* c = xcb_connect(nullptr, nullptr);
  if (xcb_connection_has_error(c)) return 1;
  xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(c)).data;
  std::vector<double> times;
  for (int i = 0; i < runs; ++i) {
    const double ms = MeasureOnce(argv[1], c, screen);
    std::printf("start %d %.1f ms\n", i, ms);
    if (ms >= 0) times.push_back(ms);
  }
  if (times.empty()) return 1;
  std::sort(times.begin(), times.end());
  std::printf("start_median_ms=%.1f\n", times[times.size() / 2]);
  std::printf("start_best_ms=%.1f\n", times.front());
  return 0;
}
