// Colour arithmetic, gradient bands, background kinds and bitmap saving.
#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QPalette>
#include <QTemporaryDir>
#include <QDir>

#include "controls/gradient_surface.h"
#include "tests/qt_application.h"

namespace qv::controls {
namespace {

// Reads one pixel of the surface's image as a QColor, so expected colours can be written as plain
// channel triples.
QColor pixel(const GradientSurface& s, int x, int y) { return s.image().pixelColor(x, y); }

// The cases show that two colours are compared by their channel averages: a gap of 19 is alike and
// 20 is not, and swapping the pair gives the same answer. The last case rounds 1/3 down to 0 and
// 20/3 up to 7, so the gap is 7.
TEST(ColorsAlike, ThresholdIsTwentyExclusive) {
  struct Case {
    Color a, b;
    bool alike;
  } cases[] = {
      {packRgb(100, 100, 100), packRgb(119, 119, 119), true},   // 19 apart
      {packRgb(100, 100, 100), packRgb(120, 120, 120), false},  // 20 apart
      {packRgb(120, 120, 120), packRgb(100, 100, 100), false},
      {packRgb(255, 0, 0), packRgb(255, 255, 255), false},      // averages 85 and 255
      {packRgb(255, 0, 0), packRgb(240, 0, 0), true},           // averages 85 and 80
      {packRgb(1, 0, 0), packRgb(20, 0, 0), true},              // averages round: 0 and 7
  };
  for (const Case& c : cases) EXPECT_EQ(ColorsAlike(c.a, c.b), c.alike) << std::hex << c.a << " " << c.b;
}

// Packed colours keep red in the low byte, so 0x688DA2 splits to red 162, green 141, blue 104.
// Kinds 1 and 4 move each channel 60% of the way to 255, so 162 becomes 162 + 93 * 0.6 = 217.8,
// which rounds to 218. Kind 5 moves each channel 75% of the way: 0 gives 191.25, which rounds to
// 191.
TEST(LightenColor, MovesChannelsTowardsWhite) {
  struct Case {
    Color in;
    int kind;
    RgbTriple out;
  } cases[] = {
      {0, 1, {153, 153, 153}},
      {0x688DA2, 1, {162 + 56, 141 + 68, 104 + 91}},  // (218, 209, 195)
      {0, 5, {191, 191, 191}},
      {packRgb(253, 255, 0), 5, {254, 255, 191}},     // 254.5 rounds to even
      {packRgb(255, 0, 0), 4, {255, 153, 153}},
  };
  for (const Case& c : cases) EXPECT_EQ(SplitColor(LightenColor(c.in, c.kind)), c.out) << std::hex << c.in;
}

TEST(SplitColor, SystemColorFollowsPalette) {
  // The palette is saved here and restored at the end so that the button colour set below does not
  // leak into later tests.
  const QPalette saved = QApplication::palette();
  QPalette p = saved;
  p.setColor(QPalette::Active, QPalette::Button, QColor(10, 20, 30));
  QApplication::setPalette(p);
  EXPECT_EQ(SplitColor(systemColor(sys::kButtonFace)), (RgbTriple{10, 20, 30}));
  EXPECT_EQ(SplitColor(systemColor(25)), (RgbTriple{0, 0, 0}));  // unknown number
  QApplication::setPalette(saved);
  // A vertex channel is the 8-bit value shifted into the high byte of 16 bits: 255 gives 0xFF00.
  EXPECT_EQ(ToVertexChannel(255), 0xFF00);
  EXPECT_EQ(ToVertexChannel(0), 0);
}

// A length of 0 spans the whole surface. Each row's colour is begin + ((end - begin) * 256 * row /
// height) >> 8. Row 79 of red gives 65280 * 79 / 80 = 64464, and 64464 >> 8 = 251.
TEST(GradObj, ZeroLengthVerticalFillsWholeHeight) {
  GradientSurface s(200, 80);
  s.clear(packRgb(1, 2, 3));
  s.GradObj(packRgb(0, 0, 0), packRgb(255, 160, 80), direction::kVertical, 0, 0);
  EXPECT_EQ(pixel(s, 0, 0), QColor(0, 0, 0));
  EXPECT_EQ(pixel(s, 199, 0), QColor(0, 0, 0));
  // row 40 of 80: half way, truncated: (65280 * 40 / 80) >> 8 = 127
  EXPECT_EQ(pixel(s, 100, 40), QColor(127, 80, 40));
  // the last row stops one step short of the end colour
  EXPECT_EQ(pixel(s, 199, 79), QColor(251, 158, 79));
}

TEST(GradObj, BandLeavesOtherPixelsUntouched) {
  GradientSurface s(100, 10);
  s.clear(packRgb(9, 9, 9));
  // The band starts at column 10 and is 10 wide, so it covers columns 10 to 19. Column 15 is step
  // 5 of 10: 65280 * 5 / 10 >> 8 = 127, so red falls to 127 and blue rises to 127.
  s.GradObj(packRgb(255, 0, 0), packRgb(0, 0, 255), direction::kHorizontal, 10, 10);
  EXPECT_EQ(pixel(s, 9, 5), QColor(9, 9, 9));
  EXPECT_EQ(pixel(s, 10, 5), QColor(255, 0, 0));
  EXPECT_EQ(pixel(s, 15, 9), QColor(127, 0, 127));
  EXPECT_EQ(pixel(s, 20, 5), QColor(9, 9, 9));
  // A direction of 2 draws nothing. The clipped band of 50 starting at column 90 only reaches
  // columns 90 to 99, which is why column 0 keeps its 9.
  s.GradObj(packRgb(0, 0, 0), packRgb(255, 255, 255), 2, 0, 0);  // not a direction
  s.GradObj(packRgb(0, 0, 0), packRgb(255, 255, 255), direction::kHorizontal, 90, 50);  // clipped
  EXPECT_EQ(pixel(s, 0, 0), QColor(9, 9, 9));
  EXPECT_EQ(pixel(s, 99, 0), QColor(45, 45, 45));  // (65280 * 9 / 50) >> 8
}

TEST(PaintBackground, FlatKindUsesBeginColorOrItsLightenedShade) {
  const Color red = packRgb(255, 0, 0);
  struct Case {
    Color end;
    QColor painted;
  } cases[] = {{packRgb(255, 255, 255), QColor(255, 0, 0)}, {0x0000F0, QColor(255, 153, 153)}};
  for (const Case& c : cases) {
    GradientSurface s(30, 20);
    // The last argument is whether the pair is alike. Red against white is not alike, so the flat
    // fill is red. Against 0x0000F0 (red 240, averages 85 and 80) the pair is alike, so the fill
    // is the lightened red (255, 153, 153).
    PaintBackground(s, kind::kFlat, red, c.end, direction::kVertical, 1, ColorsAlike(red, c.end));
    EXPECT_EQ(pixel(s, 0, 0), c.painted);
    EXPECT_EQ(pixel(s, 29, 19), c.painted);
  }
}

TEST(PaintBackground, EqualSystemColorsLightenTheFirstLine) {
  const QPalette saved = QApplication::palette();
  QPalette p = saved;
  p.setColor(QPalette::Active, QPalette::Base, QColor(128, 128, 128));
  p.setColor(QPalette::Active, QPalette::Button, QColor(128, 128, 128));
  QApplication::setPalette(p);
  // Both palette roles are 128 grey, so the two system colours are alike. The next-to-last
  // argument, 1 or 2, picks which end gets lightened.
  const Color begin = systemColor(sys::kWindow), end = systemColor(sys::kButtonFace);
  GradientSurface s(100, 20);
  PaintBackground(s, 1, begin, end, direction::kHorizontal, 1, ColorsAlike(begin, end));
  EXPECT_EQ(pixel(s, 0, 0), QColor(204, 204, 204));  // 128 + 127 * 0.6 = 204.2
  EXPECT_EQ(pixel(s, 99, 0), QColor(128, 128, 128));
  PaintBackground(s, 1, begin, end, direction::kHorizontal, 2, ColorsAlike(begin, end));
  EXPECT_EQ(pixel(s, 0, 0), QColor(128, 128, 128));
  // With 2, the lightened end is on the right, but the horizontal sweep stops one step short of
  // it, so the last column reads 203 and not 204.
  EXPECT_EQ(pixel(s, 99, 0), QColor(203, 203, 203));
  QApplication::setPalette(saved);
}

TEST(PaintBackground, WindowPanelHasTitleBandOf26Pixels) {
  const Color c1 = packRgb(0, 0, 200), c2 = packRgb(200, 200, 0);
  GradientSurface s(50, 300);
  // Rows 0 to 25 form the title band, which starts at c2. The body starts at row 26 with c1 and
  // sweeps towards c2 without reaching it.
  PaintBackground(s, kind::kWindowPanel, c1, c2, direction::kVertical, 1, ColorsAlike(c1, c2));
  EXPECT_EQ(pixel(s, 10, 0), QColor(200, 200, 0));
  EXPECT_EQ(pixel(s, 10, 26), QColor(0, 0, 200));
  EXPECT_NE(pixel(s, 10, 25), QColor(0, 0, 200));
  EXPECT_NE(pixel(s, 10, 299), QColor(200, 200, 0));  // the body ends short of c2
}

TEST(SaveGradient, WritesBitmapOrNothing) {
  QTemporaryDir dir;
  GradientSurface s(64, 23);
  s.GradObj(packRgb(10, 20, 30), packRgb(200, 100, 50), direction::kHorizontal, 0, 0);

  const QString missing = dir.filePath("no/such/folder/gradient0.bmp");
  // When the folder does not exist, the save fails and leaves no file behind.
  EXPECT_FALSE(s.SaveGradient(missing));
  EXPECT_FALSE(QFile::exists(missing));

  const QString path = dir.filePath("gradient0.bmp");
  ASSERT_TRUE(GradientSurface(5, 5).SaveGradient(path));
  // Saving to the same name writes over the 5x5 bitmap, so the folder still holds just one file.
  // Its pixels, read back as RGB32, match the surface.
  ASSERT_TRUE(s.SaveGradient(path));  // replaces the older file
  QImage read(path, "BMP");
  ASSERT_FALSE(read.isNull());
  EXPECT_EQ(read.convertToFormat(QImage::Format_RGB32), s.image());
  EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{"gradient0.bmp"});
}

}  // namespace
}  // namespace qv::controls
