// The transition's frame deadlines: a steady period of whole display frames
// that the work of a frame does not stretch, a late frame that waits for the
// next deadline ahead instead of bunching, and an exact end.
#include "platform/xshow/widget/frame_pacing.h"

#include <gtest/gtest.h>

#include <vector>

namespace qv::xshow {
namespace {

constexpr double k60Hz = 1000.0 / 60.0;

TEST(FramePacing, DeadlinesTable) {
  struct Case {
    int64_t elapsed;
    double frame;
    int64_t duration;
    int64_t delay;
  };
  for (const Case& c : {
           Case{0, k60Hz, 1000, 17},    // the first deadline, 16.67 rounded up
           Case{17, k60Hz, 1000, 17},   // 33.3 -> 34
           Case{2, k60Hz, 1000, 15},    // work done before the timer restarts does not add up
           Case{40, k60Hz, 1000, 10},   // late past two deadlines: the next one ahead, 50
           Case{16, k60Hz, 1000, 1},    // just before a deadline
           Case{995, k60Hz, 1000, 5},   // the end comes before the next deadline
           Case{1000, k60Hz, 1000, 0},  // over
           Case{0, 20.0, 1000, 20},
           Case{20, 20.0, 1000, 20},    // exactly on a deadline: the next one
       }) {
    EXPECT_EQ(NextFrameDelayMs(c.elapsed, c.frame, c.duration), c.delay) << c.elapsed << " " << c.frame;
  }
}

// A frame whose work takes 3 ms each time still keeps 60 frames a second.
TEST(FramePacing, WorkDoesNotStretchThePeriod) {
  const int64_t work = 3, duration = 1000;
  std::vector<int64_t> frames;
  for (int64_t now = 0; now < duration;) {
    frames.push_back(now);
    now += work;
    now += NextFrameDelayMs(now, k60Hz, duration);
  }
  EXPECT_EQ(frames.size(), 60u);
  for (size_t i = 1; i < frames.size(); ++i) {
    EXPECT_GE(frames[i] - frames[i - 1], 16) << i;
    EXPECT_LE(frames[i] - frames[i - 1], 17) << i;
  }
}

}  // namespace
}  // namespace qv::xshow
