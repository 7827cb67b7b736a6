// The background behind pictures that do not cover the screen: a solid or
// random colour, a two-colour gradient, or the theme's textures in turn. The
// slide show calls PrepareBackground() once when it starts and
// PaintBackground() before each picture that needs a background; a picture
// that needs none simply gets no call, so nothing is drawn or consumed for it.
//
// Gradients are painted on two hidden panels of the saver window, saved as
// "gradient0.bmp" (horizontal strip, screen width x 23) and "gradient1.bmp"
// (vertical strip, 20 x screen height) in the install folder, and handed to
// the transition control, which spreads the strip over the whole screen.
//
// The gradient index (in the record) says which strip is in use:
//   PrepareBackground(): 0 for alternating gradients, else the direction
//   0 --PaintBackground(), alternating--> 1 --PaintBackground(), alternating--> 0 ...
// A texture theme without textures falls back to a solid colour for good:
//   TipoFondo 2 --PrepareBackground(), no texture--> TipoFondo 0
#pragma once

#include <QPointer>
#include <QSize>
#include <QString>
#include <array>

#include "controls/qvbutton.h"
#include "platform/xshow/widget/xshow.h"
#include "saver/random_color.h"
#include "saver/theme_settings.h"

class QWidget;

namespace qv::saver {

// Kinds of background (TipoFondo).
namespace tipo_fondo {
constexpr int kSolid = 0, kGradient = 1, kTexture = 2;
}  // namespace tipo_fondo

// Gradient directions of a theme (Deg_direccion).
namespace deg_direccion {
constexpr int kHorizontal = 0, kVertical = 1, kAlternate = 2;
}  // namespace deg_direccion

class BackgroundPainter {
 public:
  // window: the saver window, parent of the two hidden gradient panels
  // Gradient(0) and Gradient(1); xs: the transition control the background is
  // given to; installFolder ends with "/"; screen: the screen size in pixels.
  BackgroundPainter(ThemeSettings& record, xshow::XShow& xs, QWidget* window, const QString& installFolder,
                    QSize screen);
  ~BackgroundPainter();
  BackgroundPainter(const BackgroundPainter&) = delete;
  BackgroundPainter& operator=(const BackgroundPainter&) = delete;

  // Once when the slide show starts.
  void PrepareBackground();
  // Before each picture that needs a background.
  void PaintBackground();

  // The panel Gradient(index), index 0 or 1.
  controls::QVButton& gradientPanel(int index);
  // install folder + "gradient" + index + ".bmp"
  QString gradientFile(int index) const;

 private:
  void prepareGradients();
  void prepareTexture();
  void paintGradient();
  void paintTexture();
  controls::QVButton* panel(int index) const;

  ThemeSettings& record_;
  xshow::XShow& xs_;
  QString installFolder_;
  QSize screen_;
  std::array<QPointer<controls::QVButton>, 2> gradient_;
  RandomColors colors_;
};

}  // namespace qv::saver
