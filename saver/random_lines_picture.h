// The fixed 207 x 101 picture the empty-list animation shows in its top-left
// corner, kept inside the program as PNG bytes.
#pragma once

#include <QByteArray>

namespace qv::saver {

QByteArray RandomLinesPicturePng();

}  // namespace qv::saver
