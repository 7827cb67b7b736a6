// Random background colours of four brightness classes, each channel drawn on
// its own. The generator is reseeded from the date and time (mixed into its
// state, so draws taken within the same clock tick still differ): once per
// colour for the dark and the any-colour class, before each channel for the
// medium and the light class.
#pragma once

#include <QtGlobal>
#include <functional>

#include "saver/shuffle.h"

namespace qv::saver {

// Brightness classes, as the configuration window offers them.
namespace intensidad {
constexpr int kDark = 0, kMedium = 1, kLight = 2, kAll = 3;
}  // namespace intensidad

// One channel of class `intensidad` for a draw r in [0, 1): dark 0-84,
// medium 85-170, light 170-255, all 0-254; another class gives 0.
int RandomChannel(int intensidad, double r);

// The seed taken from the clock at each reseed.
using SeedClock = std::function<quint32()>;
quint32 DateTimeSeed();

class RandomColors {
 public:
  explicit RandomColors(RandomGenerator generator = RandomGenerator(), SeedClock clock = DateTimeSeed);

  // A colour red + 256 * green + 65536 * blue of the class; another class
  // gives 0 (black).
  qint32 GetRndColor(int intensidad);

 private:
  void reseed();

  RandomGenerator generator_;
  SeedClock clock_;
};

}  // namespace qv::saver
