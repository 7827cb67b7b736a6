// Mapping, aligning and advising the memory of a huge-page image, and
// unmapping it when Qt lets the image go.
#include "platform/xshow/widget/huge_page_image.h"

#include <cstdint>

#include <sys/mman.h>

namespace qv::xshow {
namespace {

constexpr size_t kHugePage = size_t(2) << 20;

struct Mapping {
  void* base;
  size_t length;
};

void unmap(void* info) {
  const auto* mapping = static_cast<Mapping*>(info);
  ::munmap(mapping->base, mapping->length);
  delete mapping;
}

}  // namespace

QImage HugePageImage(QSize size, QImage::Format format) {
  if (size.isEmpty()) return {};
  const qsizetype bytesPerLine = (qsizetype(size.width()) * QImage::toPixelFormat(format).bitsPerPixel() + 31) / 32 * 4;
  const size_t bytes = size_t(bytesPerLine) * size_t(size.height());
  if (bytes < kHugePage) return QImage(size, format);
  const size_t length = (bytes + kHugePage - 1) / kHugePage * kHugePage + kHugePage;  // room to align
  void* base = ::mmap(nullptr, length, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
  if (base == MAP_FAILED) return QImage(size, format);
  const uintptr_t start = (reinterpret_cast<uintptr_t>(base) + kHugePage - 1) & ~uintptr_t(kHugePage - 1);
  ::madvise(reinterpret_cast<void*>(start), bytes, MADV_HUGEPAGE);  // a wish: refused, small pages serve
  return QImage(reinterpret_cast<uchar*>(start), size.width(), size.height(), bytesPerLine, format, unmap,
                new Mapping{base, length});
}

}  // namespace qv::xshow
