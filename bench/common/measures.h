// The benchmarks' measuring sticks: CPU and wall clocks, peak memory, the
// percentiles of a run, and integer options from the command line.
#pragma once

#include <sys/resource.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <vector>

namespace qv::bench {

inline double clockMs(clockid_t clock) {
  timespec ts{};
  clock_gettime(clock, &ts);
  return double(ts.tv_sec) * 1e3 + double(ts.tv_nsec) * 1e-6;
}

// This process's CPU time, all its threads.
inline double processCpuMs() { return clockMs(CLOCK_PROCESS_CPUTIME_ID); }
// The calling thread's CPU time, whatever else the machine is doing.
inline double threadCpuMs() { return clockMs(CLOCK_THREAD_CPUTIME_ID); }
inline double wallMs() { return clockMs(CLOCK_MONOTONIC); }

inline double peakRssMb() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return double(usage.ru_maxrss) / 1024.0;
}

// The value at fraction p (0..1) of the sorted values; v must not be empty.
inline double percentile(std::vector<double> v, double p) {
  std::sort(v.begin(), v.end());
  return v[std::min(v.size() - 1, size_t(p * double(v.size() - 1) + 0.5))];
}

// The integer after `name` on the command line, or `fallback`.
inline int intOption(int argc, char** argv, const char* name, int fallback) {
  for (int i = 1; i + 1 < argc; ++i)
    if (std::strcmp(argv[i], name) == 0) return std::atoi(argv[i + 1]);
  return fallback;
}

}  // namespace qv::bench
