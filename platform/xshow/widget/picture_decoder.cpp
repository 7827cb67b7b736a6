// Decoding with QImageReader. The reduction (scale down or cut out the
// centre) is planned in the picture's upright coordinates; the reader takes
// it in the file's own coordinates, so for pictures stored on their side the
// plan is made on the transposed sizes. File names match without regard to
// case, as the callers' shipped names ("LOGO_qv_dark.jpg") expect.
#include "platform/xshow/widget/picture_decoder.h"

#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QImageReader>
#include <QPainter>
#include <QRect>
#include <algorithm>
#include <cstring>
#include <exception>

#include "platform/system/files.h"

namespace qv::xshow {
namespace {

// How much of a picture of size `own` is decoded; both empty: all of it.
struct Reduction {
  QSize scaled;  // decode scaled to this size
  QRect clip;    // decode only this part
  bool none() const { return scaled.isEmpty() && clip.isEmpty(); }
};

Reduction plan(QSize own, QSize target, Fit fit) {
  if (target.isEmpty() || own.isEmpty()) return {};
  const QSize bounded = own.boundedTo(target);
  if (bounded == own) return {};  // no larger than the control: keep every pixel
  switch (fit) {
    case Fit::Stretch:
      return {bounded, {}};
    case Fit::Proportional:
      return {own.scaled(target, Qt::KeepAspectRatio).expandedTo(QSize(1, 1)), {}};
    case Fit::OwnSize:
      return {{}, QRect(QPoint((own.width() - bounded.width()) / 2,
                               (own.height() - bounded.height()) / 2),
                        bounded)};
  }
  return {};
}

QImage applyInMemory(const QImage& image, const Reduction& r) {
  if (!r.clip.isEmpty()) return image.copy(r.clip);
  if (!r.scaled.isEmpty())
    return image.scaled(r.scaled, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
  return image;
}


QString openablePath(const QString& path) {
  if (path.isEmpty() || QFileInfo::exists(path)) return path;
  const auto found = sys::resolveNoCase(std::filesystem::path(QFile::encodeName(path).toStdString()));
  return found ? QFile::decodeName(QByteArray::fromStdString(found->string())) : path;
}

std::optional<DecodedPicture> decode(const QString& path, const DecodeTarget& target) {
  QImageReader reader(openablePath(path));
  reader.setAutoTransform(true);

  const bool onSide = reader.transformation() & QImageIOHandler::TransformationRotate90;
  const QSize stored = reader.size();  // before orientation; empty when the format cannot tell
  Reduction inReader;
  if (stored.isValid()) {
    inReader = plan(stored, onSide ? target.size.transposed() : target.size, target.fit);
    if (!inReader.clip.isEmpty()) reader.setClipRect(inReader.clip);
    if (!inReader.scaled.isEmpty()) reader.setScaledSize(inReader.scaled);
  }

  QImage image = reader.read();
  if (image.isNull()) return std::nullopt;

  DecodedPicture out;
  out.target = target;
  if (stored.isValid()) {
    out.fileSize = onSide ? stored.transposed() : stored;
    out.whole = inReader.none();
  } else {
    out.fileSize = image.size();
    const Reduction r = plan(image.size(), target.size, target.fit);
    image = applyInMemory(image, r);
    out.whole = r.none();
  }
  out.frame = FrameFromImage(image);
  if (out.frame.empty()) return std::nullopt;
  return out;
}

}  // namespace

std::optional<DecodedPicture> decodePicture(const QString& path, const DecodeTarget& target) {
  try {
    return decode(path, target);
  } catch (const std::exception&) {  // out of memory for a huge picture: not readable
    return std::nullopt;
  }
}

Frame FrameFromImage(const QImage& image) {
  QImage rgb;
  if (image.hasAlphaChannel()) {
    rgb = QImage(image.size(), QImage::Format_RGB32);
    rgb.fill(Qt::black);
    QPainter painter(&rgb);
    painter.drawImage(0, 0, image);
  } else {
    rgb = image.convertToFormat(QImage::Format_RGB32);
  }
  Frame frame(rgb.width(), rgb.height());
  const size_t rowBytes = size_t(frame.width) * sizeof(uint32_t);
  for (int y = 0; y < frame.height; ++y) std::memcpy(frame.row(y), rgb.constScanLine(y), rowBytes);
  return frame;
}

}  // namespace qv::xshow
