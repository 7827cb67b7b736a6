// Finding the EXIF block of a JPEG, HEIF or AVIF file and the date in it.
#include "platform/xshow/widget/photo_date.h"

#include <QTime>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <string_view>
#include <vector>

#include <libexif/exif-data.h>
#include <libexif/exif-loader.h>
#include <libheif/heif.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/profile/text_file.h"
#include "platform/system/path_text.h"
#include "platform/system/picture_signature.h"

namespace qv::xshow {
namespace {

// The EXIF segment comes among a JPEG's first segments; a file that has not
// reached it within this many bytes has none worth waiting for.
constexpr size_t kMaxJpegHeadBytes = size_t(1) << 20;
// An EXIF block is at most 64 KB in a JPEG; a HEIF file may hold more, but
// not megabytes.
constexpr size_t kMaxExifBytes = size_t(4) << 20;
constexpr std::string_view kExifHeader{"Exif\0\0", 6};

class OpenFile {
 public:
  explicit OpenFile(const QString& path) : fd_(profile::openRegularFile(sys::pathBytes(path))) {}
  ~OpenFile() {
    if (fd_ >= 0) ::close(fd_);
  }
  OpenFile(const OpenFile&) = delete;
  OpenFile& operator=(const OpenFile&) = delete;
  int fd() const { return fd_; }

