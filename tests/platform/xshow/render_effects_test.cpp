// The transition effects: exact ends for all 128, each one drawn and unlike
// the others, direction and shape for a sample of every family, seeds, and
// the names table. Frames are 97 x 61 (odd, so halves do not divide evenly)
// and every pixel names its frame and its place, so a test can tell where
// an output pixel came from.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <iterator>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "platform/xshow/render/angle_maps.h"
#include "platform/xshow/render/effects_angle.h"
#include "platform/xshow/render/renderer.h"

namespace {

using qv::xshow::effectName;
using qv::xshow::Image;
using qv::xshow::ImageView;
using qv::xshow::kEffectCount;
using qv::xshow::PrepareTransitionMaps;
namespace fx = qv::xshow::fx;
using qv::xshow::Transition;

constexpr int kW = 97, kH = 61;
constexpr uint32_t kOldTag = 0xFF000000u, kNewTag = 0xFF800000u;

Image tagged(uint32_t tag, int w = kW, int h = kH) {
  Image f(w, h);
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) f.row(y)[x] = tag | uint32_t(y * 128 + x);
  }
  return f;
}

struct Pixel {
  bool isNew;
  int x, y;  // where it came from in its frame
};

Pixel source(const Image& f, int x, int y) {
  const uint32_t p = f.row(y)[x];
  return {(p & 0x00800000u) != 0, int(p & 127u), int((p >> 7) & 0x7Fu)};
}

class Effects : public ::testing::Test {
 protected:
  Image from = tagged(kOldTag), to = tagged(kNewTag);

  Image render(int effect, double t, uint32_t seed = 1) {
    Image out;
    Transition(effect, seed).render(from, to, t, out);
    return out;
  }
};

TEST_F(Effects, EveryEffectStartsOnTheOldFrameAndEndsOnTheNewOne) {
  for (int e = 0; e < kEffectCount; ++e) {
    Transition transition(e, 5);
    Image out;
    transition.render(from, to, 0.0, out);
    EXPECT_EQ(out.pixels, from.pixels) << "effect " << e << " at t = 0";
    transition.render(from, to, 1.0, out);
    EXPECT_EQ(out.pixels, to.pixels) << "effect " << e << " at t = 1";
    transition.render(from, to, -0.5, out);
    EXPECT_EQ(out.pixels, from.pixels) << "effect " << e << " below 0";
    transition.render(from, to, 7.0, out);
    EXPECT_EQ(out.pixels, to.pixels) << "effect " << e << " above 1";
  }
}

TEST_F(Effects, EveryEffectIsDrawnAndUnlikeEveryOtherMidway) {
  std::set<std::vector<uint32_t>> seen;
  for (int e = 1; e < kEffectCount; ++e) {
    const Image mid = render(e, 0.5);
    EXPECT_NE(mid.pixels, from.pixels) << "effect " << e;
    EXPECT_NE(mid.pixels, to.pixels) << "effect " << e;
    EXPECT_TRUE(seen.insert(mid.pixels).second) << "effect " << e << " repeats another";
  }
}

TEST_F(Effects, SwapShowsTheNewFrameAtOnce) {
  EXPECT_EQ(render(0, 0.001).pixels, to.pixels);
}

TEST_F(Effects, NearlyDoneEffectsShowMostlyTheNewFrame) {
  // Catches an effect running backwards or stalling before its end.
  for (int e = 1; e < kEffectCount; ++e) {
    if (e == 118) continue;  // Fade mixes every pixel
    const Image late = render(e, 0.95);
    int fresh = 0;
    for (int y = 0; y < kH; ++y) {
      for (int x = 0; x < kW; ++x) fresh += source(late, x, y).isNew;
    }
    EXPECT_GT(fresh, kW * kH / 2) << "effect " << e;
  }
}

// One expected pixel of an effect at t: new or old, and, when given, where
// in its frame it came from (within a tolerance of 2 pixels).
struct Probe {
  int effect;
  double t;
  int x, y;
  bool isNew;
  int fromX = -1, fromY = -1;
};

