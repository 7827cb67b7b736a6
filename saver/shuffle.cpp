// The generator and the place each entry of a shuffle moves to.
#include "saver/shuffle.h"

#include <QTime>
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <random>

namespace qv {

namespace {

quint64 mix(quint64 z) {
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
  return z ^ (z >> 31);
}

}  // namespace

RandomGenerator::RandomGenerator() {
  std::random_device device;
  state_ = (quint64(device()) << 32) ^ device();
}

void RandomGenerator::Reseed(quint32 seed) { state_ ^= mix(seed); }

double RandomGenerator::Next() {
  state_ += 0x9E3779B97F4A7C15ULL;
  return double(mix(state_) >> 11) * 0x1.0p-53;
}

TimeOfDay CurrentTimeOfDay() {
  const QTime t = QTime::currentTime();
  return {t.hour(), t.minute(), t.second()};
}

int ShufflePlace(int n, double r) {
  const double k = std::nearbyint(n * r);  // default rounding: half goes to even
  const int j = std::abs(int(k) - 1);
  // With n = 1 the rule would name place 1, past the end: keep the entry.
  return std::min(j, n - 1);
}

int ShuffleTarget(int n, RandomGenerator& generator, TimeOfDay now) {
  generator.Reseed(quint32(now.hour + now.second * now.minute));
  return ShufflePlace(n, generator.Next());
}

}  // namespace qv
