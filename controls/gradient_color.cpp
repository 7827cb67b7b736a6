// Colour arithmetic of the gradient engine.
#include "controls/gradient_color.h"

#include <cmath>
#include <cstdlib>

namespace qv::controls {
namespace {

// (red + green + blue) / 3 rounded to the nearest integer (never a tie).
int averageBrightness(Color c) {
  const RgbTriple t = SplitColor(c);
  return (t.red + t.green + t.blue + 1) / 3;
}

int16_t lightenChannel(int c, float f) {
  // The factor is a single-precision value; the sum is rounded half to even.
  return static_cast<int16_t>(std::nearbyint(c + (255 - c) * static_cast<double>(f)));
}

}  // namespace

RgbTriple SplitColor(Color c) {
  const Color r = resolveColor(c);
  return {static_cast<int16_t>(r & 0xFF), static_cast<int16_t>((r >> 8) & 0xFF),
          static_cast<int16_t>((r >> 16) & 0xFF)};
}

uint16_t ToVertexChannel(int c) { return static_cast<uint16_t>(c * 256); }

Color LightenColor(Color c, int kind) {
  const float f = kind == kind::kWindowPanel ? 0.75f : 0.6f;
  const RgbTriple t = SplitColor(c);
  return packRgb(lightenChannel(t.red, f), lightenChannel(t.green, f), lightenChannel(t.blue, f));
}

bool ColorsAlike(Color c1, Color c2) {
  return std::abs(averageBrightness(c1) - averageBrightness(c2)) < 20;
}

}  // namespace qv::controls