TEST_F(Effects, FamiliesMoveTheWayTheirNamesSay) {
  const Probe probes[] = {
      {5, 0.5, 3, 30, true, 3, 30},      // Reveal from left: new in place on the left
      {5, 0.5, 93, 30, false, 93, 30},   // ... old on the right
      {6, 0.5, 3, 30, false},            // Reveal from right
      {6, 0.5, 93, 30, true},
      {22, 0.5, 48, 3, true},            // Reveal from top
      {22, 0.5, 48, 57, false},
      {12, 0.5, 2, 30, true},            // Reveal in from sides
      {12, 0.5, 48, 30, false},
      {43, 0.5, 2, 2, true},             // Reveal from top left
      {43, 0.5, 94, 2, false},
      {43, 0.5, 2, 58, false},
      {55, 0.5, 2, 58, true},            // Quarters: corners first
      {55, 0.5, 48, 30, false},
      {4, 0.5, 2, 30, true, 51, 30},     // Slide in from left: the right part arrives first
      {4, 0.5, 93, 30, false, 93, 30},
      {3, 0.5, 94, 30, true, 46, 30},    // Slide in from right: the left part
      {21, 0.5, 48, 2, true, 48, 32},    // Slide in from top
      {41, 0.5, 2, 2, true, 50, 32},     // Slide in from top left
      {2, 0.5, 46, 30, true, 94, 30},    // Expand from left: the whole picture squeezed
      {2, 0.5, 70, 30, false, 70, 30},   // ... over the old one, which stays
      {7, 0.5, 20, 30, false, 40, 30},   // Expand in from right: old squeezed to the left
      {7, 0.5, 94, 30, true, 94, 30},
      {25, 0.5, 48, 50, false, 48, 39},  // Expand in from top: old squeezed down
      {34, 0.5, 48, 50, false, 48, 20},  // its variant pushes the old picture down whole
      {18, 0.5, 2, 58, true, 2, 58},     // Expand from bottom: full width
      {33, 0.5, 2, 58, false},           // its variant grows from the bottom middle
      {33, 0.5, 48, 58, true},
      {47, 0.5, 0, 0, true, 0, 0},       // Appear and Contract to top left
      {47, 0.5, 96, 60, true, 55, 35},
      {14, 0.3, 2, 30, true, 2, 30},     // Unroll from left
      {14, 0.3, 90, 30, false},
      {17, 0.5, 2, 58, true},            // Build up from left: left strips done
      {17, 0.5, 94, 2, false},
      {64, 0.5, 2, 1, true},             // Bars from both sides: even bands from the left,
      {64, 0.5, 94, 1, false},
      {64, 0.5, 94, 8, true},            // odd bands from the right
      {64, 0.5, 2, 8, false},
      {62, 0.5, 2, 1, true},             // Bars left then right: even bands lead
      {62, 0.5, 50, 8, false},           // ... the odd ones from the right only start
      {72, 0.5, 2, 2, true},             // Bars from top
      {72, 0.5, 2, 58, false},
      {66, 0.5, 1, 30, true},            // Uneven shred from left
      {66, 0.5, 95, 30, false},
      {76, 0.5, 48, 59, true},           // Unven shred from bottom
      {76, 0.5, 48, 1, false},
      {78, 0.6, 48, 30, true},           // Uneven shred from horizon
      {78, 0.6, 48, 0, false},
      {109, 0.6, 0, 30, true},           // Uneven shred to centre
      {109, 0.6, 48, 30, false},
      {84, 0.5, 48, 30, true},           // Circular reveal from centre
      {84, 0.5, 0, 0, false},
      {84, 0.5, 96, 60, false},
      {85, 0.5, 48, 30, false},          // Circular reveal to centre
      {85, 0.5, 0, 0, true},
      {83, 0.5, 95, 59, true},           // Curved reveal from bottom right
      {83, 0.5, 1, 1, false},
      {86, 0.5, 95, 2, true},            // Criss Cross reveal from bottom right
      {86, 0.5, 1, 1, false},
      {110, 0.4, 2, 2, true},            // Reveal diagonal from top left
      {110, 0.4, 94, 58, false},
      {113, 0.4, 94, 58, true},          // Reveal diagonal from bottom right
      {113, 0.4, 2, 2, false},
      {115, 0.25, 58, 47, true},         // Diagonal sweep ... clockwise
      {114, 0.25, 58, 47, false},        // ... anticlockwise
      {114, 0.25, 68, 34, true},
      {114, 0.25, 28, 27, true},         // the opposite wedge turns with it
      {115, 0.25, 68, 34, false},
      {119, 0.5, 2, 58, true},           // Pivot from top left
      {119, 0.5, 94, 2, false},
      {122, 0.5, 94, 2, true},           // Pivot from bottom right
      {122, 0.5, 2, 58, false},
  };
  for (const Probe& p : probes) {
    const Image out = render(p.effect, p.t);
    const Pixel got = source(out, p.x, p.y);
    const std::string where = std::string(effectName(p.effect)) + " at " + std::to_string(p.x) +
                              "," + std::to_string(p.y);
    EXPECT_EQ(got.isNew, p.isNew) << where;
    if (p.fromX >= 0 && got.isNew == p.isNew) {
      EXPECT_NEAR(got.x, p.fromX, 2) << where;
      EXPECT_NEAR(got.y, p.fromY, 2) << where;
    }
  }
}

