// The drawing surface of the gradient engine: a W x H image that persists
// between repaints, is shown by its control and can be saved as a bitmap.
// Gradient bands are filled span by span, never pixel by pixel.
#pragma once

#include <QImage>
#include <QString>

#include "controls/gradient_color.h"

namespace qv::controls {

// Gradient direction: the colour changes from left to right, or top to bottom.
namespace direction {
constexpr int kHorizontal = 0;
constexpr int kVertical = 1;
}  // namespace direction

class GradientSurface {
 public:
  GradientSurface(int width = 0, int height = 0);

  int width() const { return image_.width(); }
  int height() const { return image_.height(); }
  const QImage& image() const { return image_; }
  QImage& image() { return image_; }

  // A new size; the surface is cleared with its background colour.
  void resize(int width, int height);
  // Sets the background colour and fills the whole surface with it.
  void clear(Color backColor);

  // Fills one band with a gradient from color1 to color2. inicio is where the
  // band begins along the direction and largo its length (0: the whole width
  // or height). Pixels outside the band and the surface stay untouched; a
  // direction other than 0 or 1, or a negative length, paints nothing.
  void GradObj(Color color1, Color color2, int direccion, int inicio, int largo);

  // Writes the image as a BMP file, replacing a file of that name. The file
  // is written beside its final name and renamed, so it never appears half
  // written; a failure leaves the old file and answers false.
  bool SaveGradient(const QString& gradPath) const;

 private:
  void fillBand(const RgbTriple& from, const RgbTriple& to, int direccion, int start, int end);

  QImage image_;
  Color backColor_ = 0;
};

// Paints the whole background of a control of the given kind: kind 4 one flat
// colour, kind 5 and above a 26-pixel title band and a body, any other kind
// one gradient over the whole surface.
void PaintBackground(GradientSurface& surface, int kind, Color beginColor, Color endColor,
                     int direction, int colorPrimerLinea, bool alike);

// Both ends of a gradient as painted: resolved, and when they are equal the
// end named by colorPrimerLinea (1: the begin colour, else the end colour)
// lightened, so a gradient still shows.
struct GradientEnds {
  Color c1, c2;
};
GradientEnds gradientEnds(Color beginColor, Color endColor, int kind, int colorPrimerLinea);

}  // namespace qv::controls
