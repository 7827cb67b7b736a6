// Effects that uncover the new picture in place by angle about the centre:
//   "Diagonal sweep from top left bottom right (anti)clockwise": a line
//   through the centre starts on that diagonal and turns half a turn; the
//   two wedges it passes show the new picture.
//   "Starburst clockwise from center": rays from the centre each sweep a
//   sector clockwise.
// The angle map (per pixel, 16 bits) is made once per size.
// Params: a = AngleKind.
#include <algorithm>
#include <cmath>
#include <numbers>

#include "platform/xshow/render/effect_families.h"
#include "platform/xshow/render/effects_angle.h"

namespace qv::xshow::fx {

namespace {

constexpr int kRays = 8;

// Fraction in [0, 1) of the pixel at (dx, dy) from the centre, y down.
double angleFraction(int kind, double dx, double dy, double diagonal) {
  constexpr double pi = std::numbers::pi;
  const double a = std::atan2(dy, dx);  // grows clockwise on screen
  double f;
  if (kind == kSweepClockwise || kind == kSweepAnticlockwise) {
    const double from = kind == kSweepClockwise ? a - diagonal : diagonal - a;
    f = std::fmod(from, pi) / pi;
  } else {  // kStarburst: sectors starting straight up
    const double sector = 2 * pi / kRays;
    f = std::fmod(a + pi / 2, sector) / sector;
  }
  return f < 0 ? f + 1.0 : f;
}

}  // namespace

void drawAngle(Job& job) {
  const int w = job.width(), h = job.height();
  if (job.maps.stale(w, h)) {
    job.maps.levels.resize(size_t(w) * size_t(h));
    const double diagonal = std::atan2(double(h), double(w));
    for (int y = 0; y < h; ++y) {
      for (int x = 0; x < w; ++x) {
        const double f = angleFraction(job.p.a, x + 0.5 - w / 2.0, y + 0.5 - h / 2.0, diagonal);
        job.maps.levels[size_t(y) * w + x] = uint16_t(std::min(65535.0, f * 65536.0));
      }
    }
    job.maps.slopes.build(job.maps.levels.data(), h, w);
  }
  const int limit = int(job.t * 65536.0);
  for (int y = 0; y < h; ++y) {
    rowSelect(job, y, job.maps.levels.data() + size_t(y) * w, job.maps.slopes, y, limit);
  }
}

}  // namespace qv::xshow::fx
