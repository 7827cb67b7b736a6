// Test pictures whose every pixel differs in every channel from its
// neighbours and, for another salt, from the other picture's: any pixel an
// effect takes from a wrong place, moves, scales or uncovers changes.
#pragma once

#include <cstdint>

#include "platform/xshow/render/image.h"

namespace qv::xshow::test {

inline Image ScrambledPicture(int w, int h, uint32_t salt) {
  Image f(w, h);
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      uint32_t v = uint32_t(x) * 0x9E3779B1u ^ uint32_t(y) * 0x85EBCA77u ^ salt;
      v ^= v >> 15;
      v *= 0x2C1B3C6Du;
      v ^= v >> 12;
      f.row(y)[x] = 0xFF000000u | (v & 0xFFFFFFu);
    }
  }
  return f;
}

}  // namespace qv::xshow::test
