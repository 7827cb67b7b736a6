// Colour arithmetic of the gradient engine: splitting a colour into channels,
// the 16-bit channels of a gradient vertex, lightening a colour and telling
// whether two colours are too alike to show a gradient.
#pragma once

#include <cstdint>

#include "controls/system_colors.h"

namespace qv::controls {

struct RgbTriple {
  int16_t red = 0, green = 0, blue = 0;
  bool operator==(const RgbTriple&) const = default;
};

// Kind of a control as far as painting goes.
namespace kind {
constexpr int kFlat = 4;         // one flat colour
constexpr int kWindowPanel = 5;  // 5 and above: window panel with a title band
}  // namespace kind

// Resolves the colour, then red = bits 0-7, green = 8-15, blue = 16-23.
RgbTriple SplitColor(Color c);

// A channel 0-255 as a gradient vertex channel: c * 256.
uint16_t ToVertexChannel(int c);

// Moves each channel towards 255 by the factor 0.75 (kind 5) or 0.6 (any
// other kind), rounding half to even.
Color LightenColor(Color c, int kind);

// True when the average brightness of the two colours differs by less than 20.
bool ColorsAlike(Color c1, Color c2);

}  // namespace qv::controls
