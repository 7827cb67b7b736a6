// The date a photo was taken, read from files made here: JPEGs whose EXIF
// block libexif wrote (good dates, dates a camera left zero or blank, fields
// out of range, only the date of the last edit), a JPEG without EXIF, a cut
// one, HEICs with and without an Exif item, and files that are no photo.
#include "platform/xshow/widget/photo_date.h"

#include <QDir>
#include <QImage>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <optional>

#include <sys/stat.h>

#include "tests/support/exif_photos.h"

namespace qv::xshow {
namespace {

using test::ExifBlock;
using test::WriteHeic;
using test::WriteJpeg;

class PhotoDateTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(dir.isValid());
    picture.fill(Qt::darkCyan);
  }
  QString path(const QString& name) const { return dir.filePath(name); }

  QTemporaryDir dir;
  QImage picture{64, 64, QImage::Format_RGB32};
};

TEST_F(PhotoDateTest, AJpegGivesTheDateItsExifSaysItWasTakenAndNothingWhenTheDateIsNotOne) {
  const struct {
    const char* what;
    QByteArray block;  // empty: no EXIF at all
    std::optional<QDate> date;
  } cases[] = {
      {"date and time", ExifBlock("2019:07:14 18:02:11"), QDate(2019, 7, 14)},
      {"a leap day", ExifBlock("2020:02:29 00:00:00"), QDate(2020, 2, 29)},
      {"the date alone", ExifBlock("2019:07:14"), QDate(2019, 7, 14)},
      {"no EXIF", {}, std::nullopt},
      {"left zero by the camera", ExifBlock("0000:00:00 00:00:00"), std::nullopt},
      {"left blank by the camera", ExifBlock("    :  :     :  :  "), std::nullopt},
      {"month 13", ExifBlock("2019:13:14 18:02:11"), std::nullopt},
      {"February 30", ExifBlock("2019:02:30 18:02:11"), std::nullopt},
      {"hour 25", ExifBlock("2019:07:14 25:02:11"), std::nullopt},
      {"other separators", ExifBlock("2019/07/14 18:02:11"), std::nullopt},
      {"text after the time", ExifBlock("2019:07:14 18:02:11 CEST"), std::nullopt},
      {"empty", ExifBlock(""), std::nullopt},
      {"only the date of the last edit", ExifBlock("2019:07:14 18:02:11", EXIF_TAG_DATE_TIME, EXIF_IFD_0),
       std::nullopt},
  };
  int n = 0;
  for (const auto& c : cases) {
    const QString file = path(QString("photo%1.jpg").arg(n++));
    ASSERT_TRUE(WriteJpeg(file, picture, c.block)) << c.what;
    EXPECT_EQ(PhotoTakenDate(file), c.date) << c.what;
  }
}

// An Exif item starts with the offset of its TIFF header, which "Exif\0\0"
// may or may not precede.
TEST_F(PhotoDateTest, AHeicGivesTheDateOfItsExifItem) {
  const QByteArray block = ExifBlock("2021:12:24 20:15:00");
  const struct {
    const char* what;
    QByteArray item;
    std::optional<QDate> date;
  } cases[] = {
      {"the EXIF header before the TIFF header", block, QDate(2021, 12, 24)},
      {"the TIFF header alone", block.mid(6), QDate(2021, 12, 24)},
      {"no Exif item", {}, std::nullopt},
  };
  int n = 0;
  for (const auto& c : cases) {
    const QString file = path(QString("photo%1.heic").arg(n++));
    if (!WriteHeic(file, picture, c.item)) GTEST_SKIP() << "libheif cannot encode HEVC here";
    EXPECT_EQ(PhotoTakenDate(file), c.date) << c.what;
  }
}

// Nothing to read, or nothing readable: no date, no hang, no crash.
TEST_F(PhotoDateTest, FilesThatHoldNoDateGiveNothing) {
  const QByteArray photo = test::WithExifSegment(test::JpegBytes(picture), ExifBlock("2019:07:14 18:02:11"));
  ASSERT_TRUE(test::WriteFileBytes(path("cut.jpg"), photo.left(40)));
  const QByteArray heifTypeBoxOnly("\0\0\0\x18" "ftypheic\0\0\0\0mif1heic", 24);
  ASSERT_TRUE(test::WriteFileBytes(path("heic-cut.heic"), heifTypeBoxOnly));
  ASSERT_TRUE(test::WriteFileBytes(path("text.jpg"), "2019:07:14 18:02:11, no picture"));
  ASSERT_TRUE(picture.save(path("picture.png")));
  ASSERT_TRUE(test::WriteFileBytes(path("empty.jpg"), {}));
  ASSERT_EQ(::mkfifo(QFile::encodeName(path("fifo.jpg")).constData(), 0600), 0);
  for (const char* name : {"cut.jpg", "heic-cut.heic", "text.jpg", "picture.png", "empty.jpg", "fifo.jpg",
                           "missing.jpg"})
    EXPECT_EQ(PhotoTakenDate(path(name)), std::nullopt) << name;
  EXPECT_EQ(PhotoTakenDate(dir.path()), std::nullopt) << "a folder";
}

}  // namespace
}  // namespace qv::xshow
