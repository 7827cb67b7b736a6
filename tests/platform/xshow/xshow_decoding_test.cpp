// Picture decoding and background preparation: formats, damaged files, EXIF
// orientation, and decoding no more than the control can show.
#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QProcess>
#include <QTemporaryDir>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <future>

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>
#include <zlib.h>

#include "platform/system/path_text.h"
#include "platform/xshow/widget/jpeg_stream_decoder.h"
#include "platform/xshow/widget/picture_decoder.h"
#include "platform/xshow/widget/picture_preparer.h"
#include "tests/platform/xshow/xshow_test_files.h"

namespace qv::xshow {
namespace {

using namespace qv::xshow::testing;

double peakRssMb() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return double(usage.ru_maxrss) / 1024.0;
}

bool writeWithImageMagick(const QString& path, QStringList args) {
  args << path;
  return QProcess::execute("convert", args) == 0;
}

// A PNG chunk: length, type, data, CRC of type and data.
QByteArray pngChunk(const char* type, const QByteArray& data) {
  QByteArray chunk;
  const auto be32 = [&chunk](uint32_t v) {
    for (int shift = 24; shift >= 0; shift -= 8) chunk.append(char((v >> shift) & 0xFF));
  };
  be32(uint32_t(data.size()));
  const QByteArray body = QByteArray(type) + data;
  chunk += body;
  be32(uint32_t(crc32(0, reinterpret_cast<const Bytef*>(body.constData()), uInt(body.size()))));
  return chunk;
}

// An 8-bit RGB PNG of w x h black pixels: tiny on disk, vast decoded.
bool writeBlankRgbPng(const QString& path, uint32_t w, uint32_t h) {
  QByteArray header;
  for (uint32_t v : {w, h})
    for (int shift = 24; shift >= 0; shift -= 8) header.append(char((v >> shift) & 0xFF));
  header.append("\x08\x02\x00\x00\x00", 5);  // 8 bits, RGB, deflate, no filter, no interlace
  const std::vector<unsigned char> row(1 + 3 * size_t(w), 0);
  z_stream z{};
  deflateInit(&z, 1);
  QByteArray data;
  std::vector<unsigned char> out(1 << 16);
  for (uint32_t y = 0; y <= h; ++y) {
    z.next_in = const_cast<unsigned char*>(row.data());
    z.avail_in = y < h ? uInt(row.size()) : 0;
    do {
      z.next_out = out.data();
      z.avail_out = uInt(out.size());
      deflate(&z, y < h ? Z_NO_FLUSH : Z_FINISH);
      data.append(reinterpret_cast<const char*>(out.data()), int(out.size() - z.avail_out));
    } while (z.avail_out == 0);
  }
  deflateEnd(&z);
  const QByteArray png = QByteArray("\x89PNG\r\n\x1a\n", 8) + pngChunk("IHDR", header) +
                         pngChunk("IDAT", data) + pngChunk("IEND", {});
  return writeBytes(path, png);
}

class Decoding : public ::testing::Test {
 protected:
  QString file(const char* name) const { return dir_.filePath(name); }
  QTemporaryDir dir_;
};

TEST_F(Decoding, ReadsEveryWritableFormatAtItsOwnSize) {
  for (const char* format : {"bmp", "jpg", "png", "tiff", "tga", "webp"}) {
    SCOPED_TRACE(format);
    const QString path = file((std::string("p.") + format).c_str());
    ASSERT_TRUE(writeHalves(path, 300, 200, kRed, kBlue, format));
    const auto decoded = decodePicture(path, {QSize(1920, 1080), Fit::Proportional});
    ASSERT_TRUE(decoded);
    EXPECT_EQ(decoded->fileSize, QSize(300, 200));
    EXPECT_EQ(decoded->frame.width, 300);
    EXPECT_EQ(decoded->frame.height, 200);
    EXPECT_TRUE(decoded->whole);
    EXPECT_TRUE(near(at(decoded->frame, 10, 100), kRed));
    EXPECT_TRUE(near(at(decoded->frame, 290, 100), kBlue));
  }
}

TEST_F(Decoding, ReadsGif) {
  // Qt writes no GIF: a 1 x 1 picture, colour 0 of the table (red).
  const QByteArray gif("GIF89a\x01\0\x01\0\x80\0\0\xFF\0\0\0\0\0"
                       "\x2C\0\0\0\0\x01\0\x01\0\0\x02\x02\x44\x01\0\x3B", 35);
  ASSERT_TRUE(writeBytes(file("dot.gif"), gif));
  const auto decoded = decodePicture(file("dot.gif"), {QSize(400, 300), Fit::Stretch});
  ASSERT_TRUE(decoded);
  EXPECT_EQ(decoded->fileSize, QSize(1, 1));
  EXPECT_EQ(at(decoded->frame, 0, 0), kRed);
}

TEST_F(Decoding, UnreadableFilesGiveNothing) {
  ASSERT_TRUE(writeBytes(file("garbage.jpg"), QByteArray(4096, '\x5A')));
  ASSERT_TRUE(writeBytes(file("empty.png"), QByteArray()));
  for (const char* name : {"garbage.jpg", "empty.png", "missing.bmp"}) {
    SCOPED_TRACE(name);
    EXPECT_FALSE(decodePicture(file(name), {QSize(400, 300), Fit::Stretch}));
  }
}

TEST_F(Decoding, ContentDecidesTheFormatNotTheName) {
  ASSERT_TRUE(writeSolid(file("really_png.jpg"), 30, 20, kGreen, "png"));
  const auto decoded = decodePicture(file("really_png.jpg"), {});
  ASSERT_TRUE(decoded);
  EXPECT_EQ(at(decoded->frame, 5, 5), kGreen);
}

// A name that is not UTF-8 (Latin-1 here) is read by its very bytes.
TEST_F(Decoding, NamesThatAreNoUtf8AreRead) {
  ASSERT_TRUE(writeSolid(file("plain.png"), 30, 20, kGreen, "png"));
  const std::string bytes = QFile::encodeName(dir_.path()).toStdString() + "/caf\xe9.png";
  ASSERT_EQ(::rename(QFile::encodeName(file("plain.png")).constData(), bytes.c_str()), 0);
  const auto decoded = decodePicture(sys::pathText(bytes), {});
  ::remove(bytes.c_str());  // the temporary folder cannot remove a name it cannot decode
  ASSERT_TRUE(decoded);
  EXPECT_EQ(at(decoded->frame, 5, 5), kGreen);
}

TEST_F(Decoding, NamesMatchWithoutRegardToCase) {
  ASSERT_TRUE(writeSolid(file("logo_qv_dark.jpg"), 30, 20, kGreen, "jpg"));
  const auto decoded = decodePicture(file("LOGO_qv_dark.jpg"), {});
  ASSERT_TRUE(decoded);
  EXPECT_EQ(decoded->fileSize, QSize(30, 20));
}

TEST_F(Decoding, TransparentPixelsLieOverBlack) {
  QImage image(4, 4, QImage::Format_ARGB32);
  image.fill(Qt::transparent);
  ASSERT_TRUE(image.save(file("clear.png")));
  const auto decoded = decodePicture(file("clear.png"), {});
  ASSERT_TRUE(decoded);
  EXPECT_EQ(at(decoded->frame, 1, 1), 0xFF000000u);
}

// A large two-colour JPEG (red left, blue right, or after orientation 6 red
// on top, blue below) decoded for a small control: the frame holds no more
// than the control needs, and the part kept is the right one.
struct ReductionCase {
  const char* name;
  const char* format;
  int orientation;  // EXIF orientation, 1 = upright
  QSize target;
  Fit fit;
  QSize frame;      // expected decoded size
  QPoint redAt, blueAt;
};

class Reduction : public Decoding, public ::testing::WithParamInterface<ReductionCase> {};

TEST_P(Reduction, DecodesOnlyWhatTheControlShows) {
  const ReductionCase& c = GetParam();
  const QString path = file((std::string("large.") + c.format).c_str());
  ASSERT_TRUE(writeHalves(path, 4000, 2000, kRed, kBlue, c.format));
  if (c.orientation != 1) {
    ASSERT_TRUE(addExifOrientation(path, c.orientation));
  }
  const auto decoded = decodePicture(path, {c.target, c.fit});
  ASSERT_TRUE(decoded);
  EXPECT_EQ(decoded->fileSize, c.orientation == 6 ? QSize(2000, 4000) : QSize(4000, 2000));
  EXPECT_FALSE(decoded->whole);
  EXPECT_EQ(QSize(decoded->frame.width, decoded->frame.height), c.frame);
  EXPECT_TRUE(near(at(decoded->frame, c.redAt.x(), c.redAt.y()), kRed));
  EXPECT_TRUE(near(at(decoded->frame, c.blueAt.x(), c.blueAt.y()), kBlue));
}

INSTANTIATE_TEST_SUITE_P(
    LargePicture, Reduction,
    ::testing::Values(
        ReductionCase{"proportional", "jpg", 1, {400, 200}, Fit::Proportional, {400, 200}, {100, 100}, {300, 100}},
        ReductionCase{"proportional_wide_control", "jpg", 1, {800, 200}, Fit::Proportional, {400, 200}, {100, 100}, {300, 100}},
        ReductionCase{"stretch", "jpg", 1, {400, 300}, Fit::Stretch, {400, 300}, {100, 150}, {300, 150}},
        ReductionCase{"own_size_centre", "jpg", 1, {400, 200}, Fit::OwnSize, {400, 200}, {100, 100}, {300, 100}},
        ReductionCase{"on_side_proportional", "jpg", 6, {100, 200}, Fit::Proportional, {100, 200}, {50, 50}, {50, 150}},
        ReductionCase{"on_side_own_size_centre", "jpg", 6, {100, 100}, Fit::OwnSize, {100, 100}, {50, 25}, {50, 75}},
        ReductionCase{"png_proportional", "png", 1, {400, 200}, Fit::Proportional, {400, 200}, {100, 100}, {300, 100}},
        ReductionCase{"png_stretch", "png", 1, {400, 300}, Fit::Stretch, {400, 300}, {100, 150}, {300, 150}},
        ReductionCase{"png_own_size_centre", "png", 1, {400, 200}, Fit::OwnSize, {400, 200}, {100, 100}, {300, 100}},
        // Covering: scaled to cover the control, then cut to its shape.
        ReductionCase{"cover", "jpg", 1, {300, 300}, Fit::Cover, {300, 300}, {75, 150}, {225, 150}},
        ReductionCase{"on_side_cover", "jpg", 6, {200, 200}, Fit::Cover, {200, 200}, {100, 50}, {100, 150}},
        ReductionCase{"png_cover", "png", 1, {300, 300}, Fit::Cover, {300, 300}, {75, 150}, {225, 150}}),
    [](const auto& info) { return std::string(info.param.name); });

// Files a user's folders may hold that must neither block, nor take the
// memory, nor lose their colours.
TEST_F(Decoding, AFifoFailsAtOnce) {
  const QString fifo = file("pipe.jpg");
  ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
  auto decoding = std::async(std::launch::async, [&] { return decodePicture(fifo, {QSize(400, 300), Fit::Stretch}); });
  const bool answered = decoding.wait_for(std::chrono::seconds(2)) == std::future_status::ready;
  if (!answered) ::close(::open(QFile::encodeName(fifo).constData(), O_WRONLY | O_NONBLOCK));  // lets it go
  ASSERT_TRUE(answered) << "blocked on the FIFO";
  EXPECT_FALSE(decoding.get());
}

// A preparer that goes while it decodes calls the decode off: its reads fail,
// so the codec stops at once instead of finishing a long picture.
TEST_F(Decoding, ACalledOffDecodeGivesNothing) {
  for (const char* name : {"big.png", "big.jpg"}) {
    ASSERT_TRUE(writeHalves(file(name), 2000, 1000, kRed, kBlue, QFileInfo(name).suffix().toLatin1()));
    for (const Fit fit : {Fit::Proportional, Fit::OwnSize}) {
      const std::atomic<bool> cancelled{true};
      EXPECT_FALSE(decodePicture(file(name), {QSize(400, 300), fit}, &cancelled)) << name;
      const std::atomic<bool> going{false};
      EXPECT_TRUE(decodePicture(file(name), {QSize(400, 300), fit}, &going)) << name;
    }
  }
}

// A JPEG is read into memory whole, up to a size, and one to be scaled down
// is scaled as it is decoded when the streaming decoder takes it (not
// CMYK); one with more data after the picture than that is read as it goes
// by Qt's reader and scaled after. The same picture either way.
TEST_F(Decoding, AJpegIsTheSamePictureHoweverItIsRead) {
  for (const QString colours : {"sRGB", "Gray", "CMYK"}) {
    const QString plain = file(qPrintable(colours + ".jpg")), trailing = file(qPrintable(colours + "-trailing.jpg"));
    ASSERT_TRUE(writeWithImageMagick(
        plain, {"-seed", "3", "-size", "2000x1000", "plasma:", "-colorspace", colours, "-quality", "90"}));
    QFile plainFile(plain);
    ASSERT_TRUE(plainFile.open(QIODevice::ReadOnly));
    ASSERT_TRUE(writeBytes(trailing, plainFile.readAll() + QByteArray(33 << 20, '\0')));
    const auto inMemory = decodePicture(plain, {QSize(400, 300), Fit::Proportional});
    const auto asItGoes = decodePicture(trailing, {QSize(400, 300), Fit::Proportional});
    ASSERT_TRUE(inMemory && asItGoes) << colours.toStdString();
    EXPECT_EQ(inMemory->frame.width, 400);
    EXPECT_EQ(inMemory->frame.height, 200);
    EXPECT_EQ(inMemory->fileSize, QSize(2000, 1000));
    EXPECT_FALSE(inMemory->whole);
    EXPECT_NE(std::count(inMemory->frame.pixels.begin(), inMemory->frame.pixels.end(), inMemory->frame.pixels[0]),
              qsizetype(inMemory->frame.size()));
    EXPECT_EQ(inMemory->frame.pixels, asItGoes->frame.pixels) << colours.toStdString();
  }
}

// The streaming decoder answers "not mine" (nothing) for what it leaves to
// Qt's reader, and an empty frame for what cannot be read at all or was
// called off, so the caller neither decodes that again nor shows it.
TEST_F(Decoding, TheStreamingJpegDecoderTellsWhatItLeavesFromWhatFails) {
  const auto bytesOf = [](const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
  };
  ASSERT_TRUE(writeWithImageMagick(file("rgb.jpg"), {"-size", "640x480", "plasma:"}));
  ASSERT_TRUE(writeWithImageMagick(file("cmyk.jpg"), {"-size", "640x480", "plasma:", "-colorspace", "CMYK"}));
  const QByteArray rgb = bytesOf(file("rgb.jpg")), cmyk = bytesOf(file("cmyk.jpg"));
  const std::atomic<bool> going{false}, calledOff{true};
  enum Answer { Scaled, Empty, NotMine };
  const struct {
    const char* what;
    QByteArray bytes;
    int divisor;
    QSize size;
    const std::atomic<bool>* cancelled;
    Answer answer;
  } cases[] = {
      {"scaled", rgb, 2, QSize(300, 200), &going, Scaled},
      {"CMYK", cmyk, 2, QSize(300, 200), &going, NotMine},
      {"beyond the area scaler", rgb, 1, QSize(300, 200), &going, NotMine},
      {"no such reduction", rgb, 3, QSize(200, 150), &going, NotMine},
      {"called off", rgb, 2, QSize(300, 200), &calledOff, Empty},
      {"not a JPEG", QByteArray(4096, 'x'), 2, QSize(300, 200), &going, Empty},
      {"header cut off", rgb.left(20), 2, QSize(300, 200), &going, Empty},
  };
  for (const auto& c : cases) {
    const auto got = decodeJpegScaled(c.bytes, c.divisor, c.size, c.cancelled);
    EXPECT_EQ(!got ? NotMine : got->empty() ? Empty : Scaled, c.answer) << c.what;
    if (got && !got->empty()) EXPECT_EQ(QSize(got->width, got->height), c.size) << c.what;
  }
}

TEST_F(Decoding, APictureDeclaringTooManyPixelsIsRefusedUnread) {
  const QString path = file("bomb.png");
  ASSERT_TRUE(writeBlankRgbPng(path, 12000, 12000));
  ASSERT_LT(QFileInfo(path).size(), 3 * 1024 * 1024);
  const double before = peakRssMb();
  QElapsedTimer clock;
  clock.start();
  EXPECT_FALSE(decodePicture(path, {QSize(1920, 1080), Fit::Proportional}));
  EXPECT_LT(clock.elapsed(), 1000);
  EXPECT_LT(peakRssMb() - before, 20.0);
}

// 309 bytes that declare 49152 x 16560 pixels: within the pixel bound once
// the codec scales by 1/8, but far too small to hold them; the codec would
// spend seconds making grey of the missing blocks.
TEST_F(Decoding, AJpegTooSmallForItsPixelsIsRefused) {
  const QString seed = QV_SOURCE_DIR "/tests/fuzz/seeds/picture/slow-declares-49152x16560.jpg";
  ASSERT_EQ(QImageReader(seed).size(), QSize(49152, 16560));
  EXPECT_FALSE(decodePicture(seed, {QSize(1920, 1080), Fit::Proportional}));
}

TEST_F(Decoding, A16BitPngIsReadScaledWithinLittleMemory) {
  const QString path = file("deep.png");
  ASSERT_TRUE(writeWithImageMagick(path, {"-size", "3000x2000", "xc:red", "-size", "3000x2000", "xc:blue",
                                          "-append", "-depth", "16"}));
  const double before = peakRssMb();
  const auto decoded = decodePicture(path, {QSize(1920, 1080), Fit::Proportional});
  ASSERT_TRUE(decoded);
  EXPECT_LT(peakRssMb() - before, 40.0) << "Qt holds the whole picture at 8 bytes a pixel: 96 MB";
  EXPECT_EQ(decoded->fileSize, QSize(3000, 4000));
  ASSERT_EQ(QSize(decoded->frame.width, decoded->frame.height), QSize(810, 1080));
  EXPECT_TRUE(near(at(decoded->frame, 400, 100), kRed));
  EXPECT_TRUE(near(at(decoded->frame, 400, 1000), kBlue));
}

TEST_F(Decoding, ATwoColourPaletteKeepsItsColoursScaled) {
  QImage mono(3000, 2000, QImage::Format_Mono);
  mono.setColorTable({kRed, kBlue});
  for (int y = 0; y < mono.height(); ++y)
    for (int x = 0; x < mono.width(); ++x) mono.setPixel(x, y, x < 1500 ? 0 : (x % 2));
  ASSERT_TRUE(mono.save(file("two.png")));
  const auto decoded = decodePicture(file("two.png"), {QSize(1000, 1000), Fit::Proportional});
  ASSERT_TRUE(decoded);
  ASSERT_EQ(decoded->frame.width, 1000);
  EXPECT_TRUE(near(at(decoded->frame, 200, 300), kRed));
  EXPECT_TRUE(near(at(decoded->frame, 800, 300), 0xFF800080u)) << "red and blue stripes average to purple";
}

TEST_F(Decoding, ExifOrientationTurnsThePictureUpright) {
  const QString path = file("side.jpg");
  ASSERT_TRUE(writeHalves(path, 80, 40, kRed, kBlue, "jpg"));
  ASSERT_TRUE(addExifOrientation(path, 6));  // stored turned left: turn right to show
  const auto decoded = decodePicture(path, {QSize(400, 300), Fit::OwnSize});
  ASSERT_TRUE(decoded);
  EXPECT_EQ(decoded->fileSize, QSize(40, 80));
  ASSERT_EQ(QSize(decoded->frame.width, decoded->frame.height), QSize(40, 80));
  EXPECT_TRUE(near(at(decoded->frame, 20, 10), kRed));
  EXPECT_TRUE(near(at(decoded->frame, 20, 70), kBlue));
}

TEST_F(Decoding, PreparedPictureIsTheDirectlyDecodedOne) {
  const QString path = file("big.jpg");
  ASSERT_TRUE(writeHalves(path, 1600, 1000, kRed, kBlue, "jpg"));
  const DecodeTarget target{QSize(400, 300), Fit::Proportional};
  PicturePreparer preparer;
  preparer.prepare(path, target);
  const auto prepared = preparer.take(path, target);
  const auto direct = decodePicture(path, target);
  ASSERT_TRUE(prepared && direct);
  EXPECT_EQ(prepared->frame.width, direct->frame.width);
  EXPECT_EQ(prepared->frame.pixels, direct->frame.pixels);
  EXPECT_FALSE(preparer.take(path, target)) << "a result is handed over once";
}

TEST_F(Decoding, PreparerHandsOutOnlyWhatWasAskedForLast) {
  ASSERT_TRUE(writeSolid(file("a.png"), 30, 20, kRed, "png"));
  ASSERT_TRUE(writeSolid(file("b.png"), 30, 20, kBlue, "png"));
  ASSERT_TRUE(writeBytes(file("bad.jpg"), QByteArray(100, 'x')));
  const DecodeTarget target{QSize(400, 300), Fit::Stretch};
  PicturePreparer preparer;
  preparer.prepare(file("a.png"), target);
  preparer.prepare(file("b.png"), target);
  EXPECT_FALSE(preparer.take(file("a.png"), target)) << "replaced by b";
  const auto b = preparer.take(file("b.png"), target);
  ASSERT_TRUE(b);
  EXPECT_EQ(at(b->frame, 0, 0), kBlue);

  preparer.prepare(file("bad.jpg"), target);
  EXPECT_FALSE(preparer.take(file("bad.jpg"), target));
}

TEST_F(Decoding, PreparedForAnotherFitIsNotHandedOut) {
  const QString path = file("big.jpg");
  ASSERT_TRUE(writeHalves(path, 1600, 1000, kRed, kBlue, "jpg"));
  PicturePreparer preparer;
  preparer.prepare(path, {QSize(400, 300), Fit::OwnSize});
  EXPECT_FALSE(preparer.take(path, {QSize(400, 300), Fit::Proportional}));
}

}  // namespace
}  // namespace qv::xshow
