// Picture headers: CImageInfo reads the width, height, colour depth and kind
// of a GIF, JPEG, PNG, BMP, HEIF, AVIF or JPEG XL picture from the first
// 65,536 bytes of its file, without decoding it. IsImageFile answers whether the picture loader of the
// manager's texture choice takes a file (GIF, JPEG and BMP; PNG is refused).
// ReadPictureFile reads a whole picture for the manager's windows.
//
// The reader itself works on bytes and needs nothing but the standard
// library, so tests and the fuzzer drive it without files or Qt.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>

class QImage;
class QSize;
class QString;

namespace qv::manager {

class CImageInfo {
 public:
  // ImageType values.
  static constexpr int32_t kUnknown = 0;
  static constexpr int32_t kGif = 1;
  static constexpr int32_t kJpeg = 2;
  static constexpr int32_t kPng = 3;
  static constexpr int32_t kBmp = 4;
  // Told by their signatures (the `ftyp` brands, the JPEG XL signatures);
  // their sizes are the stored ones, as large as their headers say (up to
  // 2^31 - 1, else 0), or 0 when the header lies beyond the bytes read.
  // Depth: HEIF and AVIF from the `pixi` property, else 0; JPEG XL 0.
  static constexpr int32_t kHeif = 5;
  static constexpr int32_t kAvif = 6;
  static constexpr int32_t kJpegXl = 7;

  // How many leading bytes of a file the read looks at.
  static constexpr size_t kBufferSize = 65536;

  // Reads the header from the first kBufferSize bytes of `header` (later
  // bytes are ignored, missing ones count as zero). Sets all four results;
  // all are 0 when the bytes are not recognised.
  void ReadImageInfo(std::span<const uint8_t> header);

  // Reads the header of the file. False, with all results 0, when the path
  // is not a regular file or cannot be opened or read; a FIFO or a device
  // is never opened for reading, so the call never blocks on one.
  bool ReadImageInfo(const std::string& sFileName);

  int32_t Width() const { return width_; }
  int32_t Height() const { return height_; }
  uint8_t Depth() const { return depth_; }
  int32_t ImageType() const { return imageType_; }

 private:
  int32_t width_ = 0;
  int32_t height_ = 0;
  uint8_t depth_ = 0;
  int32_t imageType_ = kUnknown;
};

// An open descriptor (O_RDONLY, O_CLOEXEC) of the regular file at path, or
// -1 when the path is missing, is not a regular file (a folder, a FIFO, a
// device, a socket) or cannot be opened. The type is checked before the
// open, and again on the open descriptor, which is opened non-blocking so a
// name that turns into a FIFO in between cannot hang the caller.
int OpenRegularFile(const std::string& path);

// True when the file is a picture the texture choice can load: its header
// reads as GIF, JPEG or BMP. With mustExist, a path that FileExists does not
// find answers false at once; a file that cannot be read answers false.
bool IsImageFile(const QString& path, bool mustExist);

// The picture in the regular file at path (its name's very bytes), turned
// upright by its EXIF orientation (HEIF, AVIF and JPEG XL by their own,
// read by the show's decoder); nothing when the file is not regular,
// unreadable or damaged.
std::optional<QImage> ReadPictureFile(const QString& path);
// The picture's size as shown (turned by its orientation), from its header;
// invalid when the file is no picture that tells its size.
QSize UprightPictureSize(const QString& path);

}  // namespace qv::manager
