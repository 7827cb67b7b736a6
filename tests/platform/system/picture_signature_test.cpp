// Picture formats told from a file's first bytes.
#include "platform/system/picture_signature.h"

#include <gtest/gtest.h>

#include <string>

namespace qv::sys {
namespace {

// Views the string's bytes in place, so the span is only valid while the string it was taken from
// lives.
std::span<const uint8_t> bytesOf(const std::string& s) {
  return {reinterpret_cast<const uint8_t*>(s.data()), s.size()};
}

// An ISO-BMFF `ftyp` box: size, "ftyp", major brand, minor version, compatible brands.
std::string ftyp(const std::string& major, const std::string& compatible) {
  // Major brand (4 bytes), a zero minor version (4 bytes), then compatible brands; for
  // ftyp("heic", "mif1heic") the body is 4 + 4 + 4 + 8 = 20 bytes.
  const std::string body = "ftyp" + major + std::string(4, '\0') + compatible;
  std::string box(4, '\0');
  // The 32-bit big-endian box size counts its own 4 bytes, so 20 + 4 = 24 (0x18); only the low
  // byte is set, which holds for bodies under 252 bytes.
  box[3] = char(body.size() + 4);
  // Appends an empty `mdat` box header; the explicit length of 8 keeps the embedded zero bytes.
  return box + body + std::string("\0\0\0\x08mdat", 8);
}

// Each case pairs a file's first bytes with a file name: the bytes decide the format, and the name
// alone never does, as the MP4 named clip.heic shows.
TEST(PictureSignatureTest, FormatsAreToldByTheirFirstBytes) {
  // The length of 18 is given explicitly because the header holds zero bytes that would otherwise
  // end the literal.
  const std::string tgaHeader("\0\0\x02\0\0\0\0\0\0\0\0\0\x10\0\x10\0\x20\0", 18);
  const struct {
    const char* what;
    std::string head;
    std::string name;
    // The format PictureFormatOf must return for `head` under `name`.
    PictureFormat format;
  } cases[] = {
      {"JPEG", "\xFF\xD8\xFF\xE0\0\x10JFIF", "a.jpg", PictureFormat::Jpeg},
      {"JPEG named otherwise", "\xFF\xD8\xFF\xE1", "photo.dat", PictureFormat::Jpeg},
      {"PNG", "\x89PNG\r\n\x1A\n\0\0\0\rIHDR", "", PictureFormat::Png},
      {"GIF", "GIF89a\x10\0", "", PictureFormat::Gif},
      {"BMP", std::string("BM\0\0\0\0\0\0\0\0\x36\0\0\0", 14), "", PictureFormat::Bmp},
      {"TIFF, little-endian", std::string("II*\0\x08\0\0\0", 8), "", PictureFormat::Tiff},
      {"TIFF, big-endian", std::string("MM\0*\0\0\0\x08", 8), "", PictureFormat::Tiff},
      {"WebP", std::string("RIFF\0\0\0\0WEBPVP8 ", 16), "", PictureFormat::WebP},
      {"RIFF that is no WebP", std::string("RIFF\0\0\0\0WAVEfmt ", 16), "", PictureFormat::None},
      {"HEIC", ftyp("heic", "mif1heic"), "IMG_0001.HEIC", PictureFormat::Heif},
      {"HEIF by a compatible brand", ftyp("mif1", "miafheic"), "", PictureFormat::Heif},
      {"AVIF", ftyp("avif", "mif1miaf"), "", PictureFormat::Avif},
      {"AVIF under a HEIF major brand", ftyp("mif1", "avifmiaf"), "", PictureFormat::Avif},
      {"an MP4 video", ftyp("isom", "iso2mp41"), "clip.heic", PictureFormat::None},
      {"ftyp cut short", std::string("\0\0\0\x18" "ftyphe", 10), "", PictureFormat::None},
      {"JPEG XL codestream", "\xFF\x0A\xFA\x1F", "", PictureFormat::JpegXl},
      {"JPEG XL container", std::string("\0\0\0\x0CJXL \r\n\x87\n\0\0\0\x14" "ftypjxl ", 20), "", PictureFormat::JpegXl},
      {"TGA by name and header", tgaHeader, "old.TGA", PictureFormat::Tga},
      {"TGA header under another name", tgaHeader, "old.bin", PictureFormat::None},
      {"text named .tga", "hello, this is not a picture", "x.tga", PictureFormat::None},
      {"empty", "", "a.jpg", PictureFormat::None},
      {"one byte", "\xFF", "a.jpg", PictureFormat::None},
  };
  // Every case is checked, and `what` names a failing one.
  for (const auto& c : cases)
    EXPECT_EQ(PictureFormatOf(bytesOf(c.head), c.name), c.format) << c.what;
}

}  // namespace
}  // namespace qv::sys
