// A PNG decoder that reduces the picture while it reads it, row by row, so a
// large picture costs only its reduced size in memory (a 6000x4000 picture
// with 16 bits a channel holds 192 MB decoded whole). Every PNG kind comes
// out as 32-bit RGB: 16-bit channels are cut to 8, palettes and grey levels
// of any depth are expanded, transparent pixels are laid over black. Scaling
// averages the source pixels each output pixel covers, so fine two-colour
// patterns keep their colours instead of turning into noise.
//
// Interlaced pictures cannot be read a row at a time; they are decoded whole
// when that fits kWholeDecodeBytes and refused otherwise.
#pragma once

#include <QImage>
#include <QIODevice>
#include <QRect>
#include <QSize>

namespace qv::xshow {

// The largest whole picture, in bytes at 32 bits a pixel, read at once.
inline constexpr qint64 kWholeDecodeBytes = 64ll * 1024 * 1024;

// What to keep of the picture: scaled down to `scaled`, or only the `clip`
// part at its own size; both empty: the whole picture.
struct PngReduction {
  QSize scaled;
  QRect clip;
};

// Reads the PNG from `file` reduced as asked; a null image when the file is
// not a PNG, is damaged, or is interlaced and too large to read whole.
QImage decodePngReduced(QIODevice& file, const PngReduction& reduction);

}  // namespace qv::xshow
