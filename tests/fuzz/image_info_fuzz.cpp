// Fuzzer for the picture-header reader: any bytes, up to 70,000 of them so
// inputs run past the reader's 65,536-byte buffer, must read without a
// fault, and a result must be all zeros or a known kind with a fitting size
// (the low halves of the sizes for the kinds read by halves, sizes that fit
// 31 bits for HEIF, AVIF and JPEG XL).
#include <climits>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <span>

#include "manager/lists/image_info.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using qv::manager::CImageInfo;
  if (size > 70000) return -1;  // keep such inputs out of the corpus
  CImageInfo info;
  info.ReadImageInfo(std::span<const uint8_t>(data, size));
  const bool known = info.ImageType() >= CImageInfo::kUnknown && info.ImageType() <= CImageInfo::kJpegXl;
  const int32_t most = info.ImageType() <= CImageInfo::kBmp ? 65535 : INT32_MAX;
  const bool sized = info.Width() >= 0 && info.Width() <= most && info.Height() >= 0 && info.Height() <= most;
  const bool zeroWhenUnknown =
      info.ImageType() != CImageInfo::kUnknown || (info.Width() == 0 && info.Height() == 0 && info.Depth() == 0);
  if (!known || !sized || !zeroWhenUnknown) std::abort();
  return 0;
}