// Where the new picture reaches on each row (first old pixel from the left).
std::vector<int> rowEdges(const Image& f) {
  std::vector<int> edges;
  for (int y = 0; y < f.height; ++y) {
    int x = 0;
    while (x < f.width && source(f, x, y).isNew) ++x;
    edges.push_back(x);
  }
  return edges;
}

TEST_F(Effects, EdgesHaveTheirShapes) {
  const std::vector<int> straight = rowEdges(render(5, 0.5));
  EXPECT_EQ(std::set<int>(straight.begin(), straight.end()).size(), 1u);

  const std::vector<int> ragged = rowEdges(render(66, 0.5));  // Uneven shred from left
  EXPECT_GT(std::set<int>(ragged.begin(), ragged.end()).size(), 5u);

  const std::vector<int> curved = rowEdges(render(58, 0.5));  // Curved Reveal from left
  EXPECT_GT(curved[kH / 2], curved[0] + 10);
  EXPECT_GT(curved[kH / 2], curved[kH - 1] + 10);

  const std::vector<int> teeth = rowEdges(render(117, 0.5));  // Triangular shred to right
  int turns = 0;
  for (size_t i = 2; i < teeth.size(); ++i) {
    turns += (teeth[i] - teeth[i - 1]) * (teeth[i - 1] - teeth[i - 2]) < 0;
  }
  EXPECT_GE(turns, 4);
}

TEST_F(Effects, FadeBlendsEveryChannel) {
  from = Image(kW, kH, 0xFF204060u);
  to = Image(kW, kH, 0xFFA0C0E0u);
  const Image mid = render(118, 0.5);
  for (uint32_t p : mid.pixels) ASSERT_EQ(p, 0xFF6080A0u);
}

TEST_F(Effects, SpeckleLeansFromItsEdgeAndSquaresComeWhole) {
  const Image speckle = render(123, 0.5);  // Speckle appear from right
  int left = 0, right = 0, total = 0;
  for (int y = 0; y < kH; ++y) {
    for (int x = 0; x < kW; ++x) {
      const bool fresh = source(speckle, x, y).isNew;
      total += fresh;
      left += fresh && x < kW / 4;
      right += fresh && x >= kW - kW / 4;
    }
  }
  EXPECT_GT(right, 3 * left);
  EXPECT_NEAR(total, kW * kH / 2, kW * kH / 8);

  // Random squares: within a square, every pixel comes from the same frame.
  const Image squares = render(127, 0.5);
  const int cell = 97 / 16;
  for (int y = 0; y + cell <= kH; y += cell) {
    for (int x = 0; x + cell <= kW; x += cell) {
      const bool fresh = source(squares, x, y).isNew;
      for (int v = 0; v < cell; ++v) {
        for (int u = 0; u < cell; ++u) ASSERT_EQ(source(squares, x + u, y + v).isNew, fresh);
      }
    }
  }
}

