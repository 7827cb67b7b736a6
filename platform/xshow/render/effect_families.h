// The draw function of each effect family; the table in effects_table.cpp
// gives each effect its family and parameters, which each family's file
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

}  // namespace qv::xshow::fx
