// Header reading for GIF, JPEG, PNG and BMP pictures over a zero-filled
// 65,536-byte buffer, for HEIF, AVIF and JPEG XL over the bytes read (their
// boxes say how far they reach), the file wrapper that fills it from the first bytes of
// a regular file, and IsImageFile. Everything above IsImageFile is plain
// C++: the fuzzer compiles this file with QV_IMAGE_INFO_READER_ONLY, which
// leaves IsImageFile (the one part that needs the manager's Qt helpers) out.
#include "manager/lists/image_info.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstring>
#include <memory>
#include <optional>
#include <tuple>
#include <utility>
#include <vector>

#include "manager/lists/heif_header.h"
#include "manager/lists/jxl_header.h"
#include "platform/system/picture_signature.h"

#ifndef QV_IMAGE_INFO_READER_ONLY
#include <QFile>
#include <QImage>
#include <QImageReader>
#include <QString>

#include "controls/varios.h"
#include "platform/system/path_text.h"
#include "platform/xshow/widget/picture_decoder.h"
#endif

namespace qv::manager {
namespace {

constexpr size_t kBufferSize = CImageInfo::kBufferSize;
// The last position tested for the JPEG start-of-image marker FF D8 FF.
constexpr size_t kLastStartOfImage = 65524;
// Markers are looked for below this position, so a frame header (the marker
// and the eight bytes after it) always lies inside the buffer.
constexpr size_t kScanEnd = 65525;

// The first bytes of the input, zero-filled to exactly kBufferSize bytes.
class HeaderBuffer {
 public:
  explicit HeaderBuffer(std::span<const uint8_t> input) : bytes_(kBufferSize, 0) {
    std::copy_n(input.begin(), std::min(input.size(), kBufferSize), bytes_.begin());
  }
  uint8_t operator[](size_t n) const { return bytes_[n]; }
  // The first position from `from` up to (not including) `end` that holds
  // 0xFF; `end` when there is none. Every marker starts with one, so the
  // scans jump from one to the next instead of stepping byte by byte.
  size_t NextFF(size_t from, size_t end) const {
    if (from >= end) return end;
    const void* found = std::memchr(bytes_.data() + from, 0xFF, end - from);
    return found ? size_t(static_cast<const uint8_t*>(found) - bytes_.data()) : end;
  }
  // A two-byte quantity: the byte at `low` + 256 × the byte at `high`.
  int32_t Word(size_t low, size_t high) const { return bytes_[low] + 256 * bytes_[high]; }

