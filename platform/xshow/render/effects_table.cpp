// The effect table: each of the 128 effects by number, with its display
// name, its family's draw function, the family's parameters and whether it
// draws in place; and each family's damage function beside its draw one.
//
// Vocabulary of the names, as the families draw them:
//   Swap            the new picture at once.
//   Reveal          the new picture uncovered in place, the edge moving from
//                   the named side; "out from" grows from the middle, "in"
//                   closes from the sides; "Quarters" from the four corners.
//   Expand          the new picture scaled into an area that grows from the
//                   named side over the old picture; "Expand in from" also
//                   squeezes the old picture into what is left.
//   Slide in        the whole new picture, unscaled, moves in.
//   Appear and Contract
//                   the new picture appears enlarged and contracts to its
//                   place about the named point.
//   Unroll          uncovered behind a roll that shows the next part squeezed.
//   Build up        strips placed one after another, each rising from the
//                   bottom.
//   Bars            interleaved strips, even and odd ones on their own paths.
//   Uneven shred    a front with ragged random edges; "Triangular" saw teeth.
//   Curved, Circular  a round edge or disc.
//   Criss Cross     horizontal and vertical bands crossing.
//   Diagonal        an edge parallel to a diagonal; "sweep" a turning line.
//   Starburst       rays sweeping sectors about the centre.
//   Fade            blending.
//   Pivot           the picture swings in about a corner.
//   Speckle, Random squares  random cells.
// The repeated names get variants: 33 "Expand from bottom" grows from the
// middle of the bottom edge in both directions (18 across the full width);
// 34 "Expand in from top" pushes the old picture down whole (25 squeezes it).
#include <array>

#include "platform/xshow/render/damage_kit.h"
#include "platform/xshow/render/effect_families.h"
#include "platform/xshow/render/effects_angle.h"
#include "platform/xshow/render/effects_bars.h"
#include "platform/xshow/render/effects_cells.h"
#include "platform/xshow/render/effects_crisscross.h"
#include "platform/xshow/render/effects_expand.h"
#include "platform/xshow/render/effects_shred.h"
#include "platform/xshow/render/effects_slide.h"
#include "platform/xshow/render/effects_wipe.h"

