// Preparing the background when the slide show starts and renewing it before
// each picture. Every step is tried on its own: one that fails (a bitmap that
// cannot be written, a texture that cannot be read) leaves what the
// transition control had, and the next step still runs.
#include "saver/saver_process.h"
#include "saver/background.h"

#include <optional>

#include "controls/qvbutton_definition.h"
#include "platform/system/layout_names.h"
#include "saver/try_step.h"

namespace qv::saver {

namespace {

constexpr int kStripThickness[2] = {23, 20};       // height of Gradient(0), width of Gradient(1)
constexpr QSize kDesignSize[2] = {{96, 23}, {20, 172}};

// A hidden panel of one gradient, no edge, the begin colour lightened when
// both colours are equal.
QPointer<controls::QVButton> makeGradientPanel(QWidget* window, int direction) {
  auto* panel = new controls::QVButton(window);
  panel->hide();
  panel->setGeometry(QRect(QPoint(0, 0), kDesignSize[direction]));
  panel->applyDefinition({{QStringLiteral("Tipo"), controls::tipo::kPanel},
                          {QStringLiteral("ColorPrimerLinea"), 1},
                          {QStringLiteral("CtrlEffect"), 0},
                          {QStringLiteral("GradDirection"), direction}});
  return panel;
}

}  // namespace

BackgroundPainter::BackgroundPainter(ThemeSettings& record, xshow::XShow& xs, QWidget* window,
                                     const QString& installFolder, QSize screen)
    : record_(record),
      xs_(xs),
      installFolder_(installFolder),
      screen_(screen),
      gradient_{makeGradientPanel(window, controls::direction::kHorizontal),
                makeGradientPanel(window, controls::direction::kVertical)} {}

// The panels go with the painter, unless the window took them first.
BackgroundPainter::~BackgroundPainter() {
  for (auto& panel : gradient_) delete panel.data();
}

controls::QVButton& BackgroundPainter::gradientPanel(int index) { return *gradient_.at(size_t(index)); }

controls::QVButton* BackgroundPainter::panel(int index) const {
  return index == 0 || index == 1 ? gradient_[size_t(index)].data() : nullptr;
}

QString BackgroundPainter::gradientFile(int index) const {
  return InstallFile(installFolder_, QLatin1String(names::kGradientFiles.at(std::size_t(index))));
}

void BackgroundPainter::PrepareBackground() {
  switch (record_.TipoFondo) {
    case tipo_fondo::kSolid: TryStep([&] { xs_.setBackColor(record_.Color_Fondo); }); break;
    case tipo_fondo::kGradient: prepareGradients(); break;
    case tipo_fondo::kTexture: prepareTexture(); break;
    default: break;
  }
}

void BackgroundPainter::prepareGradients() {
  TryStep([&] {
    if (gradient_[0]) gradient_[0]->resize(screen_.width(), kStripThickness[0]);
    if (gradient_[1]) gradient_[1]->resize(kStripThickness[1], screen_.height());
  });
  TryStep([&] {
    for (auto& panel : gradient_) {
      if (!panel) continue;
      panel->setBeginColor(record_.Deg_Color1);
      panel->setEndColor(record_.Deg_Color2);
    }
  });
  record_.gradientIndex = record_.Deg_direccion == deg_direccion::kAlternate ? 0 : record_.Deg_direccion;
  for (int index : {0, 1})
    TryStep([&] {
      if (controls::QVButton* strip = panel(index)) strip->SaveGradient(gradientFile(index));
    });
}

void BackgroundPainter::prepareTexture() {
  if (!record_.textureList.empty()) {
    if (const auto placement = xshow::TexturePlacement(record_.TileStyle))
      xs_.setBackgroundPlacement(static_cast<int>(*placement));
    return;
  }
  record_.TipoFondo = tipo_fondo::kSolid;
  TryStep([&] { xs_.setBackColor(record_.Color_Fondo); });
}

void BackgroundPainter::PaintBackground() {
  switch (record_.TipoFondo) {
    case tipo_fondo::kSolid:
      if (record_.Colores_Aleatorios)
        TryStep([&] { xs_.setBackColor(colors_.GetRndColor(record_.color_intensidad)); });
      break;
    case tipo_fondo::kGradient: paintGradient(); break;
    case tipo_fondo::kTexture: paintTexture(); break;
    default: break;
  }
}

// Alternating gradients switch before the picture, so the first picture
// gets the vertical one.
void BackgroundPainter::paintGradient() {
  if (record_.Deg_direccion == deg_direccion::kAlternate)
    record_.gradientIndex = record_.gradientIndex == 0 ? 1 : 0;
  const int index = record_.gradientIndex;
  if (record_.Deg_aleatorio)
    TryStep([&] {
      const qint32 dark = colors_.GetRndColor(intensidad::kDark);
      const qint32 any = colors_.GetRndColor(intensidad::kAll);
      if (controls::QVButton* strip = panel(index)) {
        strip->DegradarRGB(dark, any, index);
        strip->SaveGradient(gradientFile(index));
      }
    });
  TryStep([&] { xs_.loadBackgroundPicture(gradientFile(index)); });
}

void BackgroundPainter::paintTexture() {
  const int count = int(record_.textureList.size());
  if (count == 0) return;
  if (record_.textureIndex < 0 || record_.textureIndex >= count) record_.textureIndex = 0;
  TryStep([&] { xs_.loadBackgroundPicture(record_.textureList[size_t(record_.textureIndex)]); });
  record_.textureIndex = (record_.textureIndex + 1) % count;
}

}  // namespace qv::saver
