// Decoding with QImageReader, or, for the formats Qt has no reader for
// (HEIF, AVIF, JPEG XL, told by their first bytes), with their own
// libraries (heif_decoder, jxl_decoder). The reduction (scale down or cut out the
// centre) is planned in the picture's upright coordinates; the reader takes
// it in the file's own coordinates, so for pictures stored on their side the
// plan is made on the transposed sizes. File names match without regard to
// case, as the callers' shipped names ("LOGO_qv_dark.jpg") expect.
#include "platform/xshow/widget/picture_decoder.h"

#include <QBuffer>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QImageReader>
#include <QPainter>
#include <QRect>
#include <algorithm>
#include <cstring>
#include <exception>
#include <memory>
#include <variant>

#include <unistd.h>

#include "platform/system/files.h"
#include "platform/system/path_text.h"
#include "platform/system/picture_signature.h"
#include "platform/profile/text_file.h"
#include "platform/xshow/render/area_scale.h"
#include "platform/xshow/widget/file_holds_pixels.h"
#include "platform/xshow/widget/heif_decoder.h"
#include "platform/xshow/widget/jpeg_stream_decoder.h"
#include "platform/xshow/widget/jxl_decoder.h"
#include "platform/xshow/widget/png_stream_decoder.h"
#include "platform/xshow/widget/reduction_plan.h"

