// Photos that say when they were taken, made in the tests: an EXIF block
// written by libexif with any text as the date (well formed or not), put
// into a JPEG that Qt wrote or attached to a HEIC that libheif encodes.
#pragma once

#include <QByteArray>
#include <QBuffer>
#include <QFile>
#include <QImage>
#include <QString>

#include <cstdlib>
#include <cstring>

#include <libexif/exif-data.h>
#include <libheif/heif.h>

namespace qv::test {

// "Exif\0\0" and a little-endian TIFF structure holding one ASCII field,
// `text` with its NUL: by default DateTimeOriginal in the EXIF directory.
inline QByteArray ExifBlock(const QByteArray& text, ExifTag tag = EXIF_TAG_DATE_TIME_ORIGINAL,
                            ExifIfd ifd = EXIF_IFD_EXIF) {
  ExifData* exif = exif_data_new();
  exif_data_set_byte_order(exif, EXIF_BYTE_ORDER_INTEL);
  ExifEntry* entry = exif_entry_new();
  const size_t size = size_t(text.size()) + 1;
  entry->tag = tag;
  entry->format = EXIF_FORMAT_ASCII;
  entry->components = size;
  entry->size = unsigned(size);
  entry->data = static_cast<unsigned char*>(std::calloc(size, 1));  // freed by libexif's default allocator
  std::memcpy(entry->data, text.constData(), size_t(text.size()));
  exif_content_add_entry(exif->ifd[ifd], entry);
  exif_entry_unref(entry);
  unsigned char* saved = nullptr;
  unsigned int length = 0;
  exif_data_save_data(exif, &saved, &length);
  const QByteArray block(reinterpret_cast<const char*>(saved), qsizetype(length));
  std::free(saved);
  exif_data_unref(exif);
  return block;
}

// The JPEG with an APP1 segment holding `block` right after its
// start-of-image marker, where cameras put it.
inline QByteArray WithExifSegment(QByteArray jpeg, const QByteArray& block) {
  const int length = int(block.size()) + 2;
  QByteArray segment("\xFF\xE1", 2);
  segment += char(length >> 8);
  segment += char(length & 0xFF);
  segment += block;
  jpeg.insert(2, segment);
  return jpeg;
}

inline QByteArray JpegBytes(const QImage& picture) {
  QByteArray jpeg;
  QBuffer buffer(&jpeg);
  buffer.open(QIODevice::WriteOnly);
  picture.save(&buffer, "JPEG", 90);
  return jpeg;
}

inline bool WriteFileBytes(const QString& path, const QByteArray& bytes) {
  QFile file(path);
  return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

// `picture` as a JPEG whose EXIF block is `block` (none when empty).
inline bool WriteJpeg(const QString& path, const QImage& picture, const QByteArray& block = {}) {
  const QByteArray jpeg = JpegBytes(picture);
  return !jpeg.isEmpty() && WriteFileBytes(path, block.isEmpty() ? jpeg : WithExifSegment(jpeg, block));
}

// `picture` as a HEIC encoded by libheif, `block` (none when empty) as its
// primary image's Exif item. False when libheif cannot encode HEVC here.
inline bool WriteHeic(const QString& path, const QImage& picture, const QByteArray& block = {}) {
  heif_context* context = heif_context_alloc();
  heif_encoder* encoder = nullptr;
  heif_image* image = nullptr;
  heif_image_handle* handle = nullptr;
  bool written = false;
  if (heif_context_get_encoder_for_format(context, heif_compression_HEVC, &encoder).code == heif_error_Ok &&
      heif_image_create(picture.width(), picture.height(), heif_colorspace_RGB, heif_chroma_interleaved_RGB,
                        &image).code == heif_error_Ok &&
      heif_image_add_plane(image, heif_channel_interleaved, picture.width(), picture.height(), 8).code ==
          heif_error_Ok) {
    const QImage rgb = picture.convertToFormat(QImage::Format_RGB888);
    int stride = 0;
    uint8_t* plane = heif_image_get_plane(image, heif_channel_interleaved, &stride);
    for (int y = 0; y < rgb.height(); ++y)
      std::memcpy(plane + y * stride, rgb.constScanLine(y), size_t(rgb.width()) * 3);
    written = heif_context_encode_image(context, image, encoder, nullptr, &handle).code == heif_error_Ok &&
              (block.isEmpty() ||
               heif_context_add_exif_metadata(context, handle, block.constData(), int(block.size())).code ==
                   heif_error_Ok) &&
              heif_context_write_to_file(context, QFile::encodeName(path).constData()).code == heif_error_Ok;
  }
  if (handle) heif_image_handle_release(handle);
  if (image) heif_image_release(image);
  if (encoder) heif_encoder_release(encoder);
  heif_context_free(context);
  return written;
}

}  // namespace qv::test
