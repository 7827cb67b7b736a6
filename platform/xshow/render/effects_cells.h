// Parameter codes of the cell effects (effects_cells.cpp).
#pragma once

namespace qv::xshow::fx {

// Which way the cells' order leans.
enum CellOrder { kFromRight = 0, kFromLeft = 1, kFromBottom = 2, kFromTop = 3, kAnyOrder = 4 };

}  // namespace qv::xshow::fx
