// Page 1 of the configuration window, "  Tipo de Fondo": the background
// behind pictures that do not fill the screen. One of three frames at the
// same place shows the settings of the chosen type: one colour (fixed, or
// random of an intensity class), a two-colour gradient (fixed or random
// colours; horizontal, vertical or alternating) or a texture. A small
// picture beside the type selector shows the type; a colour sample and a
// gradient sample show the settings (the texture selector shows its own),
// two timers animate the random and alternating choices.
//
// Background type shown (the selector's "Tag"):
//   t --the user chooses u != t (onTypeChosen(): write, showType(u))--> u
//   t --the user chooses t--> t (nothing happens)
//   t --LoadTheme() (showType(theme's type), no write)--> theme's type
//
// Colour timer (750 ms, a random colour of the chosen class on the sample):
//   off --random colours ticked (showColourMode(true))--> on
//   on --random colours unticked (showColourMode(false)) / Unload()--> off
// Gradient timer (900 ms, flips the sample's direction when alternating;
// random colours when they are ticked):
//   off --"Alternar Ambos" chosen or random gradient ticked (updateGradientTimer())--> on
//   on --neither any more (updateGradientTimer()) / Unload()--> off
#pragma once

#include <QObject>

#include <array>
#include <functional>
#include <memory>

#include "controls/system_colors.h"
#include "manager/pages/page_controls.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QWidget;

namespace qv::controls {
class QVButton;
}

namespace qv::manager {

class ColorPicker;

class ConfigBackgroundPage : public ConfigPage {
 public:
  static constexpr int kPage = 1;
  static constexpr int kTypeCount = 3;  // 0 one colour, 1 gradient, 2 texture
  static constexpr int kIntensityCount = 4;
  static constexpr int kDirectionCount = 3;  // 0 horizontal, 1 vertical, 2 alternate both
  static constexpr int kAlternate = 2;
  static constexpr int kColourTickMs = 750;
  static constexpr int kGradientTickMs = 900;

  // Makes the texture selector in its place on the page.
  using MakeControl = std::function<QWidget*(QWidget* parent)>;
  ConfigBackgroundPage(ConfigWindowAccess& access, MakeControl makeTextureSelector);
  ~ConfigBackgroundPage() override;

  std::vector<controls::ControlDecl> Controls() const override;
  std::vector<BoundColumn> BoundColumns() const override;
  void Attach(const controls::ControlHandles& controls) override;
  void LoadTheme() override;
  void Unload() override;

  bool colourTimerOn() const;
  bool gradientTimerOn() const;

 private:
  // Background type.
  void onTypeChosen(int index);
  void showType(int index);
  void ShowBackgroundSample(int index);
  void ShowBackgroundFrame(bool colour, bool gradient, bool texture);
  void drawSamples();
  // One colour.
  void onBackColourChosen();
  void showFixedColour();
  void setSampleColour(controls::Color colour);
  void showColourMode(bool random);
  void onRandomColoursClicked(bool ticked);
  void onIntensityChosen(int index);
  void colourTick();
  // Gradient.
  void onGradientColourChosen(int index, controls::Color colour);
  void PaintGradientPreview();
  int nextDirection() const;
  void showDirection(int index);
  void onDirectionChosen(int index);
  void showRandomGradient(bool ticked);
  void updateGradientTimer();
  void gradientTick();

  ConfigWindowAccess& access_;
  MakeControl makeTextureSelector_;
  QObject context_;  // owns the connections: none outlives the page
  std::unique_ptr<clock::Timer> colourTimer_;    // Tmr_ColorFijoAleatorio
  std::unique_ptr<clock::Timer> gradientTimer_;  // Tmr_DegAleatorio
  int shownType_ = 0;  // the selector's "Tag"

  QComboBox* type_ = nullptr;
  std::array<QLabel*, kTypeCount> samples_{};
  std::array<QWidget*, kTypeCount> frames_{};
  QCheckBox* randomColours_ = nullptr;
  QWidget* fixedFrame_ = nullptr;
  QWidget* randomFrame_ = nullptr;
  ColorPicker* backColour_ = nullptr;
  QLabel* colourSample_ = nullptr;
  page::OptionArray intensity_;
  controls::QVButton* gradient_ = nullptr;
  page::OptionArray direction_;
  std::array<ColorPicker*, 2> gradientColours_{};
  QCheckBox* randomGradient_ = nullptr;
  QLabel* randomGradientLabel_ = nullptr;
};

}  // namespace qv::manager
