// composeScene: background colour and picture placements, and the three
// ways the picture is fitted, checked pixel by pixel.
#include <gtest/gtest.h>

#include "platform/xshow/render/renderer.h"

namespace {

using qv::xshow::BackgroundPlacement;
using qv::xshow::composeScene;
using qv::xshow::Fit;
using qv::xshow::Image;
using qv::xshow::Scene;

constexpr uint32_t kColour = 0xFF102030u;

// A w x h picture whose pixel (x, y) is base + 16 y + x: each pixel names its place.
Image numbered(int w, int h, uint32_t base) {
  Image f(w, h);
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) f.row(y)[x] = base + uint32_t(16 * y + x);
  }
  return f;
}

uint32_t at(const Image& f, int x, int y) { return f.row(y)[x]; }

TEST(ComposeScene, ColourOnlyFillsTheControl) {
  Image out;
  composeScene(Scene{kColour}, 9, 7, out);
  ASSERT_EQ(out.width, 9);
  ASSERT_EQ(out.height, 7);
  for (uint32_t p : out.pixels) EXPECT_EQ(p, kColour);
}

TEST(ComposeScene, EmptySizeGivesAnEmptyFrame) {
  Image out(3, 3);
  composeScene(Scene{kColour}, 0, 5, out);
  EXPECT_TRUE(out.empty());
  EXPECT_TRUE(out.pixels.empty());
}

TEST(ComposeScene, CentredBackgroundKeepsItsSizeOverTheColour) {
  const Image bg = numbered(3, 3, 0xFF000000u);
  Scene scene{kColour, &bg, BackgroundPlacement::Centered};
  Image out;
  composeScene(scene, 9, 7, out);
  EXPECT_EQ(at(out, 0, 0), kColour);
  EXPECT_EQ(at(out, 8, 6), kColour);
  EXPECT_EQ(at(out, 3, 2), at(bg, 0, 0));
  EXPECT_EQ(at(out, 5, 4), at(bg, 2, 2));
  EXPECT_EQ(at(out, 6, 4), kColour);
}

TEST(ComposeScene, StretchedAndCoveringBackgroundsFillTheControl) {
  const Image bg = numbered(2, 1, 0xFF000000u);
  for (auto placement : {BackgroundPlacement::Stretched, BackgroundPlacement::Cover}) {
    Scene scene{kColour, &bg, placement};
    Image out;
    composeScene(scene, 8, 4, out);
    for (int y = 0; y < 4; ++y) {
      EXPECT_EQ(at(out, 0, y), at(bg, 0, 0));
      EXPECT_EQ(at(out, 3, y), at(bg, 0, 0));
      EXPECT_EQ(at(out, 4, y), at(bg, 1, 0));
      EXPECT_EQ(at(out, 7, y), at(bg, 1, 0));
    }
  }
}

// Stretching shows, at each pixel, the source pixel nearest the place it maps
// to, and a picture scaled up, by a little, by 2 or 4 or far down keeps its
// order: every path the row resampling takes (including groups that meet
// the end of a source row) is checked pixel by pixel.
TEST(ComposeScene, StretchedPictureShowsTheNearestSourcePixelAtEveryScale) {
  const int sw = 301, sh = 7;
  Image pic(sw, sh);
  for (int y = 0; y < sh; ++y) {
    for (int x = 0; x < sw; ++x) pic.row(y)[x] = 0xFF000000u | uint32_t(y << 12) | uint32_t(x);
  }
  for (int dw : {17, 40, 75, 76, 100, 150, 151, 200, 300, 301, 302, 450, 903}) {
    Scene scene{kColour, nullptr, BackgroundPlacement::Cover, &pic, Fit::Stretch};
    Image out;
    composeScene(scene, dw, sh, out);
    const double scale = double(sw) / dw;
    for (int y = 0; y < sh; ++y) {
      int before = -1;
      for (int x = 0; x < dw; ++x) {
        const uint32_t p = at(out, x, y);
        const int sx = int(p & 0xFFFu), sy = int((p >> 12) & 0xFFFu);
        ASSERT_EQ(sy, y) << "width " << dw << " at " << x << "," << y;
        // The pixel centre maps to (x + 0.5) * scale; the pixel shown holds it
        // (give or take the fixed-point step's rounding, a fiftieth here).
        EXPECT_NEAR(sx + 0.5, (x + 0.5) * scale, 0.52) << "width " << dw << " at " << x;
        EXPECT_GE(sx, before) << "width " << dw << " at " << x;
        before = sx;
      }
    }
  }
}

