// Picture decoding for the transition control. Reads every format Qt reads
// (BMP, GIF, JPEG, PNG, TIFF, TGA, WebP, ...) and the phone formats through
// their own libraries (HEIF/HEIC and AVIF through libheif, JPEG XL through
// libjxl), turns the picture upright by its EXIF orientation (the phone
// formats by their own), and decodes no more pixels than the control can show
// for the way the picture is fitted: a large JPEG is decoded scaled down by
// the codec itself, a picture shown at its own size only has its visible
// centre decoded. Only regular files are opened (a FIFO in a list fails at
// once instead of blocking), and a picture that would take more than
// kMaxDecodedPixels once the codec's own scaling is counted is refused
// unread, so a small file declaring 30000x30000 pixels costs nothing; so is
// a file far too small for the pixels it declares (a cut-off file). Safe
// to call from any thread.
#pragma once

#include <QDate>
#include <QImage>
#include <QSize>
#include <QString>
#include <atomic>
#include <optional>

#include "platform/xshow/render/renderer.h"

namespace qv::xshow {

// What a picture is decoded for: the control's size and the picture's fit.
// An empty size asks for the whole picture.
struct DecodeTarget {
  QSize size;
  Fit fit = Fit::OwnSize;
  bool operator==(const DecodeTarget&) const = default;
};

// The most pixels a picture may be decoded at.
inline constexpr qint64 kMaxDecodedPixels = 100'000'000;

struct DecodedPicture {
  Image frame;          // the pixels kept: whole, scaled down, or the centre cut out
  QSize fileSize;       // the picture's own size, orientation applied
  DecodeTarget target;  // what the frame was decoded for
  bool whole = false;   // decoded at its own size and uncut: suits every target
  std::optional<QDate> taken;  // the date the photo was taken, when it was asked for and is known

  bool suits(const DecodeTarget& t) const { return whole || target == t; }
};

// The picture's pixels as a frame; transparent pixels are laid over black.
Image ImageFromQImage(const QImage& image);

// Reads the picture at `path` for `target`. Transparent pixels are laid over
// black. Answers nothing when the file is missing, unreadable or damaged, or
// when `cancelled` is set: a codec reading the file stops at its next read
// (the reads then fail), the streaming JPEG decoder at its next rows, a
// JPEG XL at the next piece of its file, a HEIF at the next tile it reads
// (a picture of one tile is finished and dropped); a JPEG that Qt's reader
// decodes from memory (turned, CMYK) is finished and dropped.
std::optional<DecodedPicture> decodePicture(const QString& path, const DecodeTarget& target,
                                            const std::atomic<bool>* cancelled = nullptr);

// The size, upright, of a HEIF, AVIF or JPEG XL picture, as its header
// tells it to the library that decodes it; nothing for a file of any other
// format (Qt's readers tell theirs) or a header that cannot be read.
std::optional<QSize> LibraryPictureSize(const QString& path);

}  // namespace qv::xshow
