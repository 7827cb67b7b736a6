// The pixel copy every span-drawing effect uses: it copies forwards or
// backwards depending on where source and destination lie relative to each
// other, so both directions are checked at many distances and lengths.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "platform/xshow/render/effect_kit.h"

namespace {

using qv::xshow::fx::copyRun;

TEST(CopyRun, CopiesExactlyTheRunInEitherDirection) {
  // One buffer holds source and destination, so their distance (and with it
  // the direction chosen) is set by the test, across a whole 4 KiB page.
  constexpr int kRun = 1100;
  std::vector<uint32_t> memory(3 * 4096);
  for (int distance = 1; distance <= 1024; distance += 37) {
    for (int n : {0, 1, 15, 16, 17, 63, kRun}) {
      for (size_t i = 0; i < memory.size(); ++i) memory[i] = uint32_t(i);
      uint32_t* d = memory.data() + 1024;
      const uint32_t* s = d + kRun + distance;  // past the run, so they never overlap
      copyRun(d, s, n, 64);
      for (int i = 0; i < n; ++i) ASSERT_EQ(d[i], s[i]) << "distance " << distance << " n " << n;
      // Nothing outside the run is written.
      ASSERT_EQ(d[-1], uint32_t(1023));
      ASSERT_EQ(d[n], uint32_t(1024 + n));
    }
  }
}

}  // namespace