 private:
  int fd_;
};

// Reads up to `size` bytes at `offset`; how many it read, -1 on an error.
ssize_t readAt(int fd, void* data, size_t size, off_t offset) {
  ssize_t n;
  do n = ::pread(fd, data, size, offset);
  while (n < 0 && errno == EINTR);
  return n;
}

// `digits` decimal digits at `at`, or -1.
int number(std::string_view text, size_t at, size_t digits) {
  if (at + digits > text.size()) return -1;
  int value = 0;
  for (size_t i = at; i < at + digits; ++i) {
    if (text[i] < '0' || text[i] > '9') return -1;
    value = value * 10 + (text[i] - '0');
  }
  return value;
}

// "YYYY:MM:DD HH:MM:SS" (a NUL may end it early, as may the date alone):
// the date when every field is in range.
std::optional<QDate> dateOfText(std::string_view text) {
  text = text.substr(0, text.find('\0'));
  while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
  if (text.size() < 10 || text[4] != text[7] || (text[4] != ':' && text[4] != '-')) return std::nullopt;
  const QDate date(number(text, 0, 4), number(text, 5, 2), number(text, 8, 2));
  if (!date.isValid() || date.year() < 1) return std::nullopt;
  if (text.size() == 10) return date;
  if (text.size() != 19 || text[10] != ' ' || text[13] != ':' || text[16] != ':') return std::nullopt;
  if (!QTime(number(text, 11, 2), number(text, 14, 2), number(text, 17, 2)).isValid()) return std::nullopt;
  return date;
}

// The DateTimeOriginal of an EXIF block ("Exif\0\0" and a TIFF structure),
// as the block holds it: libexif is kept from bringing the block into the
// standard's shape after loading it, which adds, converts and drops fields.
std::optional<QDate> dateOfExif(const unsigned char* block, size_t size) {
  ExifData* exif = exif_data_new();
  if (!exif) return std::nullopt;
  exif_data_unset_option(exif, EXIF_DATA_OPTION_FOLLOW_SPECIFICATION);
  exif_data_load_data(exif, block, unsigned(size));
  std::optional<QDate> date;
  const ExifEntry* entry = exif_content_get_entry(exif->ifd[EXIF_IFD_EXIF], EXIF_TAG_DATE_TIME_ORIGINAL);
  if (entry && entry->format == EXIF_FORMAT_ASCII && entry->data)
    date = dateOfText(std::string_view(reinterpret_cast<const char*>(entry->data), entry->size));
  exif_data_unref(exif);
  return date;
}

// libexif's loader takes the file's bytes until it has the EXIF segment,
// or until the segments show there is none.
std::optional<QDate> jpegDate(int fd) {
  ExifLoader* loader = exif_loader_new();
  if (!loader) return std::nullopt;
  std::array<unsigned char, 4096> chunk;
  for (size_t total = 0; total < kMaxJpegHeadBytes;) {
    const ssize_t n = readAt(fd, chunk.data(), chunk.size(), off_t(total));
    if (n <= 0 || !exif_loader_write(loader, chunk.data(), unsigned(n))) break;
    total += size_t(n);
  }
  const unsigned char* block = nullptr;
  unsigned int size = 0;
  exif_loader_get_buf(loader, &block, &size);
  std::optional<QDate> date = block && size ? dateOfExif(block, size) : std::nullopt;
  exif_loader_unref(loader);
  return date;
}

// The file as libheif reads it: from the descriptor, without waiting.
struct HeifSource {
  int fd;
  int64_t size;
  int64_t position = 0;
};

const heif_reader kHeifReader = {
    .reader_api_version = 1,
    .get_position = [](void* source) { return static_cast<HeifSource*>(source)->position; },
    .read = [](void* data, size_t size, void* source) -> int {
      auto* s = static_cast<HeifSource*>(source);
      if (readAt(s->fd, data, size, off_t(s->position)) != ssize_t(size)) return -1;
      s->position += int64_t(size);
      return 0;
    },
    .seek = [](int64_t position, void* source) -> int {
      auto* s = static_cast<HeifSource*>(source);
      if (position < 0 || position > s->size) return -1;
      s->position = position;
      return 0;
    },
    .wait_for_file_size = [](int64_t target, void* source) {
      return target <= static_cast<HeifSource*>(source)->size ? heif_reader_grow_status_size_reached
                                                              : heif_reader_grow_status_size_beyond_eof;
    },
};

// An Exif item starts with the 32-bit offset of its TIFF header from the
// end of that field; the header is handed to libexif behind "Exif\0\0",
// whatever came before it.
std::optional<QDate> dateOfHeifExifItem(const std::vector<unsigned char>& item) {
  if (item.size() < 4) return std::nullopt;
  const uint64_t offset = uint64_t(item[0]) << 24 | uint64_t(item[1]) << 16 | uint64_t(item[2]) << 8 | item[3];
  if (offset >= item.size() - 4) return std::nullopt;
  std::vector<unsigned char> block(kExifHeader.begin(), kExifHeader.end());
  block.insert(block.end(), item.begin() + 4 + std::ptrdiff_t(offset), item.end());
  return dateOfExif(block.data(), block.size());
}

std::optional<QDate> primaryImageDate(heif_context* context) {
  heif_image_handle* image = nullptr;
  if (heif_context_get_primary_image_handle(context, &image).code != heif_error_Ok) return std::nullopt;
  std::optional<QDate> date;
  const int count = heif_image_handle_get_number_of_metadata_blocks(image, "Exif");
  std::vector<heif_item_id> ids(size_t(std::max(count, 0)));
  heif_image_handle_get_list_of_metadata_block_IDs(image, "Exif", ids.data(), int(ids.size()));
  for (const heif_item_id id : ids) {
    const size_t size = heif_image_handle_get_metadata_size(image, id);
    if (size > kMaxExifBytes) continue;
    std::vector<unsigned char> item(size);
    if (heif_image_handle_get_metadata(image, id, item.data()).code != heif_error_Ok) continue;
    if ((date = dateOfHeifExifItem(item))) break;
  }
  heif_image_handle_release(image);
  return date;
}

std::optional<QDate> heifDate(int fd) {
  struct stat info {};
  if (::fstat(fd, &info) != 0) return std::nullopt;
  HeifSource source{fd, int64_t(info.st_size)};
  heif_context* context = heif_context_alloc();
  if (!context) return std::nullopt;
  std::optional<QDate> date;
  if (heif_context_read_from_reader(context, &kHeifReader, &source, nullptr).code == heif_error_Ok)
    date = primaryImageDate(context);
  heif_context_free(context);
  return date;
}

}  // namespace

std::optional<QDate> PhotoTakenDate(const QString& path) {
  const OpenFile file(path);
  if (file.fd() < 0) return std::nullopt;
  std::array<uint8_t, sys::kSignatureBytes> head{};
  const ssize_t n = readAt(file.fd(), head.data(), head.size(), 0);
  if (n <= 0) return std::nullopt;
  switch (sys::PictureFormatOf(std::span(head.data(), size_t(n)))) {
    case sys::PictureFormat::Jpeg: return jpegDate(file.fd());
    case sys::PictureFormat::Heif:
    case sys::PictureFormat::Avif: return heifDate(file.fd());
    default: return std::nullopt;
  }
}

}  // namespace qv::xshow
