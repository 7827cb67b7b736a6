// HEIF pictures (the HEIC photos of phones) and AVIF, read by libheif,
// which decodes HEVC through libde265 and AV1 through dav1d and turns the
// picture as its own boxes say (rotation, mirroring and cropping: `irot`,
// `imir`, `clap`). Neither codec decodes at a reduced size, and a HEIF's
// thumbnail is another, smaller picture, never taken for the photograph:
// the picture is decoded at its own size and reduced while it is turned
// into a frame. The file is read through the device given, so a device
// whose reads fail once the decode is called off stops libheif at its next
// read (the coded data of each tile of a tiled picture is read as it is
// decoded).
#pragma once

#include <QIODevice>
#include <QSize>
#include <atomic>
#include <optional>

#include "platform/xshow/widget/picture_decoder.h"

namespace qv::xshow {

// Which coding the file's brands announce; the two compress flat pictures
// very differently, which bounds how many pixels a file of a size can hold.
enum class HeifCoding { Hevc, Av1 };

// The picture's size, upright, from the file's boxes alone; nothing when
// libheif cannot read them.
std::optional<QSize> HeifPictureSize(QIODevice& file);

// The picture decoded for `target`, as decodePicture answers it; nothing
// when the file is damaged, declares more pixels than kMaxDecodedPixels or
// than a file of its size can hold, or the decode is called off.
std::optional<DecodedPicture> DecodeHeif(QIODevice& file, HeifCoding coding, const DecodeTarget& target,
                                         const std::atomic<bool>* cancelled);

}  // namespace qv::xshow