TEST_F(Effects, RandomEffectsRepeatWithTheirSeed) {
  for (int e : {65, 100, 123, 127}) {
    EXPECT_EQ(render(e, 0.5, 42).pixels, render(e, 0.5, 42).pixels) << e;
    EXPECT_NE(render(e, 0.5, 42).pixels, render(e, 0.5, 43).pixels) << e;
  }
}

TEST_F(Effects, ATransitionFollowsAChangeOfSize) {
  for (int e : {65, 114, 119, 123}) {
    Transition transition(e, 3);
    Image out;
    transition.render(from, to, 0.5, out);
    const Image smallFrom = tagged(kOldTag, 40, 23), smallTo = tagged(kNewTag, 40, 23);
    transition.render(smallFrom, smallTo, 0.5, out);
    EXPECT_EQ(out.width, 40);
    EXPECT_EQ(out.height, 23);
    transition.render(smallFrom, smallTo, 1.0, out);
    EXPECT_EQ(out.pixels, smallTo.pixels);
  }
}

// The angle maps are shared by size: prepared ahead, a transition's first
// frame finds them; another size gets maps of its own; the frames drawn
// are the same whether the maps were prepared or built on the way.
TEST_F(Effects, AngleMapsAreSharedPerSizeAndDrawTheSameFrames) {
  const int w = 97, h = 61;
  const Image a = tagged(kOldTag, w, h), b = tagged(kNewTag, w, h);
  std::vector<std::vector<uint32_t>> cold;
  for (int e : {114, 115, 116}) {
    Image out;
    Transition(e, 5).render(a, b, 0.3, out);
    cold.push_back(out.pixels);
  }
  PrepareTransitionMaps(w, h);
  const auto prepared = fx::angleMap(fx::kStarburst, w, h);
  EXPECT_EQ(fx::angleMap(fx::kStarburst, w, h), prepared) << "one map per kind and size";
  const auto other = fx::angleMap(fx::kStarburst, w + 1, h);
  EXPECT_NE(other, prepared);
  EXPECT_EQ(other->levels.size(), size_t(w + 1) * h);
  for (int i = 0; i < 3; ++i) {
    Image out;
    Transition(114 + i, 5).render(a, b, 0.3, out);
    EXPECT_EQ(out.pixels, cold[i]) << 114 + i;
  }
}

// Drawn into memory the caller owns, every effect gives the frames it
// gives into a frame of its own, the first and last included.
TEST_F(Effects, DrawingIntoCallersMemoryGivesTheSameFrames) {
  for (int e = 0; e < kEffectCount; ++e) {
    for (double t : {0.0, 0.3, 0.7, 1.0}) {
      const Image expected = render(e, t);
      std::vector<uint32_t> memory(from.size(), 0x12345678u);
      Transition(e, 1).renderInto(from, to, t, memory.data());
      ASSERT_EQ(memory, expected.pixels) << e << " at " << t;
    }
  }
}

// Frames drawn one after another into the same memory, which then holds the
// frame before, are the frames drawn afresh: whatever order the progress
// takes, and when the memory held something else or moved.
TEST_F(Effects, FramesDrawnOverTheFrameBeforeAreTheFramesDrawnAfresh) {
  struct Step {
    double t;
    bool holds;  // what the caller says of the memory
  };
  const Step steps[] = {{0.0, false}, {0.1, true}, {0.15, true}, {0.15, true}, {0.5, true}, {0.45, true}, {0.3, true},
                        {0.7, false}, {0.9, true}, {0.05, true}, {1.0, true}, {0.6, true}};
  for (auto [w, h] : {std::pair{kW, kH}, {640, 24}}) {
    const Image a = tagged(kOldTag, w, h), b = tagged(kNewTag, w, h);
    for (int e = 0; e < kEffectCount; ++e) {
      Transition transition(e, 5);
      std::vector<uint32_t> memory(a.size(), 0x12345678u), other(a.size(), 0x12345678u);
      for (size_t i = 0; i < std::size(steps); ++i) {
        Image expected;
        Transition(e, 5).render(a, b, steps[i].t, expected);
        if (!steps[i].holds) std::fill(memory.begin(), memory.end(), 0x0BADF00Du);
        transition.renderInto(a, b, steps[i].t, memory.data(), steps[i].holds);
        ASSERT_EQ(memory, expected.pixels) << e << " at step " << i << ", " << w << "x" << h;
      }
      // Memory the transition did not draw into last is drawn whole, whatever the caller says.
      transition.renderInto(a, b, 0.4, other.data(), true);
      Image expected;
      Transition(e, 5).render(a, b, 0.4, expected);
      ASSERT_EQ(other, expected.pixels) << e;
    }
  }
}

