// Whether a file is large enough for the pixels its header declares. Every
// coding needs some bytes for each stretch of pixels, however flat the
// picture; a file far smaller than that is cut off, or its header lies, and
// its codec would spend time and memory on pixels that are not there (or
// make grey of them). Each decoder asks this before it decodes, with the
// most pixels a byte of its coding can hold.
#pragma once

#include <QSize>
#include <QtGlobal>

namespace qv::xshow {

inline bool FileHoldsPixels(QSize declared, qint64 fileBytes, qint64 maxPixelsPerByte) {
  return qint64(declared.width()) * declared.height() <= maxPixelsPerByte * fileBytes;
}

}  // namespace qv::xshow
