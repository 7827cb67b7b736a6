// A short sound written by the tests themselves: a WAV of any length holding
// a quiet sine tone.
#pragma once

#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <vector>

namespace qv::testing {

// 8 kHz, mono, 16-bit PCM: small files, exact lengths.
inline void writeToneWav(const std::filesystem::path& path, double seconds) {
  constexpr uint32_t kRate = 8000;
  const auto frames = static_cast<uint32_t>(seconds * kRate);
  std::vector<int16_t> samples(frames);
  for (uint32_t i = 0; i < frames; ++i)
    samples[i] = static_cast<int16_t>(3000 * std::sin(2 * M_PI * 440.0 * i / kRate));
  const uint32_t dataBytes = frames * 2;
  std::ofstream out(path, std::ios::binary);
  auto u32 = [&](uint32_t v) { out.write(reinterpret_cast<const char*>(&v), 4); };
  auto u16 = [&](uint16_t v) { out.write(reinterpret_cast<const char*>(&v), 2); };
  out.write("RIFF", 4);
  u32(36 + dataBytes);
  out.write("WAVEfmt ", 8);
  u32(16);
  u16(1);  // PCM
  u16(1);  // mono
  u32(kRate);
  u32(kRate * 2);
  u16(2);
  u16(16);
  out.write("data", 4);
  u32(dataBytes);
  out.write(reinterpret_cast<const char*>(samples.data()), dataBytes);
}

}  // namespace qv::testing
