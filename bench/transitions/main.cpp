// bench_transitions: milliseconds per frame of every transition effect at
// 1920x1080 (or --size WxH), one thread, beside the time to copy one frame
// measured in the same run.
//   bench_transitions [--size 3840x2160] [--effect N] [--show | --pan-zoom]
// With --show it times the show's way instead: whole transitions of 60
// frames, each a fresh Transition (after the maps shared per size were
// prepared, as the control does when it gets its size) with its first frame
// timed on its own, a new progress value every frame, and between frames the
// two frame copies the show makes (into the window's store and on to the
// display). The copy is timed the same way, between those two copies.
// With --pan-zoom it times one frame of the pan-and-zoom drift instead: a
// picture prepared for the frame drawn through views along a drift path.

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

#include "platform/xshow/render/pan_zoom.h"
#include "platform/xshow/render/renderer.h"

namespace {

using qv::xshow::Image;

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
Image pattern(int w, int h, uint32_t salt) {
  Image f(w, h);
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      f.row(y)[x] = 0xFF000000u | ((uint32_t(x) * 2654435761u ^ uint32_t(y) * 40503u ^ salt) & 0xFFFFFFu);
    }
  }
  return f;
}

constexpr int kShowFrames = 60;   // a one-second transition at 60 frames a second
constexpr int kShowRuns = 5;      // transitions per effect; each figure the fastest

struct ShowTiming {
  double firstMs, meanMs, copyMs;
};

// The show's way: whole fresh transitions, the two copies between frames.
ShowTiming timeShowWay(int effect, const Image& from, const Image& to, Image& out,
                       const std::function<void()>& showCopies, const std::function<void()>& copy) {
  ShowTiming best{1e300, 1e300, 1e300};
  for (int run = 0; run < kShowRuns; ++run) {
    qv::xshow::Transition transition(effect, uint32_t(run + 1));
    double first = 0, sum = 0;
    for (int f = 1; f < kShowFrames; ++f) {
      showCopies();
      const double start = cpuSeconds();
      transition.render(from, to, double(f) / kShowFrames, out);
      const double ms = (cpuSeconds() - start) * 1e3;
      if (f == 1) first = ms;
      sum += ms;
    }
    best.firstMs = std::min(best.firstMs, first);
    best.meanMs = std::min(best.meanMs, sum / (kShowFrames - 1));
    for (int f = 0; f < 8; ++f) {
      showCopies();
      best.copyMs = std::min(best.copyMs, msPerCall(copy, 1));
    }
  }
  return best;
}

int showWay(int w, int h, int only, const Image& from, const Image& to, Image& out) {
  std::vector<uint32_t> store(from.pixels.size()), display(from.pixels.size()), copy(from.pixels.size());
  const size_t bytes = from.pixels.size() * sizeof(uint32_t);
  const auto showCopies = [&] {
    std::memcpy(store.data(), out.pixels.data(), bytes);
    std::memcpy(display.data(), store.data(), bytes);
  };
  const auto copyFrame = [&] { std::memcpy(copy.data(), from.pixels.data(), bytes); };
  const double mapsStart = cpuSeconds();
  qv::xshow::PrepareTransitionMaps(w, h);
  const double mapsMs = (cpuSeconds() - mapsStart) * 1e3;
  std::printf("# maps shared per size prepared in %.1f ms (once per size, off the UI thread)\n", mapsMs);
  std::printf("# the show's way at %dx%d: ms (thread CPU time) per frame, fastest of %d fresh transitions of %d "
              "frames, two frame copies between frames; columns: effect first_ms mean_ms copy_ms name\n",
              w, h, kShowRuns, kShowFrames);
  std::vector<double> ratios, firstRatios;
  for (int e = 1; e < qv::xshow::kEffectCount; ++e) {  // 0 swaps at once: no frames
    if (only >= 0 && e != only) continue;
    const ShowTiming t = timeShowWay(e, from, to, out, showCopies, copyFrame);
    ratios.push_back(t.meanMs / t.copyMs);
    firstRatios.push_back(t.firstMs / t.copyMs);
    const std::string_view name = qv::xshow::effectName(e);
    std::printf("effect %d %.3f %.3f %.3f %.*s\n", e, t.firstMs, t.meanMs, t.copyMs, int(name.size()), name.data());
    std::fflush(stdout);
  }
  std::printf("median_ratio=%.2f\n", median(ratios));
  std::printf("max_ratio=%.2f\n", *std::max_element(ratios.begin(), ratios.end()));
  std::printf("max_first_frame_ratio=%.2f\n", *std::max_element(firstRatios.begin(), firstRatios.end()));
  return 0;
}

// A frame of the pan-and-zoom drift beside the frame copy, as an effect is timed.
int panZoom(int w, int h, const std::function<void()>& copy) {
  const qv::xshow::PanZoomSize size = qv::xshow::PanZoomPictureSize(w, h);
  const Image picture = pattern(size.width, size.height, 0x5A5A5Au);
  Image frame(w, h);
  const qv::xshow::DriftPath path = qv::xshow::RandomDriftPath(size.width, size.height, w, h, 7);
  const Timing t = timeBeside([&](double at) { qv::xshow::DrawView(picture, path.at(at), frame); }, copy);
  std::printf("# ms (thread CPU time) per %dx%d frame of the pan-and-zoom drift from a %dx%d picture, mean of "
              "t = 0.25/0.5/0.75 (each the fastest of %d batches), the frame copy timed beside it\n",
              w, h, size.width, size.height, kBatches);
  std::printf("pan_zoom_ms=%.3f\n", t.effectMs);
  std::printf("copy_ms=%.3f\n", t.copyMs);
  std::printf("pan_zoom_ratio=%.2f\n", t.effectMs / t.copyMs);
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  int w = 1920, h = 1080, only = -1;
  std::vector<char*> args(argv, argv + argc);
  const auto flag = [&args](const char* name) {
    const auto it = std::find_if(args.begin(), args.end(), [name](char* a) { return std::strcmp(a, name) == 0; });
    if (it == args.end()) return false;
    args.erase(it);
    return true;
  };
  const bool show = flag("--show");
  const bool panZoomed = flag("--pan-zoom");
  argc = int(args.size());
  argv = args.data();
  for (int i = 1; i + 1 < argc; i += 2) {
    const std::string arg = argv[i];
    if (arg == "--size" && std::sscanf(argv[i + 1], "%dx%d", &w, &h) == 2 && w > 0 && h > 0) continue;
    if (arg == "--effect") {
      only = std::atoi(argv[i + 1]);
      if (only >= 0 && only < qv::xshow::kEffectCount) continue;
    }
    std::fprintf(stderr, "usage: bench_transitions [--size WxH] [--effect 0..127] [--show | --pan-zoom]\n");
    return 2;
  }
  if (argc % 2 == 0) {
    std::fprintf(stderr, "usage: bench_transitions [--size WxH] [--effect 0..127] [--show | --pan-zoom]\n");
    return 2;
  }
  const Image from = pattern(w, h, 0x1234u), to = pattern(w, h, 0xABCDEFu);
  Image out(w, h);
  if (show) return showWay(w, h, only, from, to, out);
  std::vector<uint32_t> copy(from.pixels.size());
  const auto copyFrame = [&] {
    std::memcpy(copy.data(), from.pixels.data(), from.pixels.size() * sizeof(uint32_t));
  };
  if (panZoomed) return panZoom(w, h, copyFrame);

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
