// What each effect reports as changed between two of its frames: every
// pixel that differs lies in a reported rectangle, for all 128 effects at
// several sizes and along several runs of progress steps; and effects that
// uncover the new picture in place report only part of the frame.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <utility>
#include <vector>

#include "platform/xshow/render/effect_kit.h"
#include "platform/xshow/render/renderer.h"
#include "tests/platform/xshow/scrambled_picture.h"

namespace {

using qv::xshow::Damage;
using qv::xshow::Image;
using qv::xshow::kEffectCount;
using qv::xshow::test::ScrambledPicture;
using qv::xshow::Rect;
using qv::xshow::Transition;
namespace fx = qv::xshow::fx;

// The pixels the rectangles cover, and checks that they lie in the frame.
std::vector<uint8_t> covered(const Damage& damage, int w, int h) {
  std::vector<uint8_t> mask(size_t(w) * size_t(h), 0);
  for (const Rect& r : damage.rects()) {
    EXPECT_FALSE(r.empty());
    EXPECT_TRUE(r.x0 >= 0 && r.y0 >= 0 && r.x1 <= w && r.y1 <= h);
    for (int y = std::max(r.y0, 0); y < std::min(r.y1, h); ++y) {
      for (int x = std::max(r.x0, 0); x < std::min(r.x1, w); ++x) mask[size_t(y) * w + x] = 1;
    }
  }
  return mask;
}

struct Size {
  int w, h;
};

// Progress as the control steps through a transition: the start, uneven
// steps, a frame repeated, one step back, the end.
const std::vector<double> kUnevenSteps = {0.0,  0.004, 0.013, 0.05, 0.3, 0.31, 0.5,
                                          0.5,  0.47,  0.77,  0.95, 0.999, 1.0};

std::vector<double> evenSteps(int frames) {
  std::vector<double> steps;
  for (int i = 0; i <= frames; ++i) steps.push_back(double(i) / frames);
  return steps;
}

TEST(Damage, EveryChangedPixelLiesInAReportedRectangle) {
  struct Case {
    Size size;
    std::vector<double> steps;
  };
  const Case cases[] = {
      {{97, 61}, kUnevenSteps},  {{192, 108}, evenSteps(20)}, {{641, 37}, kUnevenSteps},
      {{37, 300}, kUnevenSteps}, {{1, 1}, kUnevenSteps},      {{3, 500}, evenSteps(7)},
      {{128, 128}, evenSteps(16)},
  };
  for (const Case& c : cases) {
    const int w = c.size.w, h = c.size.h;
    const Image from = ScrambledPicture(w, h, 0x51u), to = ScrambledPicture(w, h, 0xC0FFEEu);
    for (int e = 0; e < kEffectCount; ++e) {
      Transition transition(e, 11);
      Image before, after;
      transition.render(from, to, c.steps[0], before);
      for (size_t i = 1; i < c.steps.size(); ++i) {
        const double t0 = c.steps[i - 1], t1 = c.steps[i];
        Damage damage;
        transition.damage(w, h, t0, t1, damage);
        transition.render(from, to, t1, after);
        const std::vector<uint8_t> mask = covered(damage, w, h);
        int missed = 0, firstX = -1, firstY = -1;
        for (size_t p = 0; p < before.pixels.size(); ++p) {
          if (before.pixels[p] == after.pixels[p] || mask[p]) continue;
          if (missed++ == 0) firstX = int(p % size_t(w)), firstY = int(p / size_t(w));
        }
        ASSERT_EQ(missed, 0) << "effect " << e << " at " << w << "x" << h << " from " << t0 << " to "
                             << t1 << ": first at " << firstX << "," << firstY;
        std::swap(before, after);
      }
    }
  }
}

// Mid-way, an effect that uncovers the new picture in place reports part of
// the frame, not all of it; and shapes that open from the middle or close on
// it keep their sides apart, so what they uncovered before (or have not
// reached yet) between the sides is not reported.
TEST(Damage, InPlaceEffectsReportOnlyWhereTheyMove) {
  constexpr int w = 640, h = 360;
  for (int e = 0; e < kEffectCount; ++e) {
    if (fx::effectAt(e).drawing != fx::Drawing::InPlace) continue;
    Damage damage;
    Transition(e, 4).damage(w, h, 0.5, 0.52, damage);
    const std::vector<uint8_t> mask = covered(damage, w, h);
    EXPECT_LT(std::count(mask.begin(), mask.end(), 1), w * h) << "effect " << e;
  }
  struct Unchanged {
    int effect;
    int x, y;
  };
  const Unchanged probes[] = {
      {11, 320, 180},   // Reveal out from middle: uncovered
      {12, 320, 180},   // Reveal in from sides: not reached
      {55, 320, 180},   // Quarters Reveal in to middle
      {67, 320, 180},   // Uneven shred out from middle (horiz)
      {68, 320, 180},   // Uneven shred in to middle (horiz)
      {78, 320, 180},   // Uneven shred from horizon
      {84, 320, 180},   // Circular reveal from centre
      {85, 320, 180},   // Circular reveal to centre
      {109, 320, 180},  // Uneven shred to centre
  };
  for (const Unchanged& p : probes) {
    Damage damage;
    Transition(p.effect, 4).damage(w, h, 0.5, 0.52, damage);
    EXPECT_EQ(covered(damage, w, h)[size_t(p.y) * w + p.x], 0) << "effect " << p.effect;
  }
}

// Joined into bands for presenting, the rectangles still hold every pixel
// they held, become few, and overlap neither each other nor other bands, so
// a display's region does not cut them into more.
TEST(Damage, BandsHoldWhatTheRectanglesHeld) {
  constexpr int w = 640, h = 360, bands = 8;
  for (int e : {12, 55, 67, 98, 100, 109, 116, 125}) {
    Damage damage;
    Transition(e, 2).damage(w, h, 0.4, 0.45, damage);
    const std::vector<uint8_t> before = covered(damage, w, h);
    const std::vector<Rect> given = damage.rects();
    damage.fitBands(bands);
    const std::vector<uint8_t> after = covered(damage, w, h);
    for (size_t p = 0; p < before.size(); ++p) ASSERT_LE(before[p], after[p]) << "effect " << e;
    if (given.size() <= size_t(bands)) {  // few already: left as they are
      EXPECT_EQ(damage.rects().size(), given.size()) << "effect " << e;
      continue;
    }
    EXPECT_LE(damage.rects().size(), size_t(bands * 6)) << "effect " << e;
    const int bandHeight = (h + bands - 1) / bands;
    for (const Rect& r : damage.rects()) EXPECT_EQ(r.y0 / bandHeight, (r.y1 - 1) / bandHeight) << "effect " << e;
    for (size_t i = 0; i < damage.rects().size(); ++i) {
      for (size_t j = i + 1; j < damage.rects().size(); ++j) {
        const Rect& a = damage.rects()[i];
        const Rect& b = damage.rects()[j];
        EXPECT_TRUE(a.x1 <= b.x0 || b.x1 <= a.x0 || a.y1 <= b.y0 || b.y1 <= a.y0) << "effect " << e;
      }
    }
  }
}

TEST(Damage, TheSameFrameReportsNothing) {
  for (int e = 0; e < kEffectCount; ++e) {
    Transition transition(e, 3);
    Damage damage;
    for (double t : {0.0, 0.4, 1.0}) {
      transition.damage(200, 100, t, t, damage);
      EXPECT_TRUE(damage.empty()) << e << " at " << t;
    }
    transition.damage(200, 100, -1.0, 0.0, damage);  // both clamped to the start
    EXPECT_TRUE(damage.empty()) << e;
    transition.damage(0, 100, 0.2, 0.4, damage);
    EXPECT_TRUE(damage.empty()) << e << " in a frame without pixels";
  }
}

}  // namespace
