// Magic numbers of the picture formats the show reads.
#include "platform/system/picture_signature.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cstring>

namespace qv::sys {
namespace {

bool startsWith(std::span<const uint8_t> head, std::string_view magic, size_t at = 0) {
  return head.size() >= at + magic.size() && std::memcmp(head.data() + at, magic.data(), magic.size()) == 0;
}

uint32_t bigEndian32(std::span<const uint8_t> b, size_t at) {
  return uint32_t(b[at]) << 24 | uint32_t(b[at + 1]) << 16 | uint32_t(b[at + 2]) << 8 | b[at + 3];
}

// The brands of an ISO-BMFF `ftyp` box at the start: the major brand, then
// the compatible ones, as far as the box and the bytes given reach.
PictureFormat isoMediaFormat(std::span<const uint8_t> head) {
  if (head.size() < 16 || !startsWith(head, "ftyp", 4)) return PictureFormat::None;
  const size_t boxEnd = std::min<size_t>(bigEndian32(head, 0), head.size());
  static constexpr std::array<std::string_view, 2> kAvif = {"avif", "avis"};
  static constexpr std::array<std::string_view, 8> kHeif = {"heic", "heix", "heim", "heis",
                                                            "hevc", "hevx", "mif1", "msf1"};
  bool heif = false;
  for (size_t at = 8; at + 4 <= boxEnd; at += at == 8 ? 8 : 4) {  // skip the minor version
    const std::string_view brand(reinterpret_cast<const char*>(head.data() + at), 4);
    if (std::find(kAvif.begin(), kAvif.end(), brand) != kAvif.end()) return PictureFormat::Avif;
    heif = heif || std::find(kHeif.begin(), kHeif.end(), brand) != kHeif.end();
  }
  return heif ? PictureFormat::Heif : PictureFormat::None;
}

bool endsWithTga(std::string_view name) {
  if (name.size() < 4) return false;
  const std::string_view tail = name.substr(name.size() - 4);
  return tail[0] == '.' && std::tolower(static_cast<unsigned char>(tail[1])) == 't' && std::tolower(static_cast<unsigned char>(tail[2])) == 'g' &&
         std::tolower(static_cast<unsigned char>(tail[3])) == 'a';
}

// The TGA header's colour-map type, image type and pixel depth.
bool plausibleTga(std::span<const uint8_t> head) {
  if (head.size() < 18) return false;
  const uint8_t mapType = head[1], imageType = head[2], depth = head[16];
  const bool typeKnown = imageType == 1 || imageType == 2 || imageType == 3 || imageType == 9 ||
                         imageType == 10 || imageType == 11;
  const bool depthKnown = depth == 8 || depth == 15 || depth == 16 || depth == 24 || depth == 32;
  return mapType <= 1 && typeKnown && depthKnown;
}

}  // namespace

PictureFormat PictureFormatOf(std::span<const uint8_t> head, std::string_view fileName) {
  if (startsWith(head, "\xFF\xD8\xFF")) return PictureFormat::Jpeg;
  if (startsWith(head, "\x89PNG\r\n\x1A\n")) return PictureFormat::Png;
  if (startsWith(head, "GIF87a") || startsWith(head, "GIF89a")) return PictureFormat::Gif;
  if (startsWith(head, "BM") && head.size() >= 14) return PictureFormat::Bmp;
  if (startsWith(head, std::string_view("II*\0", 4)) || startsWith(head, std::string_view("MM\0*", 4)))
    return PictureFormat::Tiff;
  if (startsWith(head, "RIFF") && startsWith(head, "WEBP", 8)) return PictureFormat::WebP;
  // JPEG XL: a bare codestream, or the ISO-BMFF container's signature box.
  if (startsWith(head, "\xFF\x0A") || startsWith(head, std::string_view("\0\0\0\x0CJXL \r\n\x87\n", 12)))
    return PictureFormat::JpegXl;
  if (const PictureFormat iso = isoMediaFormat(head); iso != PictureFormat::None) return iso;
  if (endsWithTga(fileName) && plausibleTga(head)) return PictureFormat::Tga;
  return PictureFormat::None;
}

}  // namespace qv::sys
