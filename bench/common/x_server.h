// What the X server does for the show: its CPU time, read from /proc, and
// the area the show's window is drawn over, as the server reports it
// through the DAMAGE extension. Both belong to the display in $DISPLAY.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <sys/types.h>

struct xcb_connection_t;

namespace qv::bench {

// The process id of the X server of $DISPLAY: $QV_X_SERVER_PID when set,
// else the pid the server wrote into its lock file /tmp/.X<n>-lock (Xvfb and
// Xorg do). None for a display on another machine or without a lock file.
std::optional<pid_t> XServerPid();

// User plus system CPU time of a process in ms (whole clock ticks), none
// when /proc cannot tell.
std::optional<double> ProcessCpuMs(pid_t pid);

// The X server's CPU time in ms; 0 throughout when it cannot be read.
double ServerCpuMs(std::optional<pid_t> server);

// Counts the pixels the X server draws into one window: the raw rectangles
// its DAMAGE extension reports, on a connection of its own.
class PresentedArea {
 public:
  explicit PresentedArea(uint32_t window);
  ~PresentedArea();
  PresentedArea(const PresentedArea&) = delete;
  PresentedArea& operator=(const PresentedArea&) = delete;

  bool ok() const { return damage_ != 0; }
  // Reads the reports that have arrived: adds their area.
  void drain();
  // Drains, then starts counting from zero.
  void reset();
  uint64_t pixels() const { return pixels_; }

 private:
  xcb_connection_t* connection_ = nullptr;
  uint8_t firstEvent_ = 0;
  uint32_t damage_ = 0;
  uint64_t pixels_ = 0;
};

// What a run cost the show and the server together, printed one figure a
// line: the bytes drawn per painted frame, one frame copy, the server's CPU
// per frame (unknown when `serverMs` is none) and the CPU of both per frame
// in frame copies.
void PrintServerFigures(PresentedArea& presented, size_t frames, double frameBytes, double copyMs, double showCpuMs,
                        std::optional<double> serverMs);

}  // namespace qv::bench
