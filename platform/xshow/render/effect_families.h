// The draw function of each effect family, and the one that bounds what
// changed between two of its frames; the table in effects_table.cpp gives
// each effect its family and parameters, which each family's file
// documents.
#pragma once

#include "platform/xshow/render/effect_kit.h"

namespace qv::xshow::fx {

void drawSwap(Job& job);            // effects_swap.cpp
void drawRectReveal(Job& job);      // effects_wipe.cpp
void drawExpand(Job& job);          // effects_expand.cpp
void drawSlide(Job& job);           // effects_slide.cpp
void drawAppearContract(Job& job);  // effects_contract.cpp
void drawUnroll(Job& job);          // effects_strips.cpp
void drawBuildUp(Job& job);         // effects_strips.cpp
void drawBars(Job& job);            // effects_bars.cpp
void drawFront(Job& job);           // effects_shred.cpp
void drawDisc(Job& job);            // effects_radial.cpp
void drawCrissCross(Job& job);      // effects_crisscross.cpp
void drawDiagonal(Job& job);        // effects_diagonal.cpp
void drawAngle(Job& job);           // effects_angle.cpp
void drawFade(Job& job);            // effects_fade.cpp
void drawPivot(Job& job);           // effects_pivot.cpp
void drawCells(Job& job);           // effects_cells.cpp

// Appear and Contract and Fade change every pixel: damageWhole (damage_kit.h).
void damageSwap(DamageJob& job);
void damageRectReveal(DamageJob& job);
void damageExpand(DamageJob& job);
void damageSlide(DamageJob& job);
void damageUnroll(DamageJob& job);
void damageBuildUp(DamageJob& job);
void damageBars(DamageJob& job);
void damageFront(DamageJob& job);
void damageDisc(DamageJob& job);
void damageCrissCross(DamageJob& job);
void damageDiagonal(DamageJob& job);
void damageAngle(DamageJob& job);
void damagePivot(DamageJob& job);
void damageCells(DamageJob& job);

}  // namespace qv::xshow::fx