TEST(ComposeScene, TiledBackgroundRepeatsFromTheTopLeft) {
  const Image bg = numbered(2, 3, 0xFF000000u);
  Scene scene{kColour, &bg, BackgroundPlacement::Tiled};
  Image out;
  composeScene(scene, 5, 7, out);
  for (int y = 0; y < 7; ++y) {
    for (int x = 0; x < 5; ++x) EXPECT_EQ(at(out, x, y), at(bg, x % 2, y % 3)) << x << "," << y;
  }
}

TEST(ComposeScene, StretchedPictureCoversTheBackground) {
  const Image bg = numbered(2, 2, 0xFF000000u);
  const Image pic = numbered(2, 2, 0xFF800000u);
  Scene scene{kColour, &bg, BackgroundPlacement::Tiled, &pic, Fit::Stretch};
  Image out;
  composeScene(scene, 8, 6, out);
  EXPECT_EQ(at(out, 0, 0), at(pic, 0, 0));
  EXPECT_EQ(at(out, 7, 0), at(pic, 1, 0));
  EXPECT_EQ(at(out, 3, 5), at(pic, 0, 1));
  EXPECT_EQ(at(out, 4, 3), at(pic, 1, 1));
}

TEST(ComposeScene, OwnSizePictureIsCentredAndCroppedWhenLarger) {
  const Image small = numbered(2, 2, 0xFF800000u);
  Scene scene{kColour, nullptr, BackgroundPlacement::Cover, &small, Fit::OwnSize};
  Image out;
  composeScene(scene, 6, 6, out);
  EXPECT_EQ(at(out, 2, 2), at(small, 0, 0));
  EXPECT_EQ(at(out, 3, 3), at(small, 1, 1));
  EXPECT_EQ(at(out, 1, 2), kColour);
  EXPECT_EQ(at(out, 4, 3), kColour);

  const Image large = numbered(10, 10, 0xFF800000u);
  scene.picture = &large;
  composeScene(scene, 4, 4, out);
  EXPECT_EQ(at(out, 0, 0), at(large, 3, 3));
  EXPECT_EQ(at(out, 3, 3), at(large, 6, 6));
}

TEST(ComposeScene, ProportionalPictureFitsWithItsShapeKept) {
  // A wide 4 x 2 picture in an 8 x 8 control: 8 x 4, centred vertically.
  const Image wide = numbered(4, 2, 0xFF800000u);
  Scene scene{kColour, nullptr, BackgroundPlacement::Cover, &wide, Fit::Proportional};
  Image out;
  composeScene(scene, 8, 8, out);
  EXPECT_EQ(at(out, 0, 1), kColour);
  EXPECT_EQ(at(out, 0, 2), at(wide, 0, 0));
  EXPECT_EQ(at(out, 7, 5), at(wide, 3, 1));
  EXPECT_EQ(at(out, 7, 6), kColour);

  // A tall 2 x 6 picture shrinks into a 9 x 3 control: 1 x 3, centred.
  const Image tall = numbered(2, 6, 0xFF800000u);
  scene.picture = &tall;
  composeScene(scene, 9, 3, out);
  EXPECT_EQ(at(out, 3, 1), kColour);
  EXPECT_NE(at(out, 4, 0), kColour);
  EXPECT_NE(at(out, 4, 2), kColour);
  EXPECT_EQ(at(out, 5, 1), kColour);
}

TEST(ComposeScene, CoveringPictureFillsTheControlCutAtItsLongSides) {
  // A wide 4 x 2 picture in an 8 x 8 control: 16 x 8, its middle 8 columns shown.
  const Image wide = numbered(4, 2, 0xFF800000u);
  Scene scene{kColour, nullptr, BackgroundPlacement::Cover, &wide, Fit::Cover};
  Image out;
  composeScene(scene, 8, 8, out);
  EXPECT_EQ(at(out, 0, 0), at(wide, 1, 0));
  EXPECT_EQ(at(out, 7, 7), at(wide, 2, 1));
  // A tall 2 x 6 picture in a 4 x 4 control: 4 x 12, its middle rows 2 and 3 shown.
  const Image tall = numbered(2, 6, 0xFF800000u);
  scene.picture = &tall;
  composeScene(scene, 4, 4, out);
  EXPECT_EQ(at(out, 0, 0), at(tall, 0, 2));
  EXPECT_EQ(at(out, 3, 3), at(tall, 1, 3));
}

}  // namespace
