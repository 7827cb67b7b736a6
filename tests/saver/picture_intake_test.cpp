// Pictures a folder walk finds, taken into the list while the show goes
// through it: within one pass none comes twice and none is lost, in order
// and shuffled, whenever the batches come.
#include "saver/picture_intake.h"

#include <gtest/gtest.h>

#include <QSet>
#include <random>

namespace qv::saver {
namespace {

std::vector<QString> Names(const QString& prefix, int count) {
  std::vector<QString> names;
  for (int i = 0; i < count; ++i) names.push_back(prefix + QString::number(i));
  return names;
}

TEST(PictureIntakeTest, InOrderTheFolderKeepsItsPlaceAndTheNextPictureStaysNext) {
  const struct {
    size_t at;
    int index;
    std::vector<QString> list;
    int indexAfter;
  } cases[] = {
      {2, 1, {"a", "b", "x", "y", "c"}, 1},  // ahead of the next picture: this pass
      {1, 1, {"a", "x", "y", "b", "c"}, 3},  // at the next picture: next pass, "b" stays next
      {0, 2, {"x", "y", "a", "b", "c"}, 4},  // behind it: next pass
      {9, 0, {"a", "b", "c", "x", "y"}, 0},  // a place past the end is the end
  };
  for (const auto& c : cases) {
    std::vector<QString> list{"a", "b", "c"};
    int index = c.index;
    const QString next = list[size_t(index)];
    TakeInPictures(list, index, {"x", "y"}, c.at, nullptr);
    EXPECT_EQ(list, c.list) << c.at;
    EXPECT_EQ(index, c.indexAfter) << c.at;
    EXPECT_EQ(list[size_t(index)], next) << c.at;
  }
  std::vector<QString> empty;
  int index = 0;
  TakeInPictures(empty, index, {"x"}, 0, nullptr);
  EXPECT_EQ(empty, std::vector<QString>{"x"});
  EXPECT_EQ(index, 0);
}

// A show that shows one picture after another while batches come in at
// random moments: every pass shows each picture the list held when the
// pass began exactly once, and no picture twice; shuffled, what came in
// during a pass is shown in that very pass.
TEST(PictureIntakeTest, NoPictureTwiceInAPassNoneLost) {
  for (const bool shuffled : {false, true}) {
    std::mt19937 moments(7);
    RandomGenerator generator(99);
    std::vector<QString> list = Names("file", 5);
    int index = 0, batches = 0;
    size_t walked = 0;
    QSet<QString> atPassStart(list.begin(), list.end()), shownThisPass, cameThisPass;
    for (int step = 0; step < 4000; ++step) {
      if (batches < 60 && moments() % 3 == 0) {
        std::vector<QString> batch = Names(QStringLiteral("walk%1-").arg(batches++), int(moments() % 40) + 1);
        for (const QString& p : batch) cameThisPass.insert(p);
        const size_t count = batch.size();
        TakeInPictures(list, index, std::move(batch), 2 + walked, shuffled ? &generator : nullptr);
        walked += count;
        continue;
      }
      const QString shown = list.at(size_t(index));
      ASSERT_FALSE(shownThisPass.contains(shown)) << shown.toStdString() << " twice, shuffled " << shuffled;
      shownThisPass.insert(shown);
      index = (index + 1) % int(list.size());
      if (index != 0) continue;
      for (const QString& p : atPassStart) ASSERT_TRUE(shownThisPass.contains(p)) << p.toStdString() << " lost";
      if (shuffled)
        for (const QString& p : cameThisPass) ASSERT_TRUE(shownThisPass.contains(p)) << p.toStdString() << " late";
      atPassStart = QSet<QString>(list.begin(), list.end());
      shownThisPass.clear();
      cameThisPass.clear();
    }
    EXPECT_EQ(batches, 60);
    EXPECT_EQ(QSet<QString>(list.begin(), list.end()).size(), qsizetype(list.size()));
  }
}

}  // namespace
}  // namespace qv::saver