// Frames whose pixels live in memory the caller holds are drawn as frames
// that hold their own, not taken for frames without pixels.
TEST_F(Effects, FramesInCallersMemoryAreDrawnLikeFramesOfTheirOwn) {
  std::vector<uint32_t> oldPixels = from.pixels, newPixels = to.pixels;
  const ImageView outsideFrom(oldPixels.data(), kW, kH), outsideTo(newPixels.data(), kW, kH);
  for (int e : {5, 66, 114, 118, 127}) {
    for (double t : {0.0, 0.5, 1.0}) {
      const Image expected = render(e, t);
      Image out;
      Transition(e, 1).render(outsideFrom, outsideTo, t, out);
      EXPECT_EQ(out.pixels, expected.pixels) << e << " at " << t;
      std::vector<uint32_t> memory(from.size(), 0x12345678u);
      Transition(e, 1).renderInto(outsideFrom, outsideTo, t, memory.data());
      EXPECT_EQ(memory, expected.pixels) << e << " at " << t << ", drawn into memory";
    }
  }
}

TEST_F(Effects, OutputMayBeOneOfTheInputs) {
  for (int e : {3, 7, 47, 119}) {
    const Image expected = render(e, 0.4);
    Image inPlace = from;
    Transition(e, 1).render(inPlace, to, 0.4, inPlace);
    EXPECT_EQ(inPlace.pixels, expected.pixels) << e;
  }
}

TEST_F(Effects, TinyFramesDrawEveryEffect) {
  // Degenerate sizes: bands, cells and rolls thinner than a pixel.
  for (auto [w, h] : {std::pair{1, 1}, {1, 7}, {7, 1}, {2, 2}, {3, 500}}) {
    const Image a = tagged(kOldTag, w, h), b = tagged(kNewTag, w, h);
    for (int e = 0; e < kEffectCount; ++e) {
      Transition transition(e, 9);
      Image out;
      for (double t : {0.1, 0.5, 0.9}) {
        transition.render(a, b, t, out);
        ASSERT_EQ(out.pixels.size(), a.pixels.size()) << e;
        for (uint32_t p : out.pixels) ASSERT_EQ(p & 0xFF000000u, 0xFF000000u) << e;
      }
      transition.render(a, b, 1.0, out);
      EXPECT_EQ(out.pixels, b.pixels) << e;
    }
  }
}

TEST_F(Effects, FramesOfDifferentSizesGiveTheNewFrame) {
  const Image other = tagged(kNewTag, 20, 10);
  Image out;
  Transition(5, 1).render(from, other, 0.5, out);
  EXPECT_EQ(out.pixels, other.pixels);
}

TEST(EffectNames, TableKeepsItsNamesAndNumbers) {
  EXPECT_EQ(effectName(0), "Swap");
  EXPECT_EQ(effectName(1), "Expand from right");
  // The misspelling is the name the effect list has always shown; it stays as it is.
  EXPECT_EQ(effectName(76), "Unven shred from bottom");
  EXPECT_EQ(effectName(116), "Starburst clockwise from center");
  EXPECT_EQ(effectName(127), "Random squares appear");
  EXPECT_EQ(effectName(18), effectName(33));
  EXPECT_EQ(effectName(25), effectName(34));
  EXPECT_EQ(effectName(-1), "");
  EXPECT_EQ(effectName(128), "");
  for (int e = 0; e < kEffectCount; ++e) EXPECT_FALSE(effectName(e).empty()) << e;
}

}  // namespace
