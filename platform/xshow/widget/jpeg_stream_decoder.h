// A JPEG decoder that scales the picture down while it reads it, row by
// row: the codec reduces by 1, 2, 4 or 8 a side as it decodes, and each
// row it gives goes straight into an area scaler. The decoded picture is
// never held whole, so a photograph costs only its reduced frame in memory,
// and its rows come out of the codec as 32-bit pixels, ready to scale.
// Only what that covers is taken: grey, YCbCr and RGB pictures (not CMYK)
// whose codec-reduced size the area scaler reaches; the caller decodes the
// others another way.
#pragma once

#include <QByteArray>
#include <QSize>
#include <atomic>
#include <optional>

#include "platform/xshow/render/renderer.h"

namespace qv::xshow {

// The JPEG in `bytes` decoded reduced by `divisor` (1, 2, 4 or 8) a side
// and scaled by area to `size`. std::nullopt when this decoder does not
// take it (see above), to be decoded another way; an empty frame when it
// is damaged past reading or the decode is called off.
std::optional<Image> decodeJpegScaled(const QByteArray& bytes, int divisor, QSize size,
                                      const std::atomic<bool>* cancelled);

}  // namespace qv::xshow
