// Scaling down by area: every pixel within one step of the exact average
// of the part of the source it covers, for even, uneven and different
// ratios along x and y; a flat picture stays exactly flat; reductions it
// does not make are refused. Scaling down by any factor (halvings first)
// stays close to the exact average on smooth pictures, averages fine
// patterns instead of picking pixels, and keeps flat pictures flat.
#include "platform/xshow/render/area_scale.h"
#include "platform/xshow/render/scale_down.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <random>
#include <utility>
#include <vector>

namespace qv::xshow {
namespace {

// The exact average of channel c over the source area output pixel (x, y) covers.
double exactAverage(const Image& src, int w, int h, int x, int y, int c) {
  const double rx = double(src.width) / w, ry = double(src.height) / h;
  double sum = 0;
  for (int j = int(y * ry); j < std::min(src.height, int(std::ceil((y + 1) * ry))); ++j) {
    const double wy = std::min((y + 1) * ry, j + 1.0) - std::max(y * ry, double(j));
    for (int i = int(x * rx); i < std::min(src.width, int(std::ceil((x + 1) * rx))); ++i) {
      const double wx = std::min((x + 1) * rx, i + 1.0) - std::max(x * rx, double(i));
      sum += wx * wy * double((src.row(j)[i] >> (8 * c)) & 0xFF);
    }
  }
  return sum / (rx * ry);
}

TEST(AreaScale, EveryPixelIsTheAverageOfWhatItCovers) {
  std::mt19937 random(7);
  Image src(283, 159);
  for (uint32_t& p : src.pixels) p = 0xFF000000u | (random() & 0xFFFFFFu);
  const struct {
    int w, h;
  } sizes[] = {{283, 159}, {192, 108}, {142, 80}, {200, 159}, {283, 81}};
  for (const auto& size : sizes) {
    Image out(size.w, size.h);
    ASSERT_TRUE(ScaleDownByArea(src.pixels.data(), src.width, src.height, size_t(src.width), out));
    int worst = 0;
    for (int y = 0; y < size.h; ++y)
      for (int x = 0; x < size.w; ++x)
        for (int c = 0; c < 4; ++c) {
          const int got = int((out.row(y)[x] >> (8 * c)) & 0xFF);
          worst = std::max(worst, int(std::lround(std::abs(got - exactAverage(src, size.w, size.h, x, y, c)))));
        }
    EXPECT_LE(worst, 1) << size.w << "x" << size.h;
  }
}

TEST(AreaScale, AFlatPictureStaysFlatAndRowsMayBePadded) {
  const uint32_t colour = 0xFF3C7FE1u;
  const int stride = 300;  // wider than the picture
  std::vector<uint32_t> src(size_t(stride) * 170, 0xFF000000u);
  for (int y = 0; y < 170; ++y) std::fill_n(src.begin() + y * stride, 257, colour);
  Image out(173, 97);
  ASSERT_TRUE(ScaleDownByArea(src.data(), 257, 170, size_t(stride), out));
  for (uint32_t p : out.pixels) ASSERT_EQ(p, colour);
}

TEST(AreaScale, ReductionsByHalfOrMoreAreLeftToOthers) {
  const std::vector<uint32_t> src(100 * 100, 0xFFFFFFFFu);
  for (auto [w, h] : {std::pair{50, 60}, {60, 50}, {101, 60}, {0, 60}}) {
    Image out(w, h, 0xFF000000u);
    EXPECT_FALSE(ScaleDownByArea(src.data(), 100, 100, 100, out)) << w << "x" << h;
    EXPECT_TRUE(std::all_of(out.pixels.begin(), out.pixels.end(), [](uint32_t p) { return p == 0xFF000000u; }));
  }
}

// Ramps across the whole picture in every channel. (A halving averages
// whole pairs, so where a side is reduced by 8 an output pixel's edge may
// take a block of 8 source pixels in part, and an odd side's last three
// make one; on a ramp that moves a value by a step or two.)
Image smoothPicture(int w, int h) {
  Image src(w, h);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      const uint32_t r = uint32_t(255 * x / (w - 1)), g = uint32_t(255 * y / (h - 1)),
                     b = uint32_t(255 * (x + y) / (w + h - 2));
      src.row(y)[x] = 0xFF000000u | r << 16 | g << 8 | b;
    }
  return src;
}

Image scaledDown(const Image& src, int w, int h) {
  Image out(w, h, 0);
  DownScaler scaler(src.width, src.height, out);
  for (int y = 0; y < src.height; ++y) scaler.addRow(src.row(y));
  return out;
}

TEST(ScaleDown, AnyReductionStaysCloseToTheExactAverage) {
  const struct {
    int sw, sh, w, h;
  } cases[] = {
      {400, 300, 400, 300},  // nothing to do
      {401, 301, 200, 150},  // one halving of odd sides, nothing left for the area scaler
      {1000, 750, 97, 61},   // three halvings and more along y
      {1000, 40, 30, 40},    // along x only
      {37, 900, 20, 101},    // along y only, odd counts of rows on the way (225)
  };
  for (const auto& c : cases) {
    const Image src = smoothPicture(c.sw, c.sh);
    const Image out = scaledDown(src, c.w, c.h);
    int worst = 0;
    for (int y = 0; y < c.h; ++y)
      for (int x = 0; x < c.w; ++x)
        for (int ch = 0; ch < 4; ++ch) {
          const int got = int((out.row(y)[x] >> (8 * ch)) & 0xFF);
          worst = std::max(worst, int(std::lround(std::abs(got - exactAverage(src, c.w, c.h, x, y, ch)))));
        }
    EXPECT_LE(worst, 3) << c.sw << "x" << c.sh << " to " << c.w << "x" << c.h;
  }
}

TEST(ScaleDown, FineStripesAverageAndFlatStaysFlat) {
  for (const bool across : {true, false}) {
    Image stripes(1200, 802);
    for (int y = 0; y < stripes.height; ++y)
      for (int x = 0; x < stripes.width; ++x) stripes.row(y)[x] = (across ? x : y) % 2 ? 0xFFFF0000u : 0xFF0000FFu;
    for (const uint32_t p : scaledDown(stripes, 173, 111).pixels) {
      ASSERT_NEAR(int((p >> 16) & 0xFF), 128, 1) << across;
      ASSERT_NEAR(int(p & 0xFF), 128, 1) << across;
    }
  }
  for (const uint32_t p : scaledDown(Image(1201, 799, 0xFF3C7FE1u), 211, 97).pixels) ASSERT_EQ(p, 0xFF3C7FE1u);
}

}  // namespace
}  // namespace qv::xshow
