// The deadline of the next transition frame.
#include "platform/xshow/widget/frame_pacing.h"

#include <algorithm>
#include <cmath>

namespace qv::xshow {

int64_t NextFrameDelayMs(int64_t elapsedMs, double frameMs, int64_t durationMs) {
  if (elapsedMs >= durationMs) return 0;
  // The deadline after now; a deadline that rounds to now is passed over.
  double k = std::floor(double(elapsedMs) / frameMs) + 1.0;
  int64_t due = int64_t(std::ceil(k * frameMs));
  if (due <= elapsedMs) due = int64_t(std::ceil((k + 1.0) * frameMs));
  return std::min(due, durationMs) - elapsedMs;
}

}  // namespace qv::xshow
