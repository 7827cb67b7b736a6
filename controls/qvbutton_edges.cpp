// Edge styles. A 3-D border is two one-pixel rings, each with one desktop
// colour on its top and left sides and another on its bottom and right sides.
#include "controls/qvbutton_edges.h"

#include <QPainter>

namespace qv::controls {
namespace {

// One one-pixel ring: drawRing paints its top and left sides in the topLeft desktop colour and its
// bottom and right sides in the bottomRight one.
struct Ring {
  int topLeft, bottomRight;  // desktop colour numbers
};
constexpr Ring kRaisedOuter{sys::kLight, sys::kDarkShadow};
constexpr Ring kRaisedInner{sys::kButtonHighlight, sys::kButtonShadow};
constexpr Ring kSunkenOuter{sys::kButtonShadow, sys::kButtonHighlight};
constexpr Ring kSunkenInner{sys::kDarkShadow, sys::kLight};

struct Border {
  Ring outer, inner;
};

// Picks the outer and inner rings for a style. Bump pairs the raised outer ring with the sunken
// inner one, and etched pairs the sunken outer with the raised inner. Every other style falls to
// the etched pair, but drawEdge handles none, flat and double before it calls this.
Border borderOf(int style) {
  switch (style) {
    case edge::kRaised: return {kRaisedOuter, kRaisedInner};
    case edge::kSunken: return {kSunkenOuter, kSunkenInner};
    case edge::kBump: return {kRaisedOuter, kSunkenInner};
    default: return {kSunkenOuter, kRaisedInner};  // etched
  }
}

// The top and left lines stop one pixel short, so the corner pixels at top-right and bottom-left
// take the bottom-right colour. For a 4×3 rectangle, the top line covers x 0..2 and pixel (3,0)
// belongs to the right side.
void drawRing(QPainter& p, const QRect& r, const Ring& ring) {
  p.setPen(toQColor(systemColor(ring.topLeft)));
  p.drawLine(r.left(), r.top(), r.right() - 1, r.top());
  p.drawLine(r.left(), r.top(), r.left(), r.bottom() - 1);
  p.setPen(toQColor(systemColor(ring.bottomRight)));
  p.drawLine(r.left(), r.bottom(), r.right(), r.bottom());
  p.drawLine(r.right(), r.top(), r.right(), r.bottom());
}

void drawOutline(QPainter& p, const QRect& r, Color c) {
  p.setPen(toQColor(c));
  p.setBrush(Qt::NoBrush);
  p.drawRect(r.adjusted(0, 0, -1, -1));  // a pen rectangle covers width + 1 pixels
}

}  // namespace

// Nothing is painted for style 0, for a number outside 0..6, or for a null image. Every inner ring
// or outline uses the image rectangle shrunk by one pixel on each side.
void drawEdge(QImage& image, int style, const GradientEnds& ends, int colorPrimerLinea) {
  if (style == edge::kNone || !edge::isValid(style) || image.isNull()) return;
  QPainter p(&image);
  const QRect all = image.rect();
  const int w = image.width(), h = image.height();
  switch (style) {
    // The shadow lines are drawn after the white ones, so they cover the top-right and bottom-left
    // corner pixels.
    case edge::kFlat:
      p.setPen(Qt::white);
      p.drawLine(0, 0, w - 1, 0);
      p.drawLine(0, 0, 0, h - 1);
      p.setPen(toQColor(systemColor(sys::kButtonShadow)));
      p.drawLine(w - 1, 0, w - 1, h - 1);
      p.drawLine(0, h - 1, w - 1, h - 1);
      return;
    case edge::kDouble: {
      // Any value other than 1 puts the second colour outside.
      const bool firstOutside = colorPrimerLinea == 1;
      drawOutline(p, all, firstOutside ? ends.c1 : ends.c2);
      drawOutline(p, all.adjusted(1, 1, -1, -1), firstOutside ? ends.c2 : ends.c1);
      return;
    }
    default: {
      const Border b = borderOf(style);
      drawRing(p, all, b.outer);
      drawRing(p, all.adjusted(1, 1, -1, -1), b.inner);
    }
  }
}

}  // namespace qv::controls
