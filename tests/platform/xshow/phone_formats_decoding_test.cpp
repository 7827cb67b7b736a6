// HEIF (HEIC), AVIF and JPEG XL decoding: samples made in the test by
// heif-enc, avifenc and cjxl (and libheif's own encoder for a turned
// HEIC) compared by pixels with their sources, turned and mirrored as
// their files say; reduced like the JPEGs; transparent pixels over black;
// and files that are cut off, lie about their size or are called off
// answer nothing.
#include <gtest/gtest.h>

#include <QImageReader>
#include <QTemporaryDir>
#include <QTransform>

#include <libheif/heif.h>

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <functional>
#include <memory>

#include <sys/resource.h>

#include "platform/xshow/widget/picture_decoder.h"
#include "tests/platform/xshow/xshow_test_files.h"
#include "tests/support/phone_pictures.h"

namespace qv::xshow {
namespace {

using test::Encode;

double peakRssMb() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return double(usage.ru_maxrss) / 1024.0;
}

// The largest difference of a channel between the frame and the picture;
// 256 when their sizes differ.
int largestDifference(const Image& frame, const QImage& picture) {
  if (frame.width != picture.width() || frame.height != picture.height()) return 256;
  int worst = 0;
  for (int y = 0; y < frame.height; ++y)
    for (int x = 0; x < frame.width; ++x) {
      const QRgb want = picture.pixel(x, y);
      const uint32_t got = frame.row(y)[x];
      worst = std::max({worst, std::abs(int((got >> 16) & 0xFF) - qRed(want)),
                        std::abs(int((got >> 8) & 0xFF) - qGreen(want)), std::abs(int(got & 0xFF) - qBlue(want))});
    }
  return worst;
}

// A HEIC made by libheif's encoder with the given orientation (irot and
// imir boxes); heif-enc has no option for it.
bool writeTurnedHeic(const QImage& picture, const QString& path, heif_orientation orientation) {
  const std::unique_ptr<heif_context, decltype(&heif_context_free)> context(heif_context_alloc(), heif_context_free);
  heif_encoder* rawEncoder = nullptr;
  if (heif_context_get_encoder_for_format(context.get(), heif_compression_HEVC, &rawEncoder).code != heif_error_Ok)
    return false;
  const std::unique_ptr<heif_encoder, decltype(&heif_encoder_release)> encoder(rawEncoder, heif_encoder_release);
  heif_encoder_set_lossy_quality(encoder.get(), 90);
  heif_image* rawImage = nullptr;
  if (heif_image_create(picture.width(), picture.height(), heif_colorspace_RGB, heif_chroma_interleaved_RGB,
                        &rawImage).code != heif_error_Ok)
    return false;
  const std::unique_ptr<heif_image, decltype(&heif_image_release)> image(rawImage, heif_image_release);
  heif_image_add_plane(image.get(), heif_channel_interleaved, picture.width(), picture.height(), 8);
  int stride = 0;
  uint8_t* plane = heif_image_get_plane(image.get(), heif_channel_interleaved, &stride);
  for (int y = 0; y < picture.height(); ++y)
    for (int x = 0; x < picture.width(); ++x) {
      const QRgb p = picture.pixel(x, y);
      uint8_t* out = plane + y * stride + 3 * x;
      out[0] = uint8_t(qRed(p));
      out[1] = uint8_t(qGreen(p));
      out[2] = uint8_t(qBlue(p));
    }
  const std::unique_ptr<heif_encoding_options, decltype(&heif_encoding_options_free)> options(
      heif_encoding_options_alloc(), heif_encoding_options_free);
  options->image_orientation = orientation;
  return heif_context_encode_image(context.get(), image.get(), encoder.get(), options.get(), nullptr).code ==
             heif_error_Ok &&
         heif_context_write_to_file(context.get(), path.toLocal8Bit().constData()).code == heif_error_Ok;
}

class PhoneFormats : public ::testing::Test {
 public:
  QString file(const QString& name) const { return dir_.filePath(name); }
  // The picture as a PNG in the test's folder.
  QString png(const QImage& picture, const QString& name = "source.png") const {
    const QString path = file(name);
    EXPECT_TRUE(picture.save(path, "png"));
    return path;
  }