namespace qv::xshow {

namespace fx {

namespace {

// The last column: whether the effect draws in place (see Drawing).
constexpr Drawing kInPlace = Drawing::InPlace, kWhole = Drawing::Whole;

const std::array<Effect, kEffectCount> kEffects = {{
    /*   0 */ {"Swap", drawSwap, {}, kWhole},
    /*   1 */ {"Expand from right", drawExpand, {kGrowEnd, kGrowFull, kStays}, kInPlace},
    /*   2 */ {"Expand from left", drawExpand, {kGrowStart, kGrowFull, kStays}, kInPlace},
    /*   3 */ {"Slide in from right", drawSlide, {kSlideFromEnd, kSlideStill}, kInPlace},
    /*   4 */ {"Slide in from left", drawSlide, {kSlideFromStart, kSlideStill}, kInPlace},
    /*   5 */ {"Reveal from left", drawRectReveal, {kStart, kFull, kInside}, kInPlace},
    /*   6 */ {"Reveal from right", drawRectReveal, {kEnd, kFull, kInside}, kInPlace},
    /*   7 */ {"Expand in from right", drawExpand, {kGrowEnd, kGrowFull, kSqueezed}, kWhole},
    /*   8 */ {"Expand in from left", drawExpand, {kGrowStart, kGrowFull, kSqueezed}, kWhole},
    /*   9 */ {"Expand in to middle", drawExpand, {kGrowSides, kGrowFull, kStays}, kInPlace},
    /*  10 */ {"Expand out from middle", drawExpand, {kGrowMiddle, kGrowFull, kStays}, kInPlace},
    /*  11 */ {"Reveal out from middle", drawRectReveal, {kMiddle, kFull, kInside}, kInPlace},
    /*  12 */ {"Reveal in from sides", drawRectReveal, {kMiddle, kFull, kOutside}, kInPlace},
    /*  13 */ {"Expand in from sides", drawExpand, {kGrowSides, kGrowFull, kSqueezed}, kWhole},
    /*  14 */ {"Unroll from left", drawUnroll, {0, 0}, kWhole},
    /*  15 */ {"Unroll from right", drawUnroll, {0, 1}, kWhole},
    /*  16 */ {"Build up from right", drawBuildUp, {0, 1}, kWhole},
    /*  17 */ {"Build up from left", drawBuildUp, {0, 0}, kWhole},
    /*  18 */ {"Expand from bottom", drawExpand, {kGrowFull, kGrowEnd, kStays}, kInPlace},
    /*  19 */ {"Expand from top", drawExpand, {kGrowFull, kGrowStart, kStays}, kInPlace},
    /*  20 */ {"Slide in from bottom", drawSlide, {kSlideStill, kSlideFromEnd}, kInPlace},
    /*  21 */ {"Slide in from top", drawSlide, {kSlideStill, kSlideFromStart}, kInPlace},
    /*  22 */ {"Reveal from top", drawRectReveal, {kFull, kStart, kInside}, kInPlace},
    /*  23 */ {"Reveal from bottom", drawRectReveal, {kFull, kEnd, kInside}, kInPlace},
    /*  24 */ {"Expand in from bottom", drawExpand, {kGrowFull, kGrowEnd, kSqueezed}, kWhole},
    /*  25 */ {"Expand in from top", drawExpand, {kGrowFull, kGrowStart, kSqueezed}, kWhole},
    /*  26 */ {"Expand in to middle (horiz)", drawExpand, {kGrowFull, kGrowSides, kStays}, kInPlace},
    /*  27 */ {"Expand out from middle (horiz)", drawExpand, {kGrowFull, kGrowMiddle, kStays}, kInPlace},
    /*  28 */ {"Reveal from middle (horiz)", drawRectReveal, {kFull, kMiddle, kInside}, kInPlace},
    /*  29 */ {"Slide in from top / bottom", drawSlide, {kSlideStill, kSlideHalves}, kInPlace},
    /*  30 */ {"Expand in from top / bottom", drawExpand, {kGrowFull, kGrowSides, kSqueezed}, kWhole},
    /*  31 */ {"Unroll from top", drawUnroll, {1, 0}, kWhole},
    /*  32 */ {"Unroll from bottom", drawUnroll, {1, 1}, kWhole},
    /*  33 */ {"Expand from bottom", drawExpand, {kGrowMiddle, kGrowEnd, kStays}, kInPlace},
    /*  34 */ {"Expand in from top", drawExpand, {kGrowFull, kGrowStart, kPushed}, kWhole},
    /*  35 */ {"Expand from bottom right", drawExpand, {kGrowEnd, kGrowEnd, kStays}, kInPlace},
    /*  36 */ {"Expand from top right", drawExpand, {kGrowEnd, kGrowStart, kStays}, kInPlace},
    /*  37 */ {"Expand from top left", drawExpand, {kGrowStart, kGrowStart, kStays}, kInPlace},
    /*  38 */ {"Expand from bottom left", drawExpand, {kGrowStart, kGrowEnd, kStays}, kInPlace},
    /*  39 */ {"Slide in from bottom right", drawSlide, {kSlideFromEnd, kSlideFromEnd}, kInPlace},
    /*  40 */ {"Slide in from top right", drawSlide, {kSlideFromEnd, kSlideFromStart}, kInPlace},
    /*  41 */ {"Slide in from top left", drawSlide, {kSlideFromStart, kSlideFromStart}, kInPlace},
    /*  42 */ {"Slide in from bottom left", drawSlide, {kSlideFromStart, kSlideFromEnd}, kInPlace},
    /*  43 */ {"Reveal from top left", drawRectReveal, {kStart, kStart, kInside}, kInPlace},
    /*  44 */ {"Reveal from bottom left", drawRectReveal, {kStart, kEnd, kInside}, kInPlace},
    /*  45 */ {"Reveal from bottom right", drawRectReveal, {kEnd, kEnd, kInside}, kInPlace},
    /*  46 */ {"Reveal from top right", drawRectReveal, {kEnd, kStart, kInside}, kInPlace},
    /*  47 */ {"Appear and Contract to top left", drawAppearContract, {0, 0}, kWhole},
    /*  48 */ {"Appear and Contract to bottom left", drawAppearContract, {0, 2}, kWhole},
    /*  49 */ {"Appear and Contract to bottom right", drawAppearContract, {2, 2}, kWhole},
    /*  50 */ {"Appear and Contract to top right", drawAppearContract, {2, 0}, kWhole},
    /*  51 */ {"Appear and Contract to middle", drawAppearContract, {1, 1}, kWhole},
    /*  52 */ {"Expand out from centre", drawExpand, {kGrowMiddle, kGrowMiddle, kStays}, kInPlace},
    /*  53 */ {"Reveal out from centre", drawRectReveal, {kMiddle, kMiddle, kInside}, kInPlace},
    /*  54 */ {"Reveal in to centre", drawRectReveal, {kMiddle, kMiddle, kOutside}, kInPlace},
    /*  55 */ {"Quarters Reveal in to middle", drawRectReveal, {0, 0, kQuarters}, kInPlace},
    /*  56 */ {"Quarters Expand to middle", drawExpand, {kGrowSides, kGrowSides, kStays}, kInPlace},
    /*  57 */ {"Quarters Slide in to middle", drawSlide, {kSlideHalves, kSlideHalves}, kInPlace},
    /*  58 */ {"Curved Reveal from left", drawFront, {kFrontStart, kFrontNone, kArc}, kInPlace},
    /*  59 */ {"Curved Reveal from right", drawFront, {kFrontEnd, kFrontNone, kArc}, kInPlace},
    /*  60 */ {"Bars in from right", drawBars, {0, 1, 1, kOddLags}, kInPlace},
    /*  61 */ {"Bars in from left", drawBars, {0, 0, 0, kOddLags}, kInPlace},
    /*  62 */ {"Bars left then right", drawBars, {0, 0, 1, kEvenFirst}, kInPlace},
    /*  63 */ {"Bars right then left", drawBars, {0, 1, 0, kEvenFirst}, kInPlace},
    /*  64 */ {"Bars from both sides", drawBars, {0, 0, 1, kTogether}, kInPlace},
    /*  65 */ {"Uneven shred from right", drawFront, {kFrontEnd, kFrontNone, kRagged}, kInPlace},
    /*  66 */ {"Uneven shred from left", drawFront, {kFrontStart, kFrontNone, kRagged}, kInPlace},
    /*  67 */ {"Uneven shred out from middle (horiz)", drawFront, {kFrontFromMiddle, kFrontNone, kRagged}, kInPlace},
    /*  68 */ {"Uneven shred in to middle (horiz)", drawFront, {kFrontToMiddle, kFrontNone, kRagged}, kInPlace},
    /*  69 */ {"Curved Reveal from top", drawFront, {kFrontNone, kFrontStart, kArc}, kInPlace},
    /*  70 */ {"Curved Reveal from bottom", drawFront, {kFrontNone, kFrontEnd, kArc}, kInPlace},
    /*  71 */ {"Bars from bottom", drawBars, {1, 1, 1, kOddLags}, kInPlace},
    /*  72 */ {"Bars from top", drawBars, {1, 0, 0, kOddLags}, kInPlace},
    /*  73 */ {"Bars top then bottom", drawBars, {1, 0, 1, kEvenFirst}, kInPlace},
    /*  74 */ {"Bars bottom then top", drawBars, {1, 1, 0, kEvenFirst}, kInPlace},
    /*  75 */ {"Bars from top and bottom", drawBars, {1, 0, 1, kTogether}, kInPlace},
    /*  76 */ {"Unven shred from bottom", drawFront, {kFrontNone, kFrontEnd, kRagged}, kInPlace},
    /*  77 */ {"Uneven shred from top", drawFront, {kFrontNone, kFrontStart, kRagged}, kInPlace},
    /*  78 */ {"Uneven shred from horizon", drawFront, {kFrontNone, kFrontFromMiddle, kRagged}, kInPlace},
    /*  79 */ {"Uneven shred in to horizon", drawFront, {kFrontNone, kFrontToMiddle, kRagged}, kInPlace},
    /*  80 */ {"Curved reveal from top left", drawDisc, {0, 0, 0}, kInPlace},
    /*  81 */ {"Curved reveal from top right", drawDisc, {2, 0, 0}, kInPlace},
    /*  82 */ {"Curved reveal from bottom left", drawDisc, {0, 2, 0}, kInPlace},
    /*  83 */ {"Curved reveal from bottom right", drawDisc, {2, 2, 0}, kInPlace},
    /*  84 */ {"Circular reveal from centre", drawDisc, {1, 1, 0}, kInPlace},
    /*  85 */ {"Circular reveal to centre", drawDisc, {1, 1, 1}, kInPlace},
    /*  86 */ {"Criss Cross reveal from bottom right", drawCrissCross, {bands(kFromEnd, kFromEnd), bands(kFromEnd, kFromEnd), kLagging}, kInPlace},
    /*  87 */ {"Criss Cross reveal from top right", drawCrissCross, {bands(kFromEnd, kFromEnd), bands(kFromStart, kFromStart), kLagging}, kInPlace},
    /*  88 */ {"Criss Cross reveal from bottom left", drawCrissCross, {bands(kFromStart, kFromStart), bands(kFromEnd, kFromEnd), kLagging}, kInPlace},
    /*  89 */ {"Criss Cross reveal from top left", drawCrissCross, {bands(kFromStart, kFromStart), bands(kFromStart, kFromStart), kLagging}, kInPlace},
    /*  90 */ {"Criss Cross reveal bounce from top left", drawCrissCross, {bands(kFromStart, kFromEnd), bands(kFromStart, kFromEnd), kBounce}, kInPlace},
    /*  91 */ {"Criss Cross reveal bounce from bottom left", drawCrissCross, {bands(kFromStart, kFromEnd), bands(kFromEnd, kFromStart), kBounce}, kInPlace},
    /*  92 */ {"Criss Cross reveal bounce from top right", drawCrissCross, {bands(kFromEnd, kFromStart), bands(kFromStart, kFromEnd), kBounce}, kInPlace},
    /*  93 */ {"Criss Cross reveal bounce from bottom right", drawCrissCross, {bands(kFromEnd, kFromStart), bands(kFromEnd, kFromStart), kBounce}, kInPlace},
    /*  94 */ {"Criss Cross reveal from right top and bottom", drawCrissCross, {bands(kFromEnd, kFromEnd), bands(kFromStart, kFromEnd), kLagging}, kInPlace},
    /*  95 */ {"Criss Cross reveal from left top and bottom", drawCrissCross, {bands(kFromStart, kFromStart), bands(kFromStart, kFromEnd), kLagging}, kInPlace},
    /*  96 */ {"Criss Cross reveal from left right and bottom", drawCrissCross, {bands(kFromStart, kFromEnd), bands(kFromEnd, kFromEnd), kLagging}, kInPlace},
    /*  97 */ {"Criss Cross reveal from left right and top", drawCrissCross, {bands(kFromStart, kFromEnd), bands(kFromStart, kFromStart), kLagging}, kInPlace},
    /*  98 */ {"Criss Cross reveal from top left right and bottom", drawCrissCross, {bands(kFromBoth, kFromBoth), bands(kFromBoth, kFromBoth), kLagging}, kInPlace},
    /*  99 */ {"Criss Cross reveal from bottom left top right", drawCrissCross, {bands(kFromStart, kFromEnd), bands(kFromEnd, kFromStart), kLagging}, kInPlace},
    /* 100 */ {"Uneven shred from bottom and right", drawFront, {kFrontEnd, kFrontEnd, kRagged}, kInPlace},
    /* 101 */ {"Uneven shred from top and right", drawFront, {kFrontEnd, kFrontStart, kRagged}, kInPlace},
    /* 102 */ {"Uneven shred from bottom and left", drawFront, {kFrontStart, kFrontEnd, kRagged}, kInPlace},
    /* 103 */ {"Uneven shred from top and left", drawFront, {kFrontStart, kFrontStart, kRagged}, kInPlace},
    /* 104 */ {"Uneven shred from horiz and right", drawFront, {kFrontEnd, kFrontFromMiddle, kRagged}, kInPlace},
    /* 105 */ {"Uneven shred from horiz and left", drawFront, {kFrontStart, kFrontFromMiddle, kRagged}, kInPlace},
    /* 106 */ {"Uneven shred from bottom and vert middle", drawFront, {kFrontFromMiddle, kFrontEnd, kRagged}, kInPlace},
    /* 107 */ {"Uneven shred from top and vert middle", drawFront, {kFrontFromMiddle, kFrontStart, kRagged}, kInPlace},
    /* 108 */ {"Uneven shred from centre", drawFront, {kFrontFromMiddle, kFrontFromMiddle, kRagged}, kInPlace},
    /* 109 */ {"Uneven shred to centre", drawFront, {kFrontToMiddle, kFrontToMiddle, kRagged}, kInPlace},
    /* 110 */ {"Reveal diagonal from top left", drawDiagonal, {0, 0}, kInPlace},
    /* 111 */ {"Reveal diagonal from top right", drawDiagonal, {1, 0}, kInPlace},
    /* 112 */ {"Reveal diagonal from bottom left", drawDiagonal, {0, 1}, kInPlace},
    /* 113 */ {"Reveal diagonal from bottom right", drawDiagonal, {1, 1}, kInPlace},
    /* 114 */ {"Diagonal sweep from top left bottom right anticlockwise", drawAngle, {kSweepAnticlockwise}, kInPlace},
    /* 115 */ {"Diagonal sweep from top left bottom right clockwise", drawAngle, {kSweepClockwise}, kInPlace},
    /* 116 */ {"Starburst clockwise from center", drawAngle, {kStarburst}, kInPlace},
    /* 117 */ {"Triangular shred to right", drawFront, {kFrontStart, kFrontNone, kSawTooth}, kInPlace},
    /* 118 */ {"Fade", drawFade, {}, kWhole},
    /* 119 */ {"Pivot from top left", drawPivot, {0, 0}, kWhole},
    /* 120 */ {"Pivot from bottom left", drawPivot, {0, 1}, kWhole},
    /* 121 */ {"Pivot from top right", drawPivot, {1, 0}, kWhole},
    /* 122 */ {"Pivot from bottom right", drawPivot, {1, 1}, kWhole},
    /* 123 */ {"Speckle appear from right", drawCells, {kFromRight}, kInPlace},
    /* 124 */ {"Speckle appear from left", drawCells, {kFromLeft}, kInPlace},
    /* 125 */ {"Speckle appear from bottom", drawCells, {kFromBottom}, kInPlace},
    /* 126 */ {"Speckle appear from top", drawCells, {kFromTop}, kInPlace},
    /* 127 */ {"Random squares appear", drawCells, {kAnyOrder}, kInPlace},
}};

struct Family {
  DrawFn draw;
  DamageFn damage;
};

const std::array<Family, 16> kFamilies = {{
    {drawSwap, damageSwap},
    {drawRectReveal, damageRectReveal},
    {drawExpand, damageExpand},
    {drawSlide, damageSlide},
    {drawAppearContract, damageWhole},
    {drawUnroll, damageUnroll},
    {drawBuildUp, damageBuildUp},
    {drawBars, damageBars},
    {drawFront, damageFront},
    {drawDisc, damageDisc},
    {drawCrissCross, damageCrissCross},
    {drawDiagonal, damageDiagonal},
    {drawAngle, damageAngle},
    {drawFade, damageWhole},
    {drawPivot, damagePivot},
    {drawCells, damageCells},
}};

}  // namespace

const Effect& effectAt(int effect) { return kEffects[size_t(effect)]; }

DamageFn damageOf(const Effect& effect) {
  for (const Family& family : kFamilies) {
    if (family.draw == effect.draw) return family.damage;
  }
  return damageWhole;  // a family without one: every pixel may change
}

}  // namespace fx

std::string_view effectName(int effect) {
  if (effect < 0 || effect >= kEffectCount) return {};
  return fx::kEffects[size_t(effect)].name;
}

}  // namespace qv::xshow
