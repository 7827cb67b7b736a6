// Random order of a list (pictures, music, effects). For each place i in
// turn the generator is reseeded from the time of day (hour + second x
// minute, mixed into its state so draws within one second still differ),
// r is drawn in [0, 1), k = n x r rounded half to even, j = |k - 1|, and
// the entries at i and j are swapped. The generator and the clock can be
// handed in, so tests choose both.
#pragma once

#include <QtGlobal>
#include <functional>
#include <utility>
#include <vector>

namespace qv {

// A 64-bit state generator (SplitMix64) whose state a seed can be mixed into.
class RandomGenerator {
 public:
  RandomGenerator();  // a state from the system's random source
  explicit RandomGenerator(quint64 state) : state_(state) {}

  // Mixes seed into the state; the sequence goes on from there.
  void Reseed(quint32 seed);
  // Uniform in [0, 1).
  double Next();

 private:
  quint64 state_;
};

struct TimeOfDay {
  int hour = 0;
  int minute = 0;
  int second = 0;
};
using TimeSource = std::function<TimeOfDay()>;
TimeOfDay CurrentTimeOfDay();

// The place an entry moves to in a list of n >= 1 entries for a draw r in
// [0, 1); always in [0, n - 1] (a one-entry list stays as it is).
int ShufflePlace(int n, double r);
// Reseeds from the time of day, draws, and answers ShufflePlace.
int ShuffleTarget(int n, RandomGenerator& generator, TimeOfDay now);

template <class T>
void Shuffle(std::vector<T>& list, RandomGenerator& generator, const TimeSource& clock) {
  const int n = int(list.size());
  for (int i = 0; i < n; ++i) std::swap(list[size_t(i)], list[size_t(ShuffleTarget(n, generator, clock()))]);
}

// A generator with its clock, carried by whoever shuffles.
struct Shuffler {
  RandomGenerator generator;
  TimeSource clock = CurrentTimeOfDay;

  template <class T>
  void operator()(std::vector<T>& list) {
    Shuffle(list, generator, clock);
  }
};

}  // namespace qv
