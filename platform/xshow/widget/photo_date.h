// The date a photo was taken, as its camera wrote it in the EXIF
// DateTimeOriginal field: in a JPEG's EXIF segment (read by libexif's
// loader, which stops at the picture's first coded data), or in the Exif
// block a HEIF or AVIF file attaches to its primary image (found by
// libheif, read by libexif). Only the date counts. A field left blank or
// zero ("0000:00:00 00:00:00"), a field out of range, any other form, any
// other format, a file that cannot be read and one that is no regular file
// all give nothing. Reads only the file's head and metadata, never its
// pixels; safe to call from any thread.
#pragma once

#include <QDate>
#include <QString>
#include <optional>

namespace qv::xshow {

std::optional<QDate> PhotoTakenDate(const QString& path);

}  // namespace qv::xshow
