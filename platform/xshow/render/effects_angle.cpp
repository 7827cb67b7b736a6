// Effects that uncover the new picture in place by angle about the centre:
//   "Diagonal sweep from top left bottom right (anti)clockwise": a line
//   through the centre starts on that diagonal and turns half a turn; the
//   two wedges it passes show the new picture.
//   "Starburst clockwise from center": rays from the centre each sweep a
//   sector clockwise.
// The angle map (per pixel, 16 bits) comes from the process-wide cache of
// angle maps, made once per size. Params: a = AngleKind.
#include <algorithm>
#include <cmath>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <numbers>
#include <tuple>

#include "platform/xshow/render/angle_maps.h"
#include "platform/xshow/render/effect_families.h"
#include "platform/xshow/render/effects_angle.h"
#include "platform/xshow/render/renderer.h"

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

std::shared_ptr<const AngleMap> buildAngleMap(int kind, int w, int h) {
  auto map = std::make_shared<AngleMap>();
  map->levels.resize(size_t(w) * size_t(h));
  const double diagonal = std::atan2(double(h), double(w));
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      const double f = angleFraction(kind, x + 0.5 - w / 2.0, y + 0.5 - h / 2.0, diagonal);
      map->levels[size_t(y) * w + x] = uint16_t(std::min(65535.0, f * 65536.0));
    }
  }
  map->slopes.build(map->levels.data(), h, w);
  return map;
}

// The maps of the last kKeptSizes sizes, newest last; a map being built is
// an entry without a map yet, which other callers wait for.
class AngleMapCache {
 public:
  std::shared_ptr<const AngleMap> get(int kind, int w, int h) {
    std::unique_lock lock(mutex_);
    const Key key{kind, w, h};
    Entry* entry = find(key);
    if (entry) {
      built_.wait(lock, [&] { return (entry = find(key)) == nullptr || entry->map != nullptr; });
      if (entry) return entry->map;
    }
    entries_.push_back({key, nullptr});
    lock.unlock();
    std::shared_ptr<const AngleMap> map = buildAngleMap(kind, w, h);
    lock.lock();
    if ((entry = find(key))) entry->map = map;
    while (entries_.size() > kKept) entries_.pop_front();
    built_.notify_all();
    return map;
  }

 private:
  static constexpr size_t kKept = 3 * 2;  // the three kinds at two sizes
  using Key = std::tuple<int, int, int>;
  struct Entry {
    Key key;
    std::shared_ptr<const AngleMap> map;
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

std::shared_ptr<const AngleMap> angleMap(int kind, int w, int h) { return cache().get(kind, w, h); }

void drawAngle(Job& job) {
  const int w = job.width(), h = job.height();
  const std::shared_ptr<const AngleMap> map = angleMap(job.p.a, w, h);
  const int limit = int(job.t * 65536.0);
  for (int y = 0; y < h; ++y) rowSelect(job, y, map->levels.data() + size_t(y) * w, map->slopes, y, limit);
}

}  // namespace qv::xshow::fx

namespace qv::xshow {

void PrepareTransitionMaps(int width, int height) {
  if (width <= 0 || height <= 0) return;
  for (const int kind : {fx::kSweepAnticlockwise, fx::kSweepClockwise, fx::kStarburst}) fx::angleMap(kind, width, height);
}

}  // namespace qv::xshow
