// The seven edge styles of the gradient control, drawn into its surface in
// the classic 3-D look: a flat light/shadow line, raised, sunken, bump and
// etched borders, and a double outline in the gradient's two colours.
#pragma once

#include <QImage>

#include "controls/gradient_surface.h"

namespace qv::controls {

namespace edge {
constexpr int kNone = 0, kFlat = 1, kRaised = 2, kSunken = 3, kBump = 4, kEtched = 5, kDouble = 6;
constexpr bool isValid(int style) { return style >= kNone && style <= kDouble; }
}  // namespace edge

// Draws the edge over the image. ends are the gradient's two colours as
// painted; colorPrimerLinea 1 puts the first one outside in the double
// outline. Style 0 draws nothing.
void drawEdge(QImage& image, int style, const GradientEnds& ends, int colorPrimerLinea);

}  // namespace qv::controls
