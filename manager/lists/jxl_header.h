// The size of a JPEG XL picture from its codestream's SizeHeader, without
// decoding: in a bare codestream (FF 0A) right after its signature, in the
// boxed form inside its `jxlc` box or the first of its `jxlp` boxes. The
// size is the stored one, before the picture's orientation. Plain C++ on
// the bytes given, so the fuzzer drives it.
#pragma once

#include <cstdint>
#include <optional>
#include <span>

namespace qv::manager {

struct JxlSize {
  uint32_t width = 0;
  uint32_t height = 0;
};

// The declared size; nothing when the bytes hold no whole SizeHeader.
std::optional<JxlSize> ReadJxlSize(std::span<const uint8_t> bytes);

}  // namespace qv::manager