 private:
  std::vector<uint8_t> bytes_;  // on the heap, so the sanitizers see a read past its end
};

// What a recognised header says; depth before it is checked against 8 bits.
struct Header {
  int32_t width = 0;
  int32_t height = 0;
  int depth = 0;
  int32_t type = CImageInfo::kUnknown;
};

// A depth the 8-bit result cannot hold means the header is not recognised.
std::optional<Header> Checked(const Header& header) {
  if (header.depth > UINT8_MAX) return std::nullopt;
  return header;
}

std::optional<Header> ReadPng(const HeaderBuffer& b) {
  if (b[0] != 137 || b[1] != 'P' || b[2] != 'N') return std::nullopt;
  const int bitDepth = b[24];
  int depth = 0;
  switch (b[25]) {  // colour type
    case 0: depth = bitDepth; break;      // grey
    case 2: depth = 3 * bitDepth; break;  // RGB
    case 3: depth = 8; break;             // palette
    case 4: depth = 2 * bitDepth; break;  // grey and alpha
    case 6: depth = 4 * bitDepth; break;  // RGB and alpha
    default: return std::nullopt;
  }
  // Big-endian fields: the low halves of the width and height.
  return Checked({b.Word(19, 18), b.Word(23, 22), depth, CImageInfo::kPng});
}

std::optional<Header> ReadGif(const HeaderBuffer& b) {
  if (b[0] != 'G' || b[1] != 'I' || b[2] != 'F') return std::nullopt;
  return Header{b.Word(6, 7), b.Word(8, 9), (b[10] & 7) + 1, CImageInfo::kGif};
}

std::optional<Header> ReadBmp(const HeaderBuffer& b) {
  if (b[0] != 'B' || b[1] != 'M') return std::nullopt;
  // Little-endian fields: the low halves of the width and height.
  return Header{b.Word(18, 19), b.Word(22, 23), b[28], CImageInfo::kBmp};
}

// Where the marker scan starts: the byte after the first FF D8 FF's FF D8.
std::optional<size_t> JpegScanStart(const HeaderBuffer& b) {
  for (size_t i = b.NextFF(0, kLastStartOfImage + 1); i <= kLastStartOfImage;
       i = b.NextFF(i + 1, kLastStartOfImage + 1))
    if (b[i + 1] == 0xD8 && b[i + 2] == 0xFF) return i + 2;
  return std::nullopt;
}

// Start-of-frame markers C0-CF, except C4 (Huffman tables), C8 (reserved)
// and CC (arithmetic-coding conditioning).
bool IsFrameMarker(uint8_t m) { return m >= 0xC0 && m <= 0xCF && m != 0xC4 && m != 0xC8 && m != 0xCC; }

std::optional<Header> ReadJpeg(const HeaderBuffer& b) {
  const std::optional<size_t> start = JpegScanStart(b);
  if (!start) return std::nullopt;
  for (size_t p = b.NextFF(*start, kScanEnd); p < kScanEnd; p = b.NextFF(p, kScanEnd)) {
    const uint8_t m = b[p + 1];
    if (m == 0xFF) {  // a fill byte: the marker starts one place later
      ++p;
      continue;
    }
    if (IsFrameMarker(m))  // big-endian height and width, then the component count
      return Checked({b.Word(p + 8, p + 7), b.Word(p + 6, p + 5), 8 * b[p + 9], CImageInfo::kJpeg});
    // Onto the segment's last byte; the next marker follows one byte later.
    p += 1 + b.Word(p + 3, p + 2);
  }
  return std::nullopt;
}

// A stored size as the results hold it: 0 past their range.
std::pair<int32_t, int32_t> Size(uint32_t width, uint32_t height) {
  if (width > uint32_t(INT32_MAX) || height > uint32_t(INT32_MAX)) return {0, 0};
  return {int32_t(width), int32_t(height)};
}

// HEIF, AVIF and JPEG XL, told by their signatures; the kind stands even
// where the size lies beyond the bytes read.
std::optional<Header> ReadBoxedFormat(std::span<const uint8_t> bytes) {
  const sys::PictureFormat format = sys::PictureFormatOf(bytes.first(std::min(bytes.size(), sys::kSignatureBytes)));
  if (format == sys::PictureFormat::Heif || format == sys::PictureFormat::Avif) {
    Header header{.type = format == sys::PictureFormat::Heif ? CImageInfo::kHeif : CImageInfo::kAvif};
    if (const std::optional<HeifHeader> heif = ReadHeifHeader(bytes)) {
      std::tie(header.width, header.height) = Size(heif->width, heif->height);
      header.depth = heif->depth <= UINT8_MAX ? heif->depth : 0;
    }
    return header;
  }
  if (format == sys::PictureFormat::JpegXl) {
    Header header{.type = CImageInfo::kJpegXl};
    if (const std::optional<JxlSize> jxl = ReadJxlSize(bytes))
      std::tie(header.width, header.height) = Size(jxl->width, jxl->height);
    return header;
  }
  return std::nullopt;
}

// `first`: the first kBufferSize bytes of the file, or all of a shorter one.
std::optional<Header> ReadHeader(std::span<const uint8_t> first) {
  const HeaderBuffer b(first);
  // The three signatures exclude each other; the boxed formats come before
  // the JPEG scan, as their files may carry a JPEG (an EXIF thumbnail).
  for (auto read : {ReadPng, ReadGif, ReadBmp})
    if (auto header = read(b)) return header;
  if (auto header = ReadBoxedFormat(first)) return header;
  return ReadJpeg(b);
}

// The first kBufferSize bytes of an open file (fewer when it is shorter).
std::optional<std::vector<uint8_t>> ReadLeadingBytes(int fd) {
  std::vector<uint8_t> bytes(kBufferSize);
  size_t filled = 0;
  while (filled < bytes.size()) {
    const ssize_t n = ::read(fd, bytes.data() + filled, bytes.size() - filled);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return std::nullopt;
    if (n == 0) break;
    filled += size_t(n);
  }
  bytes.resize(filled);
  return bytes;
}

bool IsRegular(int statResult, const struct stat& st) { return statResult == 0 && S_ISREG(st.st_mode); }

}  // namespace

void CImageInfo::ReadImageInfo(std::span<const uint8_t> header) {
  *this = CImageInfo();
  // A file of fewer than three bytes holds no signature, even when its
  // first two bytes would match one.
  if (header.size() < 3) return;
  const std::optional<Header> read = ReadHeader(header.first(std::min(header.size(), kBufferSize)));
  if (!read) return;
  width_ = read->width;
  height_ = read->height;
  depth_ = uint8_t(read->depth);
  imageType_ = read->type;
}

bool CImageInfo::ReadImageInfo(const std::string& sFileName) {
  *this = CImageInfo();
  const int fd = OpenRegularFile(sFileName);
  if (fd < 0) return false;
  const std::optional<std::vector<uint8_t>> bytes = ReadLeadingBytes(fd);
  ::close(fd);
  if (!bytes) return false;
  ReadImageInfo(std::span<const uint8_t>(*bytes));
  return true;
}

int OpenRegularFile(const std::string& path) {
  struct stat st {};
  if (!IsRegular(::stat(path.c_str(), &st), st)) return -1;
  const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return -1;
  if (!IsRegular(::fstat(fd, &st), st)) {
    ::close(fd);
    return -1;
  }
  return fd;
}

#ifndef QV_IMAGE_INFO_READER_ONLY
bool IsImageFile(const QString& path, bool mustExist) {
  if (mustExist && !FileExists(path)) return false;
  CImageInfo info;
  if (!info.ReadImageInfo(sys::pathBytes(path))) return false;
  const int32_t type = info.ImageType();
  return type == CImageInfo::kGif || type == CImageInfo::kJpeg || type == CImageInfo::kBmp;
}

namespace {

// The regular file at path (its name's very bytes) open for reading; empty
// when it is anything else or cannot be opened.
std::unique_ptr<QFile> OpenPictureFile(const QString& path) {
  const int fd = OpenRegularFile(sys::pathBytes(path));
  if (fd < 0) return nullptr;
  auto file = std::make_unique<QFile>();
  if (!file->open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
    ::close(fd);
    return nullptr;
  }
  return file;
}

// A frame of the show's decoder as a picture of its own.
QImage PictureOf(const xshow::Image& frame) {
  return QImage(reinterpret_cast<const uchar*>(frame.data()), frame.width, frame.height, frame.width * 4,
                QImage::Format_RGB32)
      .copy();
}

}  // namespace

std::optional<QImage> ReadPictureFile(const QString& path) {
  const std::unique_ptr<QFile> file = OpenPictureFile(path);
  if (!file) return std::nullopt;
  QImageReader reader(file.get());
  reader.setAutoTransform(true);
  QImage picture = reader.read();
  if (!picture.isNull()) return picture;
  // HEIF, AVIF and JPEG XL, which Qt does not read, come whole from the
  // show's decoder.
  const std::optional<xshow::DecodedPicture> decoded = xshow::decodePicture(path, {});
  if (!decoded) return std::nullopt;
  return PictureOf(decoded->frame);
}

QSize UprightPictureSize(const QString& path) {
  if (const std::optional<QSize> size = xshow::LibraryPictureSize(path)) return *size;
  const std::unique_ptr<QFile> file = OpenPictureFile(path);
  if (!file) return {};
  QImageReader reader(file.get());
  QSize size = reader.size();
  if (size.isValid() && reader.transformation().testFlag(QImageIOHandler::TransformationRotate90))
    size.transpose();
  return size;
}
#endif

}  // namespace qv::manager