 protected:
  QTemporaryDir dir_;
};

// How a sample is made from its source picture and how it must decode.
struct Sample {
  const char* name;
  // Writes the sample at `out`; answers the picture it must decode to.
  std::function<std::optional<QImage>(PhoneFormats&, const QString& out)> make;
  int tolerance;  // the largest channel difference allowed: 0 for lossless coding
};

// Sources: a colour gradient; the same in grey levels.
QImage colourSource() { return test::GradientPicture(96, 64); }
QImage greySource() { return colourSource().convertToFormat(QImage::Format_Grayscale8); }

// A sample made by an encoder from the source as a PNG, decoded as the
// source turned by `turn` (nothing: as it is).
Sample encoded(const char* name, const char* program, QStringList args, int tolerance, QImage (*source)(),
               std::function<QImage(const QImage&)> turn = {}) {
  return {name,
          [=](PhoneFormats& t, const QString& out) -> std::optional<QImage> {
            const QImage picture = source();
            QStringList all = args;
            all.replaceInStrings("SRC", t.png(picture)).replaceInStrings("OUT", out);
            if (!Encode(program, all)) return std::nullopt;
            const QImage upright = turn ? turn(picture) : picture;
            return upright.convertToFormat(QImage::Format_RGB32);
          },
          tolerance};
}

QImage anticlockwise(const QImage& p) { return p.transformed(QTransform().rotate(-90)); }
QImage clockwise(const QImage& p) { return p.transformed(QTransform().rotate(90)); }
QImage leftToRight(const QImage& p) { return p.mirrored(true, false); }

std::vector<Sample> samples() {
  using L = QStringList;
  return {
      encoded("heic_lossless", "heif-enc",
              L{"-L", "-p", "chroma=444", "--matrix_coefficients=0", "-o", "OUT", "SRC"}, 1, colourSource),
      encoded("heic_default_quality", "heif-enc", L{"-o", "OUT", "SRC"}, 12, colourSource),
      encoded("heic_grey", "heif-enc", L{"-q", "95", "-o", "OUT", "SRC"}, 6, greySource),
      {"heic_turned_by_its_boxes",
       [](PhoneFormats&, const QString& out) -> std::optional<QImage> {
         if (!writeTurnedHeic(colourSource(), out, heif_orientation_rotate_90_cw)) return std::nullopt;
         return clockwise(colourSource());
       },
       12},
      encoded("avif_lossless", "avifenc", L{"-l", "SRC", "OUT"}, 0, colourSource),
      encoded("avif_default_quality", "avifenc", L{"SRC", "OUT"}, 12, colourSource),
      encoded("avif_turned", "avifenc", L{"-l", "--irot", "1", "SRC", "OUT"}, 0, colourSource, anticlockwise),
      encoded("avif_mirrored", "avifenc", L{"-l", "--imir", "1", "SRC", "OUT"}, 0, colourSource, leftToRight),
      encoded("jxl_lossless", "cjxl", L{"-d", "0", "SRC", "OUT"}, 0, colourSource),
      encoded("jxl_default_quality", "cjxl", L{"SRC", "OUT"}, 12, colourSource),
      encoded("jxl_grey", "cjxl", L{"-d", "0", "SRC", "OUT"}, 0, greySource),
      {"jxl_turned_from_a_jpeg_with_exif_orientation",
       [](PhoneFormats& t, const QString& out) -> std::optional<QImage> {
         const QString jpeg = t.file("side.jpg");
         if (!colourSource().save(jpeg, "jpg", 95) || !testing::addExifOrientation(jpeg, 6) ||
             !Encode("cjxl", {jpeg, out}))
           return std::nullopt;
         QImageReader reader(jpeg);  // the JPEG as Qt shows it, upright
         reader.setAutoTransform(true);
         return reader.read().convertToFormat(QImage::Format_RGB32);
       },
       8},
  };
}

class EachSample : public PhoneFormats, public ::testing::WithParamInterface<Sample> {};

TEST_P(EachSample, DecodesToItsSourceUpright) {
  const Sample& s = GetParam();
  const QString path = file(QString(s.name) + ".sample");
  const std::optional<QImage> expected = s.make(*this, path);
  ASSERT_TRUE(expected) << "the sample could not be made";
  EXPECT_EQ(LibraryPictureSize(path), expected->size()) << "the size from the header alone";

  const auto decoded = decodePicture(path, {QSize(1920, 1080), Fit::Proportional});
  ASSERT_TRUE(decoded);
  EXPECT_EQ(decoded->fileSize, expected->size());
  EXPECT_TRUE(decoded->whole);
  EXPECT_LE(largestDifference(decoded->frame, *expected), s.tolerance);
}

INSTANTIATE_TEST_SUITE_P(Samples, EachSample, ::testing::ValuesIn(samples()),
                         [](const auto& info) { return std::string(info.param.name); });

// A lossless sample of each format made from `picture`.
struct Lossless {
  const char* format;
  const char* program;
  QStringList args;
  int tolerance;  // libheif's colour conversion may be a step off
};

std::vector<Lossless> lossless() {
  return {{"heic", "heif-enc", {"-L", "-p", "chroma=444", "--matrix_coefficients=0", "-o", "OUT", "SRC"}, 1},
          {"avif", "avifenc", {"-l", "SRC", "OUT"}, 0},
          {"jxl", "cjxl", {"-d", "0", "SRC", "OUT"}, 0}};
}

bool makeLossless(const Lossless& l, const QString& source, const QString& out) {
  QStringList args = l.args;
  args.replaceInStrings("SRC", source).replaceInStrings("OUT", out);
  return Encode(l.program, args);
}

// A large picture decoded for a small control holds only what the control
// shows, scaled by area, its centre cut out, or scaled to cover the control
// and cut to its shape, as a JPEG's does.
TEST_F(PhoneFormats, ALargePictureIsReducedForItsFit) {
  const QImage source = test::GradientPicture(1200, 800);
  const QString sourcePng = png(source);
  for (const Lossless& l : lossless()) {
    SCOPED_TRACE(l.format);
    const QString path = file(QString("large.") + l.format);
    ASSERT_TRUE(makeLossless(l, sourcePng, path));
    const struct {
      DecodeTarget target;
      QImage expected;
      int tolerance;
    } fits[] = {
        {{QSize(300, 300), Fit::Proportional}, source.scaled(300, 200, Qt::IgnoreAspectRatio, Qt::SmoothTransformation), 2},
        {{QSize(500, 150), Fit::Stretch}, source.scaled(500, 150, Qt::IgnoreAspectRatio, Qt::SmoothTransformation), 2},
        {{QSize(300, 300), Fit::OwnSize}, source.copy(450, 250, 300, 300), l.tolerance},
        {{QSize(300, 300), Fit::Cover},
         source.scaled(450, 300, Qt::IgnoreAspectRatio, Qt::SmoothTransformation).copy(75, 0, 300, 300), 2},
    };
    for (const auto& fit : fits) {
      const auto decoded = decodePicture(path, fit.target);
      ASSERT_TRUE(decoded);
      EXPECT_EQ(decoded->fileSize, QSize(1200, 800));
      EXPECT_FALSE(decoded->whole);
      EXPECT_TRUE(decoded->suits(fit.target));
      EXPECT_LE(largestDifference(decoded->frame, fit.expected), fit.tolerance) << int(fit.target.fit);
    }
  }
}

TEST_F(PhoneFormats, TransparentPixelsLieOverBlack) {
  QImage source(40, 30, QImage::Format_ARGB32);
  for (int y = 0; y < 30; ++y)
    for (int x = 0; x < 40; ++x) source.setPixel(x, y, qRgba(200, 100, 40, x < 20 ? 255 : 51));
  const QString sourcePng = png(source);
  QImage expected(40, 30, QImage::Format_RGB32);
  expected.fill(Qt::black);
  QPainter(&expected).drawImage(0, 0, source);
  for (const Lossless& l : lossless()) {
    SCOPED_TRACE(l.format);
    const QString path = file(QString("clear.") + l.format);
    ASSERT_TRUE(makeLossless(l, sourcePng, path));
    const auto decoded = decodePicture(path, {});
    ASSERT_TRUE(decoded);
    EXPECT_LE(largestDifference(decoded->frame, expected), 1 + l.tolerance);
  }
}

// Cut off, called off, or declaring more pixels than the bound or than the
// file can hold: nothing, at once and within little memory.
TEST_F(PhoneFormats, DamagedLyingAndCalledOffFilesAnswerNothing) {
  const QString sourcePng = png(test::GradientPicture(600, 400));
  const QString small = png(test::GradientPicture(64, 48), "small.png");
  struct Made {
    const char* format;
    const char* program;
    QStringList args;  // lossy, at the encoder's default quality
    // Sizes the small sample's header is made to declare: beyond
    // kMaxDecodedPixels, and within it but far more than the file holds
    // (an AV1 byte may hold a million pixels: no AVIF of a few hundred
    // bytes is that small).
    std::vector<QSize> declared;
  };
  const Made made[] = {{"heic", "heif-enc", {"-o", "OUT", "SRC"}, {QSize(20000, 20000), QSize(9990, 9990)}},
                       {"avif", "avifenc", {"SRC", "OUT"}, {QSize(20000, 20000)}},
                       {"jxl", "cjxl", {"SRC", "OUT"}, {QSize(20000, 20000), QSize(9990, 9990)}}};
  for (const Made& m : made) {
    SCOPED_TRACE(m.format);
    const auto make = [&](const QString& source, const QString& out) {
      QStringList args = m.args;
      args.replaceInStrings("SRC", source).replaceInStrings("OUT", out);
      return Encode(m.program, args);
    };
    const QString whole = file(QString("whole.") + m.format), cut = file(QString("cut.") + m.format);
    ASSERT_TRUE(make(sourcePng, whole));
    const QByteArray bytes = test::ReadAll(whole);
    ASSERT_TRUE(test::WriteAll(cut, bytes.left(bytes.size() * 3 / 5)));
    EXPECT_FALSE(decodePicture(cut, {QSize(320, 240), Fit::Proportional})) << "cut off";

    const std::atomic<bool> cancelled{true}, going{false};
    EXPECT_FALSE(decodePicture(whole, {QSize(320, 240), Fit::Proportional}, &cancelled)) << "called off";
    EXPECT_TRUE(decodePicture(whole, {QSize(320, 240), Fit::Proportional}, &going));

    for (const QSize declared : m.declared) {
      const QString lying = file(QString("lying%1.").arg(declared.width()) + m.format);
      if (QByteArray(m.format) == "jxl") {
        ASSERT_TRUE(test::WriteAll(lying, test::JxlDeclaring(declared.width(), declared.height())));
      } else {
        ASSERT_TRUE(make(small, lying));
        ASSERT_TRUE(test::DeclareIspe(lying, declared.width(), declared.height()));
      }
      const double before = peakRssMb();
      EXPECT_FALSE(decodePicture(lying, {QSize(1920, 1080), Fit::Proportional})) << declared.width();
      EXPECT_LT(peakRssMb() - before, 20.0) << declared.width();
    }
  }
}

}  // namespace
}  // namespace qv::xshow
