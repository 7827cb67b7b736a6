// The size of a HEIF or AVIF picture from its ISO-BMFF boxes, without
// decoding: the `ispe` property (the coded width and height) and the
// `pixi` property (bits of each channel) that the `ipma` box associates
// with the primary item (`pitm`), found in the file-level `meta` box.
// Plain C++ on the bytes given, so the fuzzer drives it; boxes that run
// past them are read as far as they go.
#pragma once

#include <cstdint>
#include <optional>
#include <span>

namespace qv::manager {

struct HeifHeader {
  uint32_t width = 0;
  uint32_t height = 0;
  int depth = 0;  // the bits of all channels together; 0 without `pixi`
};

// The primary picture's properties; nothing when the boxes hold no
// primary item with an `ispe` property.
std::optional<HeifHeader> ReadHeifHeader(std::span<const uint8_t> bytes);

}  // namespace qv::manager
