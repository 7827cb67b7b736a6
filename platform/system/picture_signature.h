// Picture signatures: which picture format a file's first bytes announce,
// without decoding anything. The folder walk uses it to take in only files
// that are pictures, whatever their names say; the header reader and the
// decoder use it to tell the phone formats (HEIF/HEIC, AVIF, JPEG XL) apart
// from the ones Qt reads. Plain C++ on bytes, so the fuzzer drives it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

namespace qv::sys {

enum class PictureFormat { None, Jpeg, Png, Gif, Bmp, Tiff, WebP, Tga, Heif, Avif, JpegXl };

// How many leading bytes PictureFormatOf looks at; fewer are fine.
inline constexpr size_t kSignatureBytes = 64;

// The format the first bytes of a file announce. TGA has no signature: a
// file counts as TGA when its name ends in ".tga" (any case) and its header
// fields hold values a TGA picture can have. An ISO-BMFF file counts by its
// `ftyp` box: an AVIF brand makes it AVIF, a HEIF brand HEIF.
PictureFormat PictureFormatOf(std::span<const uint8_t> head, std::string_view fileName = {});

}  // namespace qv::sys
