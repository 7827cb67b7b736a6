// bench_transitions: milliseconds per frame of every transition effect at
// 1920x1080 (or --size WxH), one thread, beside the time to copy one frame
// measured in the same run.
//   bench_transitions [--size 3840x2160] [--effect N]
// Each time is thread CPU time, the fastest of several batches (the machine
// may be shared, and other work only ever adds time). An effect's time is
// the mean of its times at t = 0.25, 0.5 and 0.75; a batch renders one of
// them over and over, as a transition draws frame after frame of nearly the
// same progress (cycling through progress values far apart would make each
// batch sweep three frames' worth of both pictures through the cache, which
// no run of real frames does). The
// copy is timed in batches alternating with each effect's; copy_ms is the
// median of those, and the ratios compare each effect with the copy timed
// beside it. The Transition is made and rendered once before timing, so the
// maps it keeps per size are not counted.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <functional>
#include <iterator>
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

constexpr int kBatches = 11;
constexpr double kBatchSeconds = 0.004;

// Calls of `work` that last about kBatchSeconds.
int batchSize(const std::function<void()>& work) {
  for (int reps = 1;; reps *= 2) {
    const double start = cpuSeconds();
    for (int i = 0; i < reps; ++i) work();
    if (cpuSeconds() - start >= kBatchSeconds) return reps;
  }
}

// One untimed call first: a batch measures the steady state, as when a
// transition draws frame after frame, not the cache refill after the other
// batch.
double msPerCall(const std::function<void()>& work, int reps) {
  work();
  const double start = cpuSeconds();
  for (int i = 0; i < reps; ++i) work();
  return (cpuSeconds() - start) * 1e3 / reps;
}

constexpr double kProgress[] = {0.25, 0.5, 0.75};
constexpr int kSteps = int(std::size(kProgress));

struct Timing {
  double effectMs, copyMs;
};

// Batches of the effect at each progress alternate with batches of the
// frame copy, so all see the same state of a shared machine; each keeps its
// fastest batch. The effect's time is the mean over the progress values.
Timing timeBeside(const std::function<void(double)>& effect, const std::function<void()>& copy) {
  int effectReps[kSteps];
  double effectBest[kSteps];
  for (int k = 0; k < kSteps; ++k) {
    effectReps[k] = batchSize([&] { effect(kProgress[k]); });
    effectBest[k] = 1e300;
  }
  const int copyReps = batchSize(copy);
  double copyBest = 1e300;
  for (int b = 0; b < kBatches; ++b) {
    copyBest = std::min(copyBest, msPerCall(copy, copyReps));
    for (int k = 0; k < kSteps; ++k) {
      effectBest[k] = std::min(effectBest[k], msPerCall([&] { effect(kProgress[k]); }, effectReps[k]));
    }
  }
  double sum = 0;
  for (double ms : effectBest) sum += ms;
  return {sum / kSteps, copyBest};
}

double median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  const size_t n = v.size();
  return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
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

  std::printf("# ms (thread CPU time) per %dx%d RGB32 frame, one thread, mean of "
              "t = 0.25/0.5/0.75 (each the fastest of %d batches at that t); each Transition "
              "made and its per-size maps built before timing; the frame copy timed beside "
              "each effect\n",
              w, h, kBatches);
  // Warm up: page in every buffer and let the processor reach its clock.
  for (const double start = cpuSeconds(); cpuSeconds() - start < 0.5;) {
    copyFrame();
    qv::xshow::Transition(118, 7).render(from, to, 0.5, out);
  }
  std::vector<double> ratios, copies;
  for (int e = 0; e < qv::xshow::kEffectCount; ++e) {
    if (only >= 0 && e != only) continue;
    qv::xshow::Transition transition(e, 7);
    transition.render(from, to, 0.5, out);  // builds the per-size maps
    const Timing t = timeBeside([&](double at) { transition.render(from, to, at, out); }, copyFrame);
    ratios.push_back(t.effectMs / t.copyMs);
    copies.push_back(t.copyMs);
    const std::string_view name = qv::xshow::effectName(e);
    std::printf("effect %d %.3f %.*s\n", e, t.effectMs, int(name.size()), name.data());
    std::fflush(stdout);
  }
  std::printf("copy_ms=%.3f\n", median(copies));
  std::printf("median_ratio=%.2f\n", median(ratios));
  std::printf("max_ratio=%.2f\n", *std::max_element(ratios.begin(), ratios.end()));
  return 0;
}
