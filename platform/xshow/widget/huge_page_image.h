// Images for pictures of many megabytes, in memory the kernel may back with
// transparent huge pages: a decoder writing one takes a page fault every
// 2 MB instead of every 4 KB (2 ms against 7 ms for 18 MB on this machine),
// and the memory goes back to the system as soon as the image is gone,
// whatever the allocator keeps.
#pragma once

#include <QImage>
#include <QSize>

namespace qv::xshow {

// An image of `size` and `format`, its pixels not yet written; in such
// memory from 2 MB up, in the allocator's below that or where it cannot be
// mapped.
QImage HugePageImage(QSize size, QImage::Format format);

}  // namespace qv::xshow
