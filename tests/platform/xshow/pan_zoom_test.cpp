// Pan and zoom: the resampler against a straightforward bilinear one, over
// shrinking, enlarging and edge-touching views; the drift's views always
// inside the picture, of the frame's shape, never enlarging a picture
// prepared for the frame; and no frame of a drift showing anything but the
// picture.
#include "platform/xshow/render/pan_zoom.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <random>

namespace qv::xshow {
namespace {

Image noise(int w, int h, uint32_t seed, uint32_t floor = 0) {
  std::mt19937 random(seed);
  Image picture(w, h);
  for (uint32_t& p : picture.pixels) p = 0xFF000000u | (random() & 0xFFFFFFu) | floor;
  return picture;
}

int channel(uint32_t pixel, int c) { return int((pixel >> (8 * c)) & 0xFF); }

// Bilinear sampling of frame pixel (x, y), centres mapped to centres,
// positions beyond the picture taking its edge.
double reference(const Image& picture, const View& view, int w, int h, int x, int y, int c) {
  const auto place = [](double start, double length, int n, int i, int size, int& a, int& b) {
    const double at = std::clamp(start + (i + 0.5) * length / n - 0.5, 0.0, double(size - 1));
    a = int(std::floor(at));
    b = std::min(a + 1, size - 1);
    return at - a;
  };
  int x0, x1, y0, y1;
  const double fx = place(view.x, view.width, w, x, picture.width, x0, x1);
  const double fy = place(view.y, view.height, h, y, picture.height, y0, y1);
  const auto p = [&](int px, int py) { return double(channel(picture.row(py)[px], c)); };
  return (1 - fy) * ((1 - fx) * p(x0, y0) + fx * p(x1, y0)) + fy * ((1 - fx) * p(x0, y1) + fx * p(x1, y1));
}

TEST(PanZoom, DrawnViewIsTheBilinearSampleOfThePicture) {
  const Image picture = noise(217, 131, 3);
  const struct {
    int w, h;
    View view;
  } cases[] = {
      {200, 120, {0, 0, 217, 131}},             // the whole picture, shrunk
      {200, 110, {9.3, 7.25, 201.5, 110.8}},    // a little shrunk, between pixels
      {300, 180, {0, 0, 217, 131}},             // enlarged: the edges repeat
      {310, 170, {50.7, 20.1, 120.4, 66.0}},    // enlarged more than twice
      {120, 64, {97.0, 67.0, 120.0, 64.0}},     // one to one, touching the right and bottom edges
      {33, 17, {1.5, 2.5, 200.0, 103.0}},       // shrunk six times
  };
  for (const auto& test : cases) {
    Image out(test.w, test.h, 0);
    DrawView(picture, test.view, out);
    int worst = 0;
    for (int y = 0; y < test.h; ++y)
      for (int x = 0; x < test.w; ++x)
        for (int c = 0; c < 4; ++c) {
          const double want = reference(picture, test.view, test.w, test.h, x, y, c);
          worst = std::max(worst, int(std::lround(std::abs(channel(out.row(y)[x], c) - want))));
        }
    EXPECT_LE(worst, 2) << test.w << "x" << test.h << " view at " << test.view.x << "," << test.view.y;
  }
}

struct Sizes {
  int pictureWidth, pictureHeight, width, height;
};

// Pictures prepared for the frame, and pictures of other shapes and sizes.
constexpr Sizes kSizes[] = {
    {2074, 1166, 1920, 1080}, {1166, 2074, 1920, 1080}, {640, 480, 1920, 1080},
    {5000, 300, 800, 600},    {259, 130, 240, 120},     {1, 1, 16, 9},
};

TEST(PanZoom, DriftViewsLieInsideThePictureAndHaveTheFramesShape) {
  int zoomsIn = 0, zoomsOut = 0;
  for (const Sizes& s : kSizes) {
    for (uint32_t seed = 0; seed < 64; ++seed) {
      const DriftPath path = RandomDriftPath(s.pictureWidth, s.pictureHeight, s.width, s.height, seed);
      ASSERT_NE(path.from, path.to);
      (path.to.width < path.from.width ? zoomsIn : zoomsOut)++;
      for (int step = 0; step <= 20; ++step) {
        const View v = path.at(step / 20.0);
        SCOPED_TRACE(testing::Message() << s.pictureWidth << "x" << s.pictureHeight << " seed " << seed
                                        << " step " << step);
        constexpr double kSlack = 1e-9;
        ASSERT_GE(v.x, -kSlack);
        ASSERT_GE(v.y, -kSlack);
        ASSERT_LE(v.x + v.width, s.pictureWidth + kSlack);
        ASSERT_LE(v.y + v.height, s.pictureHeight + kSlack);
        ASSERT_NEAR(v.width / v.height, double(s.width) / s.height, 1e-9);
      }
    }
  }
  EXPECT_GT(zoomsIn, 0);
  EXPECT_GT(zoomsOut, 0);
}

// The margin a picture is prepared with is the room the drift needs: no
// view is smaller than the frame, so the picture is never enlarged.
TEST(PanZoom, APicturePreparedForTheFrameIsNeverEnlarged) {
  for (auto [w, h] : {std::pair{1920, 1080}, {3840, 2160}, {1280, 1024}, {252, 126}}) {
    const PanZoomSize prepared = PanZoomPictureSize(w, h);
    for (uint32_t seed = 0; seed < 64; ++seed) {
      const DriftPath path = RandomDriftPath(prepared.width, prepared.height, w, h, seed);
      for (const View& v : {path.from, path.to}) {
        EXPECT_GE(v.width, w) << w << "x" << h << " seed " << seed;
        EXPECT_GE(v.height, h) << w << "x" << h << " seed " << seed;
      }
    }
  }
}

// Every pixel of every frame comes from the picture: the picture's pixels
// all have bright green, the frame starts out the background's black.
TEST(PanZoom, NoFrameOfADriftShowsTheBackground) {
  for (const Sizes& s : kSizes) {
    if (int64_t(s.width) * s.height > 800 * 600) continue;  // the small ones, for time
    const Image picture = noise(s.pictureWidth, s.pictureHeight, 11, 0x00C000u);
    for (uint32_t seed = 0; seed < 8; ++seed) {
      const DriftPath path = RandomDriftPath(s.pictureWidth, s.pictureHeight, s.width, s.height, seed);
      for (double t : {0.0, 0.37, 1.0}) {
        Image out(s.width, s.height, 0xFF000000u);
        DrawView(picture, path.at(t), out);
        const auto dark = std::find_if(out.pixels.begin(), out.pixels.end(),
                                       [](uint32_t p) { return channel(p, 1) < 0xC0; });
        ASSERT_EQ(dark, out.pixels.end()) << s.pictureWidth << "x" << s.pictureHeight << " seed " << seed
                                          << " t " << t << " pixel " << (dark - out.pixels.begin());
      }
    }
  }
}

}  // namespace
}  // namespace qv::xshow
