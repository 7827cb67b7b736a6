// bench_transitions: milliseconds per frame of every transition effect at
// 1920x1080 (or --size WxH), one thread, beside the time to copy one frame
// measured in the same run.
//   bench_transitions [--size 3840x2160] [--effect N]
// Each time is thread CPU time, the fastest of several batches (the machine
// may be shared, and other work only ever adds time); an effect's batch renders t = 0.25,
// 0.5 and 0.75 in turn. The Transition is made and rendered once
// before timing, so the maps it keeps per size are not counted.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <functional>
#include <string>
#include <vector>

#include "platform/xshow/render/renderer.h"

namespace {

using qv::xshow::Frame;

// CPU time of this thread in seconds: time the scheduler gives to other
// programs on a shared machine is not counted.
double cpuSeconds() {
  timespec ts{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
  return double(ts.tv_sec) + double(ts.tv_nsec) * 1e-9;
}

constexpr int kBatches = 7;
constexpr double kBatchSeconds = 0.025;

// Fastest over kBatches of the milliseconds one call of `work` takes.
double msPerCall(const std::function<void()>& work) {
  int reps = 1;
  for (;;) {  // find a batch size that lasts long enough to time
    const double start = cpuSeconds();
    for (int i = 0; i < reps; ++i) work();
    if (cpuSeconds() - start >= kBatchSeconds) break;
    reps *= 2;
  }
  std::vector<double> times;
  for (int b = 0; b < kBatches; ++b) {
    const double start = cpuSeconds();
    for (int i = 0; i < reps; ++i) work();
    times.push_back((cpuSeconds() - start) * 1e3 / reps);
  }
  return *std::min_element(times.begin(), times.end());
}

// A frame with detail everywhere, so no effect meets flat memory.
Frame pattern(int w, int h, uint32_t salt) {
  Frame f(w, h);
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      f.row(y)[x] = 0xFF000000u | ((uint32_t(x) * 2654435761u ^ uint32_t(y) * 40503u ^ salt) & 0xFFFFFFu);
    }
  }
  return f;
}

}  // namespace

int main(int argc, char** argv) {
  int w = 1920, h = 1080, only = -1;
  for (int i = 1; i + 1 < argc; i += 2) {
    const std::string arg = argv[i];
    if (arg == "--size" && std::sscanf(argv[i + 1], "%dx%d", &w, &h) == 2 && w > 0 && h > 0) continue;
    if (arg == "--effect") {
      only = std::atoi(argv[i + 1]);
      if (only >= 0 && only < qv::xshow::kEffectCount) continue;
    }
    std::fprintf(stderr, "usage: bench_transitions [--size WxH] [--effect 0..127]\n");
    return 2;
  }
  if (argc % 2 == 0) {
    std::fprintf(stderr, "usage: bench_transitions [--size WxH] [--effect 0..127]\n");
    return 2;
  }
  const Frame from = pattern(w, h, 0x1234u), to = pattern(w, h, 0xABCDEFu);
  Frame out(w, h);
  std::vector<uint32_t> copy(from.pixels.size());
  const auto copyFrame = [&] {
    std::memcpy(copy.data(), from.pixels.data(), from.pixels.size() * sizeof(uint32_t));
  };

  std::printf("# ms (thread CPU time) per %dx%d RGB32 frame, one thread, mean of t = 0.25/0.5/0.75, "
              "fastest of %d batches; per-size maps built before timing\n", w, h, kBatches);
  const double copyBefore = msPerCall(copyFrame);
  std::vector<double> times;
  for (int e = 0; e < qv::xshow::kEffectCount; ++e) {
    if (only >= 0 && e != only) continue;
    qv::xshow::Transition transition(e, 7);
    transition.render(from, to, 0.5, out);  // builds the per-size maps
    const double ms = msPerCall([&] {
      for (double t : {0.25, 0.5, 0.75}) transition.render(from, to, t, out);
    }) / 3.0;
    times.push_back(ms);
    const std::string_view name = qv::xshow::effectName(e);
    std::printf("effect %d %.3f %.*s\n", e, ms, int(name.size()), name.data());
    std::fflush(stdout);
  }
  const double copyMs = (copyBefore + msPerCall(copyFrame)) / 2.0;
  std::vector<double> sorted = times;
  std::sort(sorted.begin(), sorted.end());
  const double median = sorted.size() % 2 ? sorted[sorted.size() / 2]
                                          : (sorted[sorted.size() / 2 - 1] + sorted[sorted.size() / 2]) / 2;
  std::printf("copy_ms=%.3f\n", copyMs);
  std::printf("median_ratio=%.2f\n", median / copyMs);
  std::printf("max_ratio=%.2f\n", sorted.back() / copyMs);
  return 0;
}
