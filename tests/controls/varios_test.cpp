// System helpers: file tests through Qt text, machine folders, path parts,
// window flags that keep place and size, random colours and picture regions.
#include "controls/varios.h"
#include "tests/platform/system/temp_home.h"

#include <QApplication>
#include <QWidget>
#include <gtest/gtest.h>

#include <set>

namespace qv {
namespace {

// One QApplication is made on the first call and kept for the whole run; argc and argv are static
// because QApplication keeps referring to them for as long as it lives.
QApplication& app() {
  static int argc = 1;
  static char name[] = "varios_test";
  static char* argv[] = {name, nullptr};
  static QApplication instance(argc, argv);
  return instance;
}

// Turns a filesystem path into Qt text through its narrow string.
QString text(const std::filesystem::path& p) { return QString::fromStdString(p.string()); }

// FileExists matches names whatever their case, counts hidden dot files, accepts a wildcard and is
// false for a folder; ShortPath returns the spelling on disk ("Música/Canción.MP3") or an empty
// QString when the file is missing.
TEST(Varios, FileExistsAndShortPathTakeQtText) {
  test::TempHome home;
  home.makeFile("Música/Canción.MP3");
  home.makeFile("Música/.oculto");
  EXPECT_TRUE(FileExists(text(home.path() / "música/canción.mp3")));
  EXPECT_TRUE(FileExists(text(home.path() / "Música/.oculto")));
  EXPECT_TRUE(FileExists(text(home.path() / "Música/*.mp3")));
  EXPECT_FALSE(FileExists(text(home.path() / "Música")));
  EXPECT_FALSE(FileExists(text(home.path() / "Música/otra.mp3")));
  EXPECT_EQ(ShortPath(text(home.path() / "MÚSICA/canción.mp3")), text(home.path() / "Música/Canción.MP3"));
  EXPECT_EQ(ShortPath(text(home.path() / "Música/otra.mp3")), QString());
}

// Both folders lie under the temporary home and end in "/", and the System folder must exist once
// SystemFolder has returned.
TEST(Varios, MachineFoldersEndWithSlashAndExist) {
  test::TempHome home;
  EXPECT_EQ(WindowsFolder(), text(home.path() / "Windows") + "/");
  EXPECT_EQ(SystemFolder(), text(home.path() / "Windows/System") + "/");
  EXPECT_TRUE(std::filesystem::is_directory(home.path() / "Windows/System"));
}

// The part after the last "/" is returned, so a path ending in "/", an empty path and "/" alone
// all give empty text, while text with no "/" comes back whole.
TEST(Varios, LastPathPart) {
  const std::pair<QString, QString> cases[] = {
      {"/home/ana/Quorvane/English", "English"},
      {"English", "English"},
      {"/home/ana/Quorvane/", ""},
      {"", ""},
      {"/", ""},
      {"/Canción.mp3", "Canción.mp3"},
  };
  for (const auto& [input, expected] : cases) EXPECT_EQ(LastPathPart(input), expected) << input.toStdString();
}

struct Channels {
  int red, green, blue;
};

// Colours are packed with red in the low byte, green in bits 8 to 15 and blue in bits 16 to 23.
Channels channelsOf(int32_t colour) { return {colour & 255, (colour >> 8) & 255, (colour >> 16) & 255}; }

// Intensities 1 to 3 keep every channel within one third of 0 to 255 (for example 85 to 170 for
// 2), and 4 allows the full range; across 4000 draws each band must reach both of its ends, and
// the top byte must stay zero.
TEST(Varios, RandomColorStaysInItsBandAndReachesBothEnds) {
  struct Band {
    int intensity, low, high;
  } bands[] = {{1, 0, 85}, {2, 85, 170}, {3, 170, 255}, {4, 0, 255}};
  for (const Band& band : bands) {
    int seenLow = 256, seenHigh = -1;
    for (int i = 0; i < 4000; ++i) {
      const int32_t colour = RandomColor(band.intensity);
      ASSERT_EQ(colour & ~0xFFFFFF, 0);
      const Channels c = channelsOf(colour);
      for (int v : {c.red, c.green, c.blue}) {
        ASSERT_GE(v, band.low) << "intensity " << band.intensity;
        ASSERT_LE(v, band.high) << "intensity " << band.intensity;
        seenLow = std::min(seenLow, v);
        seenHigh = std::max(seenHigh, v);
      }
    }
    // Rounding to nearest reaches the upper end too; truncation never would.
    EXPECT_EQ(seenLow, band.low) << "intensity " << band.intensity;
    EXPECT_EQ(seenHigh, band.high) << "intensity " << band.intensity;
  }
}

// Any intensity outside 1 to 4, negative ones included, gives 0, which is black.
TEST(Varios, RandomColorOutsideTheBandsIsBlack) {
  for (int intensity : {0, 5, -1, 100}) EXPECT_EQ(RandomColor(intensity), 0) << intensity;
}

// Twenty calls in quick succession must give at least two different colours.
TEST(Varios, RandomColorDiffersBetweenQuickCalls) {
  std::set<int32_t> seen;
  for (int i = 0; i < 20; ++i) seen.insert(RandomColor(4));
  EXPECT_GT(seen.size(), 1u);
}

// QRegion's rectangles never overlap, so summing their areas counts each pixel once.
int area(const QRegion& region) {
  int total = 0;
  for (const QRect& r : region) total += r.width() * r.height();
  return total;
}

// In each of the three formats, only the ten black pixels at x 10 to 19 of row 0 are removed, so
// the region covers 40*30-10 = 1190 pixels, its bounds remain the whole picture, and the input
// image is left untouched.
TEST(Varios, MakeRegionFromPictureRemovesExactlyTheKeyRun) {
  for (QImage::Format format : {QImage::Format_RGB32, QImage::Format_ARGB32, QImage::Format_RGB888}) {
    QImage picture(40, 30, format);
    picture.fill(Qt::white);
    for (int x = 10; x <= 19; ++x) picture.setPixel(x, 0, qRgb(0, 0, 0));
    const QImage before = picture.copy();

    const QRegion region = MakeRegionFromPicture(picture, qRgb(0, 0, 0));
    EXPECT_EQ(area(region), 40 * 30 - 10) << format;
    EXPECT_EQ(region.boundingRect(), QRect(0, 0, 40, 30)) << format;
    for (int x = 0; x < 40; ++x)
      EXPECT_EQ(region.contains(QPoint(x, 0)), x < 10 || x > 19) << "x " << x << " format " << format;
    EXPECT_TRUE(region.contains(QPoint(15, 1)));
    EXPECT_EQ(picture, before) << "the picture must stay unchanged";
  }
}

// A picture that is all key colour except two red pixels at the ends of row 1 keeps just those 2
// pixels, and a null image gives an empty region.
TEST(Varios, MakeRegionFromPictureEdgeRows) {
  QImage picture(8, 3, QImage::Format_RGB32);
  picture.fill(Qt::black);
  picture.setPixel(0, 1, qRgb(255, 0, 0));
  picture.setPixel(7, 1, qRgb(255, 0, 0));
  const QRegion region = MakeRegionFromPicture(picture, qRgb(0, 0, 0));
  EXPECT_EQ(area(region), 2);
  EXPECT_TRUE(region.contains(QPoint(0, 1)));
  EXPECT_TRUE(region.contains(QPoint(7, 1)));
  EXPECT_TRUE(MakeRegionFromPicture(QImage(), qRgb(0, 0, 0)).isEmpty());
}

// Changing window flags hides a Qt widget, so each helper must leave the window shown, at its old
// geometry, and AddSystemMenu must keep the frameless flag.
TEST(Varios, WindowFlagChangesKeepPlaceSizeAndVisibility) {
  app();
  QWidget window(nullptr, Qt::FramelessWindowHint);
  const QRect place(50, 60, 200, 100);
  window.setGeometry(place);
  window.show();

  PutWindowOnTop(&window, true);
  EXPECT_TRUE(window.windowFlags() & Qt::WindowStaysOnTopHint);
  EXPECT_TRUE(window.isVisible());
  EXPECT_EQ(window.geometry(), place);

  PutWindowOnTop(&window, false);
  EXPECT_FALSE(window.windowFlags() & Qt::WindowStaysOnTopHint);
  EXPECT_TRUE(window.isVisible());
  EXPECT_EQ(window.geometry(), place);

  AddSystemMenu(&window);
  EXPECT_TRUE(window.windowFlags() & Qt::WindowSystemMenuHint);
  EXPECT_TRUE(window.windowFlags() & Qt::FramelessWindowHint);
  EXPECT_TRUE(window.isVisible());
  EXPECT_EQ(window.geometry(), place);
}

// A window that was never shown stays hidden after the flag change and keeps its geometry.
TEST(Varios, WindowFlagChangesLeaveAHiddenWindowHidden) {
  app();
  QWidget window;
  window.setGeometry(10, 20, 120, 80);
  PutWindowOnTop(&window, true);
  EXPECT_FALSE(window.isVisible());
  EXPECT_EQ(window.geometry(), QRect(10, 20, 120, 80));
}

}  // namespace
}  // namespace qv
