// The yardstick of the show's figures: the time of one memcpy of a whole
// 32-bit frame, sampled a few copies at a time through a run.
#pragma once

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <vector>

#include "bench/common/measures.h"

namespace qv::bench {

class FrameCopyTimer {
 public:
  FrameCopyTimer(int width, int height)
      : from_(size_t(width) * size_t(height), 0xFF336699u), to_(from_.size(), 0) {}

  // Times `count` copies (thread CPU time, so a preempted copy counts what
  // it did, not what it waited).
  void sample(int count) {
    for (int i = 0; i < count; ++i) {
      const double start = threadCpuMs();
      std::memcpy(to_.data(), from_.data(), from_.size() * sizeof(uint32_t));
      ms_.push_back(threadCpuMs() - start);
    }
  }
  // The median copy in ms; 0 before any sample.
  double medianMs() const {
    if (ms_.empty()) return 0.0;
    std::vector<double> sorted = ms_;
    std::nth_element(sorted.begin(), sorted.begin() + sorted.size() / 2, sorted.end());
    return sorted[sorted.size() / 2];
  }

 private:
  std::vector<uint32_t> from_, to_;
  std::vector<double> ms_;
};

}  // namespace qv::bench
