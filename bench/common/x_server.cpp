// The X server's CPU time from /proc/<pid>/stat, its pid from the display's
// lock file, and the DAMAGE extension's reports of a window's drawing.
#include "bench/common/x_server.h"

#include <xcb/damage.h>
#include <xcb/xcb.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <unistd.h>

namespace qv::bench {

// $QV_X_SERVER_PID wins whenever it is set and not empty. Otherwise the number after the colon
// names the lock file, and because atoi stops at the first non-digit, ":1.0" reads /tmp/.X1-lock.
std::optional<pid_t> XServerPid() {
  if (const char* given = std::getenv("QV_X_SERVER_PID"); given && *given) return pid_t(std::atol(given));
  const char* display = std::getenv("DISPLAY");
  if (!display || display[0] != ':') return std::nullopt;  // only a local display has a lock file here
  const int number = std::atoi(display + 1);
  std::ifstream lock("/tmp/.X" + std::to_string(number) + "-lock");
  long pid = 0;
  // A missing or unreadable lock file fails the read, and a pid of 0 or less counts as none.
  if (!(lock >> pid) || pid <= 0) return std::nullopt;
  return pid_t(pid);
}

std::optional<double> ProcessCpuMs(pid_t pid) {
  // When the process is gone the string stays empty, so the search for ')' below fails and the
  // answer is none.
  std::ifstream file("/proc/" + std::to_string(pid) + "/stat");
  const std::string stat((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
  // The name in parentheses may hold blanks: count fields after its end.
  const size_t end = stat.rfind(')');
  if (end == std::string::npos) return std::nullopt;
  std::istringstream fields(stat.substr(end + 1));
  std::string field;
  // Fields 3 .. 13, then utime (14) and stime (15).
  for (int i = 3; i <= 13; ++i) fields >> field;
  unsigned long long user = 0, system = 0;
  if (!(fields >> user >> system)) return std::nullopt;
  // utime and stime are counted in clock ticks: 250 ticks at 100 per second give 2500 ms.
  return double(user + system) * 1000.0 / double(sysconf(_SC_CLK_TCK));
}

// Every early return leaves damage_ at 0, so ok() is false and drain() does nothing. Either way
// the connection is kept for the destructor to close.
PresentedArea::PresentedArea(uint32_t window) {
  connection_ = xcb_connect(nullptr, nullptr);
  if (xcb_connection_has_error(connection_)) return;
  const xcb_query_extension_reply_t* extension = xcb_get_extension_data(connection_, &xcb_damage_id);
  if (!extension || !extension->present) return;
  // The extension answers nothing before its version is asked.
  free(xcb_damage_query_version_reply(
      connection_, xcb_damage_query_version(connection_, XCB_DAMAGE_MAJOR_VERSION, XCB_DAMAGE_MINOR_VERSION),
      nullptr));
  // Damage events are numbered from the extension's first event, so a notify arrives as
  // first_event + XCB_DAMAGE_NOTIFY.
  firstEvent_ = extension->first_event;
  damage_ = xcb_generate_id(connection_);
  // Raw rectangles report each drawing as it happens, unmerged, so an area drawn twice is counted
  // twice.
  xcb_damage_create(connection_, damage_, window, XCB_DAMAGE_REPORT_LEVEL_RAW_RECTANGLES);
  // Flushing sends the requests now, so reports start before the first drain().
  xcb_flush(connection_);
}

PresentedArea::~PresentedArea() {
  if (damage_) xcb_damage_destroy(connection_, damage_);
  xcb_disconnect(connection_);
}

void PresentedArea::drain() {
  if (!ok()) return;
  while (xcb_generic_event_t* event = xcb_poll_for_event(connection_)) {
    // The mask clears the bit set on events sent by SendEvent, so those match too.
    if ((event->response_type & 0x7F) == firstEvent_ + XCB_DAMAGE_NOTIFY) {
      const auto* notify = reinterpret_cast<const xcb_damage_notify_event_t*>(event);
      // The width is widened before multiplying: a 1920x1080 rectangle adds 2,073,600.
      pixels_ += uint64_t(notify->area.width) * notify->area.height;
    }
    free(event);
  }
}

void PresentedArea::reset() {
  drain();
  pixels_ = 0;
}

double ServerCpuMs(std::optional<pid_t> server) {
  return server ? ProcessCpuMs(*server).value_or(0.0) : 0.0;
}

void PrintServerFigures(PresentedArea& presented, size_t frames, double frameBytes, double copyMs, double showCpuMs,
                        std::optional<double> serverMs) {
  presented.drain();
  if (presented.ok()) {
    // At four bytes a pixel, 1,036,800 pixels over one frame give 4,147,200 bytes, which is 50.0%
    // of a 1920x1080 frame of 8,294,400.
    const double bytes = 4.0 * double(presented.pixels()) / double(frames);
    std::printf("presented_bytes_per_frame=%.0f (%.1f%% of a frame)\n", bytes, 100.0 * bytes / frameBytes);
  } else {
    std::printf("presented_bytes_per_frame=unknown (no DAMAGE extension)\n");
  }
  std::printf("frame_copy_ms=%.2f\n", copyMs);
  if (!serverMs) {
    std::printf("x_server_cpu_ms_per_frame=unknown (set QV_X_SERVER_PID)\n");
    return;
  }
  // This prints the server's CPU per frame, then both CPUs per frame over one copy. For example,
  // 300 ms of show plus 100 ms of server over 100 frames is 4 ms a frame, which prints 2.00 at a
  // copyMs of 2.
  std::printf("x_server_cpu_ms_per_frame=%.2f\n", *serverMs / double(frames));
  std::printf("cpu_per_frame_in_frame_copies=%.2f (CPU per frame, show + X server, in frame copies)\n",
              (showCpuMs + *serverMs) / double(frames) / copyMs);
}

}  // namespace qv::bench
