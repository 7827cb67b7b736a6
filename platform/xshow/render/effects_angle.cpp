// Effects that uncover the new picture in place by angle about the centre:
//   "Diagonal sweep from top left bottom right (anti)clockwise": a line
//   through the centre starts on that diagonal and turns half a turn; the
//   two wedges it passes show the new picture.
//   "Starburst clockwise from center": rays from the centre each sweep a
//   sector clockwise.
// The angle map (per pixel, 16 bits) comes from the process-wide cache of
// angle maps, made once per size, the three kinds together. Params: a = AngleKind.
#include <algorithm>
#include <cmath>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <numbers>
#include <utility>
#include <vector>

#include "platform/xshow/render/angle_maps.h"
#include "platform/xshow/render/damage_kit.h"
#include "platform/xshow/render/effect_families.h"
#include "platform/xshow/render/effects_angle.h"
#include "platform/xshow/render/renderer.h"

namespace qv::xshow::fx {

namespace {

constexpr int kRays = 8;

struct AngleMaps {
  AngleMap kinds[kAngleKinds];
};

// Fraction in [0, 1) of the turn at angle `a` (radians, clockwise on screen
// from the right, as atan2 with y down gives it).
double angleFraction(int kind, double a, double diagonal) {
  constexpr double pi = std::numbers::pi;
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

// Offset of pixel i's centre from the centre of n pixels: mirror pixels
// (i and n - 1 - i) have offsets of opposite sign and the same size.
double centreOffset(int i, int n) { return i + 0.5 - n / 2.0; }

// The three maps of one size in one pass. atan2 is worked out once per
// quarter of the frame, for the offsets' sizes, and turned to the other
// quarters by the offsets' signs: a row pair y, h - 1 - y shares one half
// row of angles.
std::shared_ptr<const AngleMaps> buildAngleMaps(int w, int h) {
  constexpr double pi = std::numbers::pi;
  auto maps = std::make_shared<AngleMaps>();
  for (AngleMap& map : maps->kinds) map.levels.resize(size_t(w) * size_t(h));
  const double diagonal = std::atan2(double(h), double(w));
  std::vector<double> quarterRow(size_t(w + 1) / 2);
  const auto fillRow = [&](int y) {
    const double dy = centreOffset(y, h);
    for (int x = 0; x < w; ++x) {
      const double dx = centreOffset(x, w);
      double a = quarterRow[size_t(std::min(x, w - 1 - x))];  // in [0, pi/2]
      if (dx < 0) a = pi - a;
      if (dy < 0) a = -a;
      for (int kind = 0; kind < kAngleKinds; ++kind)
        maps->kinds[kind].levels[size_t(y) * w + x] =
            uint16_t(std::min(65535.0, angleFraction(kind, a, diagonal) * 65536.0));
    }
  };
  for (int y = 0; y < (h + 1) / 2; ++y) {
    const double dy = std::abs(centreOffset(y, h));
    for (int x = 0; x < int(quarterRow.size()); ++x) quarterRow[size_t(x)] = std::atan2(dy, std::abs(centreOffset(x, w)));
    fillRow(y);
    if (h - 1 - y != y) fillRow(h - 1 - y);
  }
  for (AngleMap& map : maps->kinds) map.slopes.build(map.levels.data(), h, w);
  return maps;
}

// The maps of the last kKept sizes, newest last; maps being built are an
// entry without maps yet, which other callers wait for.
class AngleMapCache {
 public:
  std::shared_ptr<const AngleMaps> get(int w, int h) {
    std::unique_lock lock(mutex_);
    const Key key{w, h};
    Entry* entry = find(key);
    if (entry) {
      built_.wait(lock, [&] { return (entry = find(key)) == nullptr || entry->maps != nullptr; });
      if (entry) return entry->maps;
    }
    entries_.push_back({key, nullptr});
    lock.unlock();
    std::shared_ptr<const AngleMaps> maps = buildAngleMaps(w, h);
    lock.lock();
    if ((entry = find(key))) entry->maps = maps;
    while (entries_.size() > kKept) entries_.pop_front();
    built_.notify_all();
    return maps;
  }

 private:
  static constexpr size_t kKept = 2;
  using Key = std::pair<int, int>;
  struct Entry {
    Key key;
    std::shared_ptr<const AngleMaps> maps;
  };
  Entry* find(const Key& key) {
    for (Entry& e : entries_)
      if (e.key == key) return &e;
    return nullptr;
  }

  std::mutex mutex_;
  std::condition_variable built_;
  std::deque<Entry> entries_;
};

// Never destroyed: a map may still be prepared on another thread while the
// process ends.
AngleMapCache& cache() {
  static AngleMapCache* const instance = new AngleMapCache;
  return *instance;
}

}  // namespace

std::shared_ptr<const AngleMap> angleMap(int kind, int w, int h) {
  std::shared_ptr<const AngleMaps> maps = cache().get(w, h);
  return {maps, &maps->kinds[kind]};  // keeps all three alive while one is in use
}

void drawAngle(Job& job) {
  const int w = job.width(), h = job.height();
  const std::shared_ptr<const AngleMap> map = angleMap(job.p.a, w, h);
  const int limit = int(job.t * 65536.0);
  for (int y = 0; y < h; ++y) rowSelect(job, y, map->levels.data() + size_t(y) * w, map->slopes, y, limit);
}

// Each row changes where its angles lie between the two frames' limits.
void damageAngle(DamageJob& job) {
  const int w = job.w, h = job.h;
  const std::shared_ptr<const AngleMap> map = angleMap(job.p.a, w, h);
  const int before = int(job.before * 65536.0), after = int(job.t * 65536.0);
  SpanRects rects(job.out);
  std::vector<int> xs;
  for (int y = 0; y < h; ++y) {
    levelSpans(map->levels.data() + size_t(y) * w, map->slopes, y, before, after, xs);
    for (size_t i = 0; i < xs.size(); i += 2) rects.add(y, y + 1, xs[i], xs[i + 1]);
  }
}

}  // namespace qv::xshow::fx

namespace qv::xshow {

void PrepareTransitionMaps(int width, int height) {
  if (width <= 0 || height <= 0) return;
  fx::cache().get(width, height);
}

}  // namespace qv::xshow
