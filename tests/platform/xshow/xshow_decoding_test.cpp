// Picture decoding and background preparation: formats, damaged files, EXIF
// orientation, and decoding no more than the control can show.
#include <gtest/gtest.h>

#include <QTemporaryDir>

#include "platform/xshow/widget/picture_decoder.h"
#include "platform/xshow/widget/picture_preparer.h"
#include "tests/platform/xshow/xshow_test_files.h"

namespace qv::xshow {
namespace {

using namespace qv::xshow::testing;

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
  int orientation;  // EXIF orientation, 1 = upright
  QSize target;
  Fit fit;
  QSize frame;      // expected decoded size
  QPoint redAt, blueAt;
};

class Reduction : public Decoding, public ::testing::WithParamInterface<ReductionCase> {};

TEST_P(Reduction, DecodesOnlyWhatTheControlShows) {
  const ReductionCase& c = GetParam();
  const QString path = file("large.jpg");
  ASSERT_TRUE(writeHalves(path, 4000, 2000, kRed, kBlue, "jpg"));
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
    LargeJpeg, Reduction,
    ::testing::Values(
        ReductionCase{"proportional", 1, {400, 200}, Fit::Proportional, {400, 200}, {100, 100}, {300, 100}},
        ReductionCase{"proportional_wide_control", 1, {800, 200}, Fit::Proportional, {400, 200}, {100, 100}, {300, 100}},
        ReductionCase{"stretch", 1, {400, 300}, Fit::Stretch, {400, 300}, {100, 150}, {300, 150}},
        ReductionCase{"own_size_centre", 1, {400, 200}, Fit::OwnSize, {400, 200}, {100, 100}, {300, 100}},
        ReductionCase{"on_side_proportional", 6, {100, 200}, Fit::Proportional, {100, 200}, {50, 50}, {50, 150}},
        ReductionCase{"on_side_own_size_centre", 6, {100, 100}, Fit::OwnSize, {100, 100}, {50, 25}, {50, 75}}),
    [](const auto& info) { return std::string(info.param.name); });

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
