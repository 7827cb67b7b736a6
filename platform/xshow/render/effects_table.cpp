// The effect table: each of the 128 effects by number, with its display
// name, its family's draw function and the family's parameters.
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

const std::array<Effect, kEffectCount> kEffects = {{
    /*   0 */ {"Swap", drawSwap, {}},
    /*   1 */ {"Expand from right", drawExpand, {kGrowEnd, kGrowFull, kStays}},
    /*   2 */ {"Expand from left", drawExpand, {kGrowStart, kGrowFull, kStays}},
    /*   3 */ {"Slide in from right", drawSlide, {kSlideFromEnd, kSlideStill}},
    /*   4 */ {"Slide in from left", drawSlide, {kSlideFromStart, kSlideStill}},
    /*   5 */ {"Reveal from left", drawRectReveal, {kStart, kFull, kInside}},
    /*   6 */ {"Reveal from right", drawRectReveal, {kEnd, kFull, kInside}},
    /*   7 */ {"Expand in from right", drawExpand, {kGrowEnd, kGrowFull, kSqueezed}},
    /*   8 */ {"Expand in from left", drawExpand, {kGrowStart, kGrowFull, kSqueezed}},
    /*   9 */ {"Expand in to middle", drawExpand, {kGrowSides, kGrowFull, kStays}},
    /*  10 */ {"Expand out from middle", drawExpand, {kGrowMiddle, kGrowFull, kStays}},
    /*  11 */ {"Reveal out from middle", drawRectReveal, {kMiddle, kFull, kInside}},
    /*  12 */ {"Reveal in from sides", drawRectReveal, {kMiddle, kFull, kOutside}},
    /*  13 */ {"Expand in from sides", drawExpand, {kGrowSides, kGrowFull, kSqueezed}},
    /*  14 */ {"Unroll from left", drawUnroll, {0, 0}},
    /*  15 */ {"Unroll from right", drawUnroll, {0, 1}},
    /*  16 */ {"Build up from right", drawBuildUp, {0, 1}},
    /*  17 */ {"Build up from left", drawBuildUp, {0, 0}},
    /*  18 */ {"Expand from bottom", drawExpand, {kGrowFull, kGrowEnd, kStays}},
    /*  19 */ {"Expand from top", drawExpand, {kGrowFull, kGrowStart, kStays}},
    /*  20 */ {"Slide in from bottom", drawSlide, {kSlideStill, kSlideFromEnd}},
    /*  21 */ {"Slide in from top", drawSlide, {kSlideStill, kSlideFromStart}},
    /*  22 */ {"Reveal from top", drawRectReveal, {kFull, kStart, kInside}},
    /*  23 */ {"Reveal from bottom", drawRectReveal, {kFull, kEnd, kInside}},
    /*  24 */ {"Expand in from bottom", drawExpand, {kGrowFull, kGrowEnd, kSqueezed}},
    /*  25 */ {"Expand in from top", drawExpand, {kGrowFull, kGrowStart, kSqueezed}},
    /*  26 */ {"Expand in to middle (horiz)", drawExpand, {kGrowFull, kGrowSides, kStays}},
    /*  27 */ {"Expand out from middle (horiz)", drawExpand, {kGrowFull, kGrowMiddle, kStays}},
    /*  28 */ {"Reveal from middle (horiz)", drawRectReveal, {kFull, kMiddle, kInside}},
    /*  29 */ {"Slide in from top / bottom", drawSlide, {kSlideStill, kSlideHalves}},
    /*  30 */ {"Expand in from top / bottom", drawExpand, {kGrowFull, kGrowSides, kSqueezed}},
    /*  31 */ {"Unroll from top", drawUnroll, {1, 0}},
    /*  32 */ {"Unroll from bottom", drawUnroll, {1, 1}},
    /*  33 */ {"Expand from bottom", drawExpand, {kGrowMiddle, kGrowEnd, kStays}},
    /*  34 */ {"Expand in from top", drawExpand, {kGrowFull, kGrowStart, kPushed}},
    /*  35 */ {"Expand from bottom right", drawExpand, {kGrowEnd, kGrowEnd, kStays}},
    /*  36 */ {"Expand from top right", drawExpand, {kGrowEnd, kGrowStart, kStays}},
    /*  37 */ {"Expand from top left", drawExpand, {kGrowStart, kGrowStart, kStays}},
    /*  38 */ {"Expand from bottom left", drawExpand, {kGrowStart, kGrowEnd, kStays}},
    /*  39 */ {"Slide in from bottom right", drawSlide, {kSlideFromEnd, kSlideFromEnd}},
    /*  40 */ {"Slide in from top right", drawSlide, {kSlideFromEnd, kSlideFromStart}},
    /*  41 */ {"Slide in from top left", drawSlide, {kSlideFromStart, kSlideFromStart}},
    /*  42 */ {"Slide in from bottom left", drawSlide, {kSlideFromStart, kSlideFromEnd}},
    /*  43 */ {"Reveal from top left", drawRectReveal, {kStart, kStart, kInside}},
    /*  44 */ {"Reveal from bottom left", drawRectReveal, {kStart, kEnd, kInside}},
    /*  45 */ {"Reveal from bottom right", drawRectReveal, {kEnd, kEnd, kInside}},
    /*  46 */ {"Reveal from top right", drawRectReveal, {kEnd, kStart, kInside}},
    /*  47 */ {"Appear and Contract to top left", drawAppearContract, {0, 0}},
    /*  48 */ {"Appear and Contract to bottom left", drawAppearContract, {0, 2}},
    /*  49 */ {"Appear and Contract to bottom right", drawAppearContract, {2, 2}},
    /*  50 */ {"Appear and Contract to top right", drawAppearContract, {2, 0}},
    /*  51 */ {"Appear and Contract to middle", drawAppearContract, {1, 1}},
    /*  52 */ {"Expand out from centre", drawExpand, {kGrowMiddle, kGrowMiddle, kStays}},
    /*  53 */ {"Reveal out from centre", drawRectReveal, {kMiddle, kMiddle, kInside}},
    /*  54 */ {"Reveal in to centre", drawRectReveal, {kMiddle, kMiddle, kOutside}},
    /*  55 */ {"Quarters Reveal in to middle", drawRectReveal, {0, 0, kQuarters}},
    /*  56 */ {"Quarters Expand to middle", drawExpand, {kGrowSides, kGrowSides, kStays}},
    /*  57 */ {"Quarters Slide in to middle", drawSlide, {kSlideHalves, kSlideHalves}},
    /*  58 */ {"Curved Reveal from left", drawFront, {kFrontStart, kFrontNone, kArc}},
    /*  59 */ {"Curved Reveal from right", drawFront, {kFrontEnd, kFrontNone, kArc}},
    /*  60 */ {"Bars in from right", drawBars, {0, 1, 1, kOddLags}},
    /*  61 */ {"Bars in from left", drawBars, {0, 0, 0, kOddLags}},
    /*  62 */ {"Bars left then right", drawBars, {0, 0, 1, kEvenFirst}},
    /*  63 */ {"Bars right then left", drawBars, {0, 1, 0, kEvenFirst}},
    /*  64 */ {"Bars from both sides", drawBars, {0, 0, 1, kTogether}},
    /*  65 */ {"Uneven shred from right", drawFront, {kFrontEnd, kFrontNone, kRagged}},
    /*  66 */ {"Uneven shred from left", drawFront, {kFrontStart, kFrontNone, kRagged}},
    /*  67 */ {"Uneven shred out from middle (horiz)", drawFront, {kFrontFromMiddle, kFrontNone, kRagged}},
    /*  68 */ {"Uneven shred in to middle (horiz)", drawFront, {kFrontToMiddle, kFrontNone, kRagged}},
    /*  69 */ {"Curved Reveal from top", drawFront, {kFrontNone, kFrontStart, kArc}},
    /*  70 */ {"Curved Reveal from bottom", drawFront, {kFrontNone, kFrontEnd, kArc}},
    /*  71 */ {"Bars from bottom", drawBars, {1, 1, 1, kOddLags}},
    /*  72 */ {"Bars from top", drawBars, {1, 0, 0, kOddLags}},
    /*  73 */ {"Bars top then bottom", drawBars, {1, 0, 1, kEvenFirst}},
    /*  74 */ {"Bars bottom then top", drawBars, {1, 1, 0, kEvenFirst}},
    /*  75 */ {"Bars from top and bottom", drawBars, {1, 0, 1, kTogether}},
    /*  76 */ {"Unven shred from bottom", drawFront, {kFrontNone, kFrontEnd, kRagged}},
    /*  77 */ {"Uneven shred from top", drawFront, {kFrontNone, kFrontStart, kRagged}},
    /*  78 */ {"Uneven shred from horizon", drawFront, {kFrontNone, kFrontFromMiddle, kRagged}},
    /*  79 */ {"Uneven shred in to horizon", drawFront, {kFrontNone, kFrontToMiddle, kRagged}},
    /*  80 */ {"Curved reveal from top left", drawDisc, {0, 0, 0}},
    /*  81 */ {"Curved reveal from top right", drawDisc, {2, 0, 0}},
    /*  82 */ {"Curved reveal from bottom left", drawDisc, {0, 2, 0}},
    /*  83 */ {"Curved reveal from bottom right", drawDisc, {2, 2, 0}},
    /*  84 */ {"Circular reveal from centre", drawDisc, {1, 1, 0}},
    /*  85 */ {"Circular reveal to centre", drawDisc, {1, 1, 1}},
    /*  86 */ {"Criss Cross reveal from bottom right", drawCrissCross, {bands(kFromEnd, kFromEnd), bands(kFromEnd, kFromEnd), kLagging}},
    /*  87 */ {"Criss Cross reveal from top right", drawCrissCross, {bands(kFromEnd, kFromEnd), bands(kFromStart, kFromStart), kLagging}},
    /*  88 */ {"Criss Cross reveal from bottom left", drawCrissCross, {bands(kFromStart, kFromStart), bands(kFromEnd, kFromEnd), kLagging}},
    /*  89 */ {"Criss Cross reveal from top left", drawCrissCross, {bands(kFromStart, kFromStart), bands(kFromStart, kFromStart), kLagging}},
    /*  90 */ {"Criss Cross reveal bounce from top left", drawCrissCross, {bands(kFromStart, kFromEnd), bands(kFromStart, kFromEnd), kBounce}},
    /*  91 */ {"Criss Cross reveal bounce from bottom left", drawCrissCross, {bands(kFromStart, kFromEnd), bands(kFromEnd, kFromStart), kBounce}},
    /*  92 */ {"Criss Cross reveal bounce from top right", drawCrissCross, {bands(kFromEnd, kFromStart), bands(kFromStart, kFromEnd), kBounce}},
    /*  93 */ {"Criss Cross reveal bounce from bottom right", drawCrissCross, {bands(kFromEnd, kFromStart), bands(kFromEnd, kFromStart), kBounce}},
    /*  94 */ {"Criss Cross reveal from right top and bottom", drawCrissCross, {bands(kFromEnd, kFromEnd), bands(kFromStart, kFromEnd), kLagging}},
    /*  95 */ {"Criss Cross reveal from left top and bottom", drawCrissCross, {bands(kFromStart, kFromStart), bands(kFromStart, kFromEnd), kLagging}},
    /*  96 */ {"Criss Cross reveal from left right and bottom", drawCrissCross, {bands(kFromStart, kFromEnd), bands(kFromEnd, kFromEnd), kLagging}},
    /*  97 */ {"Criss Cross reveal from left right and top", drawCrissCross, {bands(kFromStart, kFromEnd), bands(kFromStart, kFromStart), kLagging}},
    /*  98 */ {"Criss Cross reveal from top left right and bottom", drawCrissCross, {bands(kFromBoth, kFromBoth), bands(kFromBoth, kFromBoth), kLagging}},
    /*  99 */ {"Criss Cross reveal from bottom left top right", drawCrissCross, {bands(kFromStart, kFromEnd), bands(kFromEnd, kFromStart), kLagging}},
    /* 100 */ {"Uneven shred from bottom and right", drawFront, {kFrontEnd, kFrontEnd, kRagged}},
    /* 101 */ {"Uneven shred from top and right", drawFront, {kFrontEnd, kFrontStart, kRagged}},
    /* 102 */ {"Uneven shred from bottom and left", drawFront, {kFrontStart, kFrontEnd, kRagged}},
    /* 103 */ {"Uneven shred from top and left", drawFront, {kFrontStart, kFrontStart, kRagged}},
    /* 104 */ {"Uneven shred from horiz and right", drawFront, {kFrontEnd, kFrontFromMiddle, kRagged}},
    /* 105 */ {"Uneven shred from horiz and left", drawFront, {kFrontStart, kFrontFromMiddle, kRagged}},
    /* 106 */ {"Uneven shred from bottom and vert middle", drawFront, {kFrontFromMiddle, kFrontEnd, kRagged}},
    /* 107 */ {"Uneven shred from top and vert middle", drawFront, {kFrontFromMiddle, kFrontStart, kRagged}},
    /* 108 */ {"Uneven shred from centre", drawFront, {kFrontFromMiddle, kFrontFromMiddle, kRagged}},
    /* 109 */ {"Uneven shred to centre", drawFront, {kFrontToMiddle, kFrontToMiddle, kRagged}},
    /* 110 */ {"Reveal diagonal from top left", drawDiagonal, {0, 0}},
    /* 111 */ {"Reveal diagonal from top right", drawDiagonal, {1, 0}},
    /* 112 */ {"Reveal diagonal from bottom left", drawDiagonal, {0, 1}},
    /* 113 */ {"Reveal diagonal from bottom right", drawDiagonal, {1, 1}},
    /* 114 */ {"Diagonal sweep from top left bottom right anticlockwise", drawAngle, {kSweepAnticlockwise}},
    /* 115 */ {"Diagonal sweep from top left bottom right clockwise", drawAngle, {kSweepClockwise}},
    /* 116 */ {"Starburst clockwise from center", drawAngle, {kStarburst}},
    /* 117 */ {"Triangular shred to right", drawFront, {kFrontStart, kFrontNone, kSawTooth}},
    /* 118 */ {"Fade", drawFade, {}},
    /* 119 */ {"Pivot from top left", drawPivot, {0, 0}},
    /* 120 */ {"Pivot from bottom left", drawPivot, {0, 1}},
    /* 121 */ {"Pivot from top right", drawPivot, {1, 0}},
    /* 122 */ {"Pivot from bottom right", drawPivot, {1, 1}},
    /* 123 */ {"Speckle appear from right", drawCells, {kFromRight}},
    /* 124 */ {"Speckle appear from left", drawCells, {kFromLeft}},
    /* 125 */ {"Speckle appear from bottom", drawCells, {kFromBottom}},
    /* 126 */ {"Speckle appear from top", drawCells, {kFromTop}},
    /* 127 */ {"Random squares appear", drawCells, {kAnyOrder}},
}};

}  // namespace

const Effect& effectAt(int effect) { return kEffects[size_t(effect)]; }

bool tracksHeldRows(const Effect& effect) {
  if (effect.draw == drawExpand) return effect.params.c == kStays;  // the others move the old picture
  for (const DrawFn family : {drawRectReveal, drawBars, drawFront, drawDisc, drawCrissCross, drawDiagonal,
                              drawAngle, drawCells, drawSlide}) {
    if (effect.draw == family) return true;
  }
  return false;
}

}  // namespace fx

std::string_view effectName(int effect) {
  if (effect < 0 || effect >= kEffectCount) return {};
  return fx::kEffects[size_t(effect)].name;
}

}  // namespace qv::xshow
