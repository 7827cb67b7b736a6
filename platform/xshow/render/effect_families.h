// The draw function of each effect family; the table in effects_table.cpp
// gives each effect its family and parameters.
#pragma once

#include "platform/xshow/render/effect_kit.h"

namespace qv::xshow::fx {

void drawSwap(Job& job);         // effects_swap.cpp
void drawRectReveal(Job& job);   // effects_wipe.cpp

}  // namespace qv::xshow::fx
