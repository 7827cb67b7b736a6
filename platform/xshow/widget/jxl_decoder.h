// JPEG XL pictures (a bare codestream or the boxed container), read by
// libjxl, which turns the picture upright by the orientation its header
// holds. libjxl has no reduced decode (its progressive passes are the whole
// picture at a lower quality, and a preview is another picture): the
// picture is decoded at its own size and reduced while it is turned into a
// frame. The file is handed to the codec in pieces, so a decode called off
// stops at the next piece; the size and the bounds are known from the
// first bytes, before any pixel is decoded.
#pragma once

#include <QIODevice>
#include <QSize>
#include <atomic>
#include <optional>

#include "platform/xshow/widget/picture_decoder.h"

namespace qv::xshow {

// The picture's size, upright, from its header alone; nothing when libjxl
// cannot read it.
std::optional<QSize> JxlPictureSize(QIODevice& file);

// The picture (its first frame) decoded for `target`, as decodePicture
// answers it; nothing when the file is damaged or cut off, declares more
// pixels than kMaxDecodedPixels or than a file of its size can hold, or
// the decode is called off.
std::optional<DecodedPicture> DecodeJxl(QIODevice& file, const DecodeTarget& target,
                                        const std::atomic<bool>* cancelled);

}  // namespace qv::xshow
