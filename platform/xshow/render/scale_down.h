// Scaling a picture down by any factor, a row at a time. Each side is first
// halved (each pixel the average of two) as long as it stays at least as
// large as the result's, the way a JPEG codec reduces by 2, 4 or 8 while it
// decodes; the area scaler then takes what is left, less than half a side.
// For codecs that only give a picture at its own size: its rows go through
// here one at a time as they are read, so no second copy of the picture is
// ever held.
#pragma once

#include <cstdint>
#include <memory>

#include "platform/xshow/render/renderer.h"

namespace qv::xshow {

class DownScaler {
 public:
  // Scales a width x height source, given a row at a time from the top,
  // into `out`, whose size is neither empty nor larger than the source's;
  // each output row is written as soon as its last source row is in. Rows
  // past the source's height are ignored.
  DownScaler(int width, int height, Image& out);
  ~DownScaler();
  DownScaler(const DownScaler&) = delete;
  DownScaler& operator=(const DownScaler&) = delete;

  // The next source row: `width` 0xAARRGGBB pixels.
  void addRow(const uint32_t* row);

 private:
  struct Stages;
  std::unique_ptr<Stages> stages_;
};

}  // namespace qv::xshow
