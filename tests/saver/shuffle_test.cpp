// The shuffle: where a draw sends an entry, that every entry can reach
// every place, and that reseeding within one second still varies.
#include "saver/shuffle.h"

#include <QString>
#include <gtest/gtest.h>

#include <numeric>
#include <set>

namespace qv {
namespace {

// Each case traces the expected place as |k − 1|, where k is n·r rounded half to even; for n = 4
// and r = 0.625, 2.5 rounds to 2 and the place is 1. A one-entry list must still land on place 0,
// even when k = 0.
TEST(ShuffleTest, PlaceRoundsHalfToEvenAndMirrorsZero) {
  struct Case {
    int n;
    double r;
    int place;
  };
  const Case cases[] = {
      {4, 0.0, 1},     // k = 0 -> |0 - 1| = 1
      {4, 0.125, 1},   // 0.5 -> 0 (even), not 1
      {4, 0.3, 0},     // 1.2 -> 1
      {4, 0.375, 1},   // 1.5 -> 2 (even)
      {4, 0.625, 1},   // 2.5 -> 2 (even), not 3
      {4, 0.875, 3},   // 3.5 -> 4 (even) -> 3: the last place
      {4, 0.999, 3},
      {1, 0.2, 0},     // k = 0 would name place 1 of a one-entry list
      {1, 0.9, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "n=" << c.n << " r=" << c.r);
    EXPECT_EQ(ShufflePlace(c.n, c.r), c.place);
  }
}

// With the time of day fixed, only the seed varies across 2000 draws of five entries, spread by
// the factor 7919; seen[entry][place] counts where each entry ended, and every one of the 25 cells
// must be hit at least once.
TEST(ShuffleTest, EveryEntryReachesEveryPlace) {
  constexpr int n = 5;
  int seen[n][n] = {};
  for (quint64 seed = 0; seed < 2000; ++seed) {
    RandomGenerator generator(seed * 7919);
    std::vector<int> list(n);
    std::iota(list.begin(), list.end(), 0);
    Shuffle(list, generator, [] { return TimeOfDay{13, 7, 42}; });
    // The draw must be a permutation: no entry lost or doubled.
    ASSERT_EQ(std::set<int>(list.begin(), list.end()).size(), size_t(n));
    for (int place = 0; place < n; ++place) ++seen[list[size_t(place)]][place];
  }
  for (int entry = 0; entry < n; ++entry)
    for (int place = 0; place < n; ++place)
      EXPECT_GT(seen[entry][place], 0) << "entry " << entry << " never at place " << place;
}

// Both draws share one generator and one second, so only the generator's advance between the two
// calls can make them differ.
TEST(ShuffleTest, DrawsWithinOneSecondDiffer) {
  RandomGenerator generator(1);
  const TimeOfDay now{10, 20, 30};
  std::vector<QString> first{"a", "b", "c", "d", "e", "f", "g", "h"};
  std::vector<QString> second = first;
  Shuffle(first, generator, [&] { return now; });
  Shuffle(second, generator, [&] { return now; });
  EXPECT_NE(first, second);
}

TEST(ShuffleTest, TheGeneratorAndClockDecideTheOrder) {
  auto order = [](quint64 state, TimeOfDay now) {
    RandomGenerator generator(state);
    std::vector<int> list(10);
    std::iota(list.begin(), list.end(), 0);
    Shuffle(list, generator, [&] { return now; });
    return list;
  };
  EXPECT_EQ(order(5, {1, 2, 3}), order(5, {1, 2, 3}));
  EXPECT_NE(order(5, {1, 2, 3}), order(5, {1, 2, 4}));
  EXPECT_NE(order(5, {1, 2, 3}), order(6, {1, 2, 3}));
}

// Lists of zero or one entry must come back unchanged, so the real clock can be used here without
// making the result vary.
TEST(ShuffleTest, ShortListsStayWhole) {
  RandomGenerator generator(3);
  std::vector<QString> none;
  Shuffle(none, generator, CurrentTimeOfDay);
  EXPECT_TRUE(none.empty());
  std::vector<QString> one{"only"};
  for (int i = 0; i < 20; ++i) Shuffle(one, generator, CurrentTimeOfDay);
  EXPECT_EQ(one, std::vector<QString>{"only"});
}

}  // namespace
}  // namespace qv