namespace qv::xshow {
namespace {

QImage applyInMemory(const QImage& image, const Reduction& r) {
  if (!r.clip.isEmpty()) return image.copy(r.clip);
  if (!r.scaled.isEmpty())
    return image.scaled(r.scaled, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
  return image;
}


// The file's bytes: the path itself, or the name that matches it without
// regard to case.
std::string openablePath(const QString& path) {
  const std::string bytes = sys::pathBytes(path);
  if (bytes.empty()) return bytes;
  const auto found = sys::resolveNoCase(std::filesystem::path(bytes));
  return found ? found->native() : bytes;
}

// The picture's file, whose reads fail once the decode is called off.
class PictureFile : public QFile {
 public:
  explicit PictureFile(const std::atomic<bool>* cancelled) : cancelled_(cancelled) {}

 protected:
  qint64 readData(char* data, qint64 maxSize) override {
    if (cancelled_ && cancelled_->load(std::memory_order_relaxed)) return -1;
    return QFile::readData(data, maxSize);
  }

 private:
  const std::atomic<bool>* cancelled_;
};

// The file opened for reading when it is a regular file; never blocks.
std::unique_ptr<QFile> openPicture(const QString& path, const std::atomic<bool>* cancelled) {
  const int fd = profile::openRegularFile(openablePath(path));
  if (fd < 0) return nullptr;
  auto file = std::make_unique<PictureFile>(cancelled);
  if (!file->open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
    ::close(fd);
    return nullptr;
  }
  return file;
}

// The largest of 1, 2, 4 and 8 that a JPEG of `stored` pixels can be divided
// by, a side, while its codec decodes it, and still give at least `scaled`.
int jpegDivisor(QSize stored, QSize scaled) {
  int divisor = 1;
  while (divisor < 8 && stored.width() / (divisor * 2) >= scaled.width() &&
         stored.height() / (divisor * 2) >= scaled.height())
    divisor *= 2;
  return divisor;
}

// The pixels the reader will hold for a picture of `stored` pixels reduced
// to `reduction`: a JPEG is divided by its codec while it is decoded;
// every other format is decoded whole first.
qint64 decodedPixels(const QByteArray& format, QSize stored, const Reduction& reduction) {
  const qint64 whole = qint64(stored.width()) * stored.height();
  if (format != "jpeg" || reduction.scaled.isEmpty()) return whole;
  const int divisor = jpegDivisor(stored, reduction.scaled);
  return whole / (qint64(divisor) * divisor);
}

// Even a flat, one-colour JPEG takes about a bit for each 8x8 block of each
// channel (512 pixels a byte); only an arithmetic-coded one, which cameras
// do not write, takes less. A JPEG that declares eight times more pixels
// than that for its size is cut off or damaged, and the codec would spend
// seconds filling the missing blocks with grey: it is refused unread.
constexpr qint64 kMaxJpegPixelsPerByte = 4096;

// A JPEG is decoded from memory: handed the whole file at once, the codec
// keeps to its fast path through the coded data, which it leaves whenever
// less than a few KB are at hand (read from a file, it gets 4 KB a time).
// Up to this size: a larger file (data after the picture, say) is read as
// it goes.
constexpr qint64 kMaxJpegBytesInMemory = qint64(32) << 20;

// The whole file into `memory`, opened for reading; false when a read
// fails or the decode was called off.
bool readWhole(QFile& file, QBuffer& memory, const std::atomic<bool>* cancelled) {
  if (!file.seek(0)) return false;
  memory.setData(file.readAll());
  if (memory.size() != file.size() || (cancelled && cancelled->load())) return false;
  return memory.open(QIODevice::ReadOnly);
}

bool cannotHoldItsPixels(const QByteArray& format, QSize stored, qint64 fileBytes) {
  return format == "jpeg" && !FileHoldsPixels(stored, fileBytes, kMaxJpegPixelsPerByte);
}

// A PNG that needs reducing is read by the streaming decoder: Qt's reader
// holds the whole picture (16-bit ones at 8 bytes a pixel) before scaling.
// (Its pictures are taken as stored: one turned by its orientation tag
// stays with Qt's reader.) Any other picture to be scaled comes as its
// codec reduces it, exactly (a JPEG by 2, 4 or 8, several times cheaper
// than the sizes in between; others whole), for frameAtSize to finish.
QImage readImage(QImageReader& reader, QFile& file, const QByteArray& format, QSize stored, const Reduction& r) {
  if (format == "png" && !r.none() && reader.transformation() == QImageIOHandler::TransformationNone)
    return decodePngReduced(file, {r.scaled, r.clip});
  if (!r.clip.isEmpty()) reader.setClipRect(r.clip);
  if (!r.scaled.isEmpty() && format == "jpeg") {
    const int divisor = jpegDivisor(stored, r.scaled);
    if (divisor > 1) reader.setScaledSize(QSize(stored.width() / divisor, stored.height() / divisor));
  }
  return reader.read();
}

// What a reader gives: the pixels, to be brought to size, or the frame at
// its size already.
using ReadPixels = std::variant<QImage, Image>;

// A JPEG read from a copy of its file in memory, the copy gone before the
// pixels are brought to size (two monitors decode at once). An upright one
// to be scaled goes through the streaming decoder when it takes it.
ReadPixels readJpegInMemory(QFile& file, QSize stored, bool upright, const Reduction& r,
                            const std::atomic<bool>* cancelled) {
  QBuffer memory;
  if (!readWhole(file, memory, cancelled)) return QImage();
  if (upright && !r.scaled.isEmpty()) {
    if (auto frame = decodeJpegScaled(memory.data(), jpegDivisor(stored, r.scaled), r.scaled, cancelled))
      return std::move(*frame);
  }
  QImageReader reader(&memory, "jpeg");
  reader.setAutoTransform(true);
  return readImage(reader, file, "jpeg", stored, r);
}

// The picture's pixels at `size` (no larger): scaled down by area, or by
// Qt's smooth scaling where the area scaler does not reach.
Image frameAtSize(const QImage& image, QSize size) {
  if (image.size() == size) return ImageFromQImage(image);
  if (!image.hasAlphaChannel()) {
    const QImage rgb = image.convertToFormat(QImage::Format_RGB32);
    Image frame(size.width(), size.height());
    if (ScaleDownByArea(reinterpret_cast<const uint32_t*>(rgb.constBits()), rgb.width(), rgb.height(),
                        size_t(rgb.bytesPerLine() / 4), frame))
      return frame;
  }
  return ImageFromQImage(image.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
}

// A picture that covers the control keeps only the centre of the control's
// shape: nothing else of it is ever shown. True when something was cut.
bool cutToShape(Image& frame, QSize shape) {
  if (shape.isEmpty() || frame.empty()) return false;
  const QSize kept = QSize(shape).scaled(frame.width, frame.height, Qt::KeepAspectRatio).expandedTo(QSize(1, 1));
  if (kept == QSize(frame.width, frame.height)) return false;
  Image cut(kept.width(), kept.height());
  const int x = (frame.width - kept.width()) / 2, y = (frame.height - kept.height()) / 2;
  for (int row = 0; row < cut.height; ++row)
    std::memcpy(cut.row(row), frame.row(y + row) + x, size_t(cut.width) * sizeof(uint32_t));
  frame = std::move(cut);
  return true;
}

// The frame read, as its target keeps it.
std::optional<DecodedPicture> kept(DecodedPicture&& picture) {
  if (picture.frame.empty()) return std::nullopt;
  if (picture.target.fit == Fit::Cover && cutToShape(picture.frame, picture.target.size)) picture.whole = false;
  return std::move(picture);
}

// The format the file's first bytes announce.
sys::PictureFormat formatOf(QFile& file) {
  const QByteArray head = file.peek(qint64(sys::kSignatureBytes));
  return sys::PictureFormatOf({reinterpret_cast<const uint8_t*>(head.constData()), size_t(head.size())});
}

std::optional<DecodedPicture> decode(const QString& path, const DecodeTarget& target,
                                     const std::atomic<bool>* cancelled) {
  std::unique_ptr<QFile> file = openPicture(path, cancelled);
  if (!file) return std::nullopt;
  // Formats Qt has no reader for go to their own libraries.
  const auto keptOf = [](std::optional<DecodedPicture> picture) {
    return picture ? kept(std::move(*picture)) : std::nullopt;
  };
  switch (formatOf(*file)) {
    case sys::PictureFormat::Heif: return keptOf(DecodeHeif(*file, HeifCoding::Hevc, target, cancelled));
    case sys::PictureFormat::Avif: return keptOf(DecodeHeif(*file, HeifCoding::Av1, target, cancelled));
    case sys::PictureFormat::JpegXl: return keptOf(DecodeJxl(*file, target, cancelled));
    default: break;
  }
  // As with a file name: the format its extension names when that reader
  // takes the content, the one the content shows otherwise (a reader that
  // refuses may leave the file closed: it is opened again).
  std::optional<QImageReader> found(std::in_place, file.get(), QFileInfo(path).suffix().toLower().toLatin1());
  if (!found->canRead()) {
    found.reset();
    if (!(file = openPicture(path, cancelled))) return std::nullopt;
    found.emplace(file.get());
  }
  // The reader names the format as the file's extension does: "jpg" too.
  const QByteArray format = found->format() == "jpg" ? QByteArray("jpeg") : found->format();
  found->setAutoTransform(true);
  const bool onSide = found->transformation() & QImageIOHandler::TransformationRotate90;
  const QSize stored = found->size();  // before orientation; empty when the format cannot tell
  Reduction inReader;
  ReadPixels read;
  if (stored.isValid()) {
    inReader = PlanReduction(stored, onSide ? target.size.transposed() : target.size, target.fit);
    if (decodedPixels(format, stored, inReader) > kMaxDecodedPixels ||
        cannotHoldItsPixels(format, stored, file->size()))
      return std::nullopt;
    const bool upright = found->transformation() == QImageIOHandler::TransformationNone;
    read = format == "jpeg" && file->size() <= kMaxJpegBytesInMemory
               ? readJpegInMemory(*file, stored, upright, inReader, cancelled)
               : readImage(*found, *file, format, stored, inReader);
  } else {
    read = found->read();
  }
  if (cancelled && cancelled->load()) return std::nullopt;

  DecodedPicture out;
  out.target = target;
  if (Image* frame = std::get_if<Image>(&read)) {  // an upright JPEG, scaled as it was read
    out.fileSize = stored;
    out.frame = std::move(*frame);
    return kept(std::move(out));
  }
  QImage& image = std::get<QImage>(read);
  if (image.isNull()) return std::nullopt;
  QSize size = image.size();
  if (stored.isValid()) {
    out.fileSize = onSide ? stored.transposed() : stored;
    out.whole = inReader.none();
    if (!inReader.scaled.isEmpty()) size = onSide ? inReader.scaled.transposed() : inReader.scaled;
  } else {
    out.fileSize = image.size();
    const Reduction r = PlanReduction(image.size(), target.size, target.fit);
    image = applyInMemory(image, r);
    out.whole = r.none();
    size = image.size();
  }
  out.frame = frameAtSize(image, size);
  return kept(std::move(out));
}

}  // namespace

std::optional<DecodedPicture> decodePicture(const QString& path, const DecodeTarget& target,
                                            const std::atomic<bool>* cancelled) {
  try {
    return decode(path, target, cancelled);
  } catch (const std::exception&) {  // out of memory for a huge picture: not readable
    return std::nullopt;
  }
}

std::optional<QSize> LibraryPictureSize(const QString& path) {
  const std::unique_ptr<QFile> file = openPicture(path, nullptr);
  if (!file) return std::nullopt;
  switch (formatOf(*file)) {
    case sys::PictureFormat::Heif:
    case sys::PictureFormat::Avif: return HeifPictureSize(*file);
    case sys::PictureFormat::JpegXl: return JxlPictureSize(*file);
    default: return std::nullopt;
  }
}

Image ImageFromQImage(const QImage& image) {
  QImage rgb;
  if (image.hasAlphaChannel()) {
    rgb = QImage(image.size(), QImage::Format_RGB32);
    rgb.fill(Qt::black);
    QPainter painter(&rgb);
    painter.drawImage(0, 0, image);
  } else {
    rgb = image.convertToFormat(QImage::Format_RGB32);
  }
  Image frame(rgb.width(), rgb.height());
  const size_t rowBytes = size_t(frame.width) * sizeof(uint32_t);
  for (int y = 0; y < frame.height; ++y) std::memcpy(frame.row(y), rgb.constScanLine(y), rowBytes);
  return frame;
}

}  // namespace qv::xshow
