// The background page's table, the type selector and its frames, the
// one-colour settings with their sample and the gradient settings with
// theirs.
#include "manager/forms/config_background_page.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLinearGradient>
#include <QPainter>
#include <QSignalBlocker>

#include <cstdint>

#include "controls/label_click.h"
#include "controls/qvbutton.h"
#include "controls/varios.h"
#include "controls/window_look.h"
#include "manager/forms/color_picker.h"
#include "manager/language/language_text.h"

namespace qv::manager {
namespace {

using controls::Color;
using controls::ControlDecl;
using controls::ControlKind;
using controls::FontDecl;

// These names are used both in the control table and in Attach, so a parent's name and the handle
// taken for it stay the same.
const QString kTabs = QStringLiteral("Tab_Config");
const QString kColourFrame = QStringLiteral("Color_Frame");
const QString kFixedFrame = QStringLiteral("Fijo_Frame");
const QString kRandomFrame = QStringLiteral("Aleatorio_Frame");
const QString kGradientFrame = QStringLiteral("Degradado_Frame");
const QString kGradientSettings = QStringLiteral("Frame2");
const FontDecl kBold{.bold = true};
const FontDecl kRegular{};  // captions that turn bold when chosen, and the long explanation
const QString kMore = QStringLiteral("Mas...");
// The three frames share one place on the page.
const QRect kFramePlace{120, 600, 7275, 3540};

// Random colour classes: 1 dark, 2 medium, 3 light, 4 any.
constexpr int kDark = 1;
// Only these two classes are used by name: gradientTick pairs a dark colour with one of any class.
constexpr int kAnyColour = 4;

// A stored colour must fit 32 bits. Values from INT32_MIN to UINT32_MAX are reinterpreted through
// uint32_t, so -1 becomes 0xFFFFFFFF and 0x80000005 stays as it is. A missing, non-integer or
// larger value gives nullopt, and callers then leave the picker unchanged.
std::optional<Color> ColourField(const ConfigWindowAccess& access, const QString& column) {
  const std::optional<db::Value> value = access.ThemeField(column);
  const std::optional<qint64> number = value ? value->toInt() : std::nullopt;
  if (!number || *number < INT32_MIN || *number > UINT32_MAX) return std::nullopt;
  return static_cast<Color>(static_cast<uint32_t>(*number));
}

// Runs or stops a timer; a running timer keeps its period.
void Run(clock::Timer& timer, bool on) {
  if (timer.enabled() != on) timer.setEnabled(on);
}

// Each picker starts with the built-in caption. Attach later replaces it on all three pickers with
// the language text.
std::function<QWidget*(QWidget*)> MakePicker() {
  return [](QWidget* parent) {
    auto* picker = new ColorPicker(parent);
    picker->setCaption(kMore);
    return picker;
  };
}

// The sample pictures of the three types: a plain colour, a gradient and a
// brick texture.
QPixmap SamplePicture(int type, QSize size) {
  QPixmap picture(size);
  QPainter painter(&picture);
  const QRect all(QPoint(0, 0), size);
  // Type 0 is a plain fill and type 1 is a left-to-right gradient. Any other type draws bricks: a
  // line every 7 pixels, with joints every 12 pixels shifted by 6 on odd rows, so row 1 has joints
  // at x = 6, 18, 30.
  if (type == 0) {
    painter.fillRect(all, QColor(24, 52, 96));
  } else if (type == 1) {
    QLinearGradient ramp(all.topLeft(), all.topRight());
    ramp.setColorAt(0, QColor(12, 24, 64));
    ramp.setColorAt(1, QColor(150, 200, 240));
    painter.fillRect(all, ramp);
  } else {
    painter.fillRect(all, QColor(150, 72, 48));
    painter.setPen(QColor(220, 200, 180));
    for (int y = 0, row = 0; y < size.height(); y += 7, ++row) {
      painter.drawLine(0, y, size.width(), y);
      for (int x = (row % 2) * 6; x < size.width(); x += 12) painter.drawLine(x, y, x, y + 7);
    }
  }
  // The border is drawn last over every type, one pixel inside the picture's edge.
  painter.setPen(QColor(64, 64, 64));
  painter.drawRect(all.adjusted(0, 0, -1, -1));
  return picture;
}

}  // namespace

// Both timers come from the window's clock and get their periods and handlers here. They stay
// stopped until LoadTheme or a user choice runs them.
ConfigBackgroundPage::ConfigBackgroundPage(ConfigWindowAccess& access, MakeControl makeTextureSelector)
    : access_(access),
      makeTextureSelector_(std::move(makeTextureSelector)),
      colourTimer_(access.Clock().createTimer()),
      gradientTimer_(access.Clock().createTimer()) {
  colourTimer_->setInterval(kColourTickMs);
  colourTimer_->onTimeout([this] { colourTick(); });
  gradientTimer_->setInterval(kGradientTickMs);
  gradientTimer_->onTimeout([this] { gradientTick(); });
}

ConfigBackgroundPage::~ConfigBackgroundPage() = default;

// The table lists each frame before the controls placed in it. Sizes and positions are in twips.
std::vector<ControlDecl> ConfigBackgroundPage::Controls() const {
  const QStringList intensities = {"Colores Oscuros", "Colores Medianos", "Colores Claros", "Todos los colores"};
  const QStringList directions = {"Sentido Horizontal", "Sentido Vertical", "Alternar Ambos"};
  const QStringList directionTips = {"Degradado Horizontal", "Degradado Vertical", "intercalar sentidos"};
  std::vector<ControlDecl> table = {
      {.name = "TipoFondo", .kind = ControlKind::ComboBox, .marker = 0, .twips = {120, 120, 3450, 330},
       .parent = kTabs, .parentIndex = kPage, .toolTip = "Selecciona un tipo de fondo para el despliegue.", .font = kBold,
       .settings = {{"List", QStringList{"Fondo de un color", "Fondo degradado con dos colores",
                                          "Fondo texturizado"}}}},
  };
  // There is one sample image per type, each hidden. ShowBackgroundSample shows the one for the
  // chosen type.
  for (int i = 0; i < kTypeCount; ++i)
    table.push_back({.name = "TipoImagen", .index = i, .kind = ControlKind::Image, .marker = 3,
                     .twips = {3690, 75, 720, 420}, .parent = kTabs, .parentIndex = kPage,
                     .settings = {{"Visible", false}}});
  // One colour.
  table.insert(table.end(), {
      {.name = kColourFrame, .kind = ControlKind::Panel, .marker = 3, .twips = kFramePlace, .parent = kTabs,
       .parentIndex = kPage, .settings = controls::WindowLook(controls::tipo::kPanel)},
      {.name = "Chk_EsColorAleatorio", .kind = ControlKind::CheckBox, .marker = 1, .twips = {150, 120, 3000, 285},
       .parent = kColourFrame, .caption = "Colores Aleatorios", .font = kRegular},
      {.name = kFixedFrame, .kind = ControlKind::Frame, .marker = 3, .twips = {150, 480, 4800, 2910},
       .parent = kColourFrame},
      {.name = "ColorFondo", .kind = ControlKind::Custom, .marker = 3, .twips = {150, 1680, 4500, 600},
       .parent = kFixedFrame, .make = MakePicker()},
      {.name = "Lbl_BackColor", .kind = ControlKind::Label, .marker = 1, .twips = {150, 240, 4500, 1260},
       .parent = kFixedFrame,
       .caption = "Selecciona un color, este aparecerá de fondo en todas las imágenes que no llenen toda la "
                  "pantalla. Recuerda que mientras mas oscuro sea el color, mejor se protege tu monitor.",
       .font = kRegular},
      {.name = kRandomFrame, .kind = ControlKind::Frame, .marker = 3, .twips = {150, 480, 4800, 2910},
       .parent = kColourFrame, .settings = {{"Visible", false}}},
  });
  // The intensity options are placed 450 twips apart at y = 300 + 450*i: 300, 750, 1200 and 1650.
  for (int i = 0; i < kIntensityCount; ++i)
    table.push_back({.name = "Opt_color_intensidad", .index = i, .kind = ControlKind::OptionButton, .marker = 1,
                     .twips = {300, 300 + 450 * i, 4200, 285}, .parent = kRandomFrame,
                     .caption = intensities[i], .font = kRegular});
  table.push_back({.name = "Color_ejemplo", .kind = ControlKind::PictureBox, .marker = 3,
                   .twips = {5100, 480, 2025, 2910}, .parent = kColourFrame, .settings = {{"BackColor", 0}}});
  // Gradient.
  table.insert(table.end(), {
      {.name = kGradientFrame, .kind = ControlKind::Panel, .marker = 3, .twips = kFramePlace, .parent = kTabs,
       .parentIndex = kPage, .settings = controls::WindowLook(controls::tipo::kPanel)},
      {.name = "Grad_prev", .kind = ControlKind::Panel, .marker = 3, .twips = {150, 120, 2250, 3270},
       .parent = kGradientFrame, .settings = controls::WindowLook(controls::tipo::kPanel)},
      {.name = kGradientSettings, .kind = ControlKind::Frame, .marker = 1, .twips = {2550, 45, 4575, 3360},
       .parent = kGradientFrame, .caption = "Configurar el Fondo Degradado", .font = kBold},
  });
  for (int i = 0; i < kDirectionCount; ++i)
    table.push_back({.name = "Opt_Deg_direccion", .index = i, .kind = ControlKind::OptionButton, .marker = 0,
                     .twips = {150, 330 + 300 * i, 4275, 285}, .parent = kGradientSettings,
                     .caption = directions[i], .toolTip = directionTips[i], .font = kRegular});
  // The two gradient pickers sit at y = 1320 and 2010. Picker 0 is the first colour and picker 1
  // the second.
  for (int i = 0; i < 2; ++i)
    table.push_back({.name = "DegColor", .index = i, .kind = ControlKind::Custom, .marker = 3,
                     .twips = {150, 1320 + 690 * i, 4275, 600}, .parent = kGradientSettings,
                     .make = MakePicker()});
  table.insert(table.end(), {
      {.name = "Deg_RandomChk", .kind = ControlKind::CheckBox, .marker = 2, .twips = {150, 2760, 300, 285},
       .parent = kGradientSettings, .toolTip = "Calcula 2 colores aleatoriamente"},
      {.name = "Lbl_RandomChk", .kind = ControlKind::Label, .marker = 1, .twips = {450, 2790, 3975, 240},
       .parent = kGradientSettings, .caption = "Degradado con colores aleatorios", .font = kRegular},
      // Texture: the texture selector.
      {.name = "Texture_Frame", .kind = ControlKind::Custom, .marker = 0, .twips = kFramePlace, .parent = kTabs,
       .parentIndex = kPage, .make = makeTextureSelector_},
  });
  return table;
}

// Attach takes the handles by the names used in Controls(), so renaming an entry means changing it
// in both places.
void ConfigBackgroundPage::Attach(const controls::ControlHandles& controls) {
  type_ = controls.take<QComboBox>("TipoFondo");
  samples_ = controls.takeArray<QLabel, kTypeCount>("TipoImagen");
  frames_ = {controls.take<QWidget>(kColourFrame), controls.take<QWidget>(kGradientFrame),
             controls.take<QWidget>("Texture_Frame")};
  randomColours_ = controls.take<QCheckBox>("Chk_EsColorAleatorio");
  fixedFrame_ = controls.take<QWidget>(kFixedFrame);
  randomFrame_ = controls.take<QWidget>(kRandomFrame);
  backColour_ = controls.take<ColorPicker>("ColorFondo");
  colourSample_ = controls.take<QLabel>("Color_ejemplo");
  intensity_.take(controls, "Opt_color_intensidad", kIntensityCount);
  gradient_ = controls.take<controls::QVButton>("Grad_prev");
  direction_.take(controls, "Opt_Deg_direccion", kDirectionCount);
  gradientColours_ = controls.takeArray<ColorPicker, 2>("DegColor");
  // The button caption comes from the language text when one is present, otherwise it is kMore.
  const QString more = TextOrDesigned(access_.Context().state, QStringLiteral("ColorPicker.cap"), kMore);
  for (ColorPicker* picker : {backColour_, gradientColours_[0], gradientColours_[1]}) picker->setCaption(more);
  randomGradient_ = controls.take<QCheckBox>("Deg_RandomChk");
  randomGradientLabel_ = controls.take<QLabel>("Lbl_RandomChk");

  // Every connection uses context_ as its context, so the connections end together when it is
  // destroyed. The lambdas capture this.
  QObject::connect(type_, &QComboBox::activated, &context_, [this](int i) { onTypeChosen(i); });
  QObject::connect(backColour_, &ColorPicker::Changed, &context_, [this] { onBackColourChosen(); });
  QObject::connect(randomColours_, &QCheckBox::clicked, &context_,
                   [this](bool ticked) { onRandomColoursClicked(ticked); });
  intensity_.onChosen(&context_, [this](int i) { onIntensityChosen(i); });
  direction_.onChosen(&context_, [this](int i) { onDirectionChosen(i); });
  for (int i = 0; i < 2; ++i)
    QObject::connect(gradientColours_[i], &ColorPicker::Changed, &context_,
                     [this, i](Color c) { onGradientColourChosen(i, c); });
  QObject::connect(randomGradient_, &QCheckBox::clicked, &context_,
                   [this](bool ticked) { showRandomGradient(ticked); });
  // Clicking the label toggles the random-gradient box.
  controls::ClickBoxOnLabelClick(randomGradientLabel_, randomGradient_);
  colourSample_->setFrameShape(QFrame::Box);
  // The samples are drawn once, at the sizes the images have when Attach runs.
  drawSamples();
}

std::vector<BoundColumn> ConfigBackgroundPage::BoundColumns() const {
  return {{"Chk_EsColorAleatorio", "Colores_Aleatorios"}, {"Deg_RandomChk", "Deg_aleatorio"}};
}

// The bound check boxes hold the theme's values already; the rest comes from
// the row. Nothing is written.
void ConfigBackgroundPage::LoadTheme() {
  // Values and choices are set first. The show functions that read them follow, and the type comes
  // last, so showType sees the final state of the check boxes and timers.
  if (const auto c = ColourField(access_, "Color_Fondo")) backColour_->setValue(*c);
  if (const auto c = ColourField(access_, "Deg_Color1")) gradientColours_[0]->setValue(*c);
  if (const auto c = ColourField(access_, "Deg_Color2")) gradientColours_[1]->setValue(*c);
  // The stored intensity is selected before boldChosen, so the chosen option's caption is bold.
  if (const auto i = page::IntField(access_, "color_intensidad")) intensity_.select(*i);
  intensity_.boldChosen();
  if (const auto i = page::IntField(access_, "Deg_direccion")) direction_.select(*i);
  showDirection(direction_.chosen());
  showColourMode(randomColours_->isChecked());
  showFixedColour();
  showRandomGradient(randomGradient_->isChecked());
  // PaintGradientPreview does nothing while the random gradient is ticked; the timer paints then.
  PaintGradientPreview();  // the theme's colours at once, also while alternating
  // A stored type outside the list's range leaves the selection as it was. Blocking signals keeps
  // setting it from writing anything.
  if (const auto t = page::IntField(access_, "TipoFondo"); t && *t >= 0 && *t < type_->count()) {
    const QSignalBlocker quiet(type_);
    type_->setCurrentIndex(*t);
  }
  // shownType_ records the type on screen, so onTypeChosen can ignore a choice of the type already
  // shown.
  shownType_ = type_->currentIndex();
  showType(shownType_);
}

// Both timers stop, so nothing is repainted while the page is unloaded.
void ConfigBackgroundPage::Unload() {
  colourTimer_->setEnabled(false);
  gradientTimer_->setEnabled(false);
}

bool ConfigBackgroundPage::colourTimerOn() const { return colourTimer_->enabled(); }
bool ConfigBackgroundPage::gradientTimerOn() const { return gradientTimer_->enabled(); }

// ---- Background type ------------------------------------------------------------

void ConfigBackgroundPage::onTypeChosen(int index) {
  // Choosing the type already shown writes nothing and redraws nothing.
  if (index == shownType_) return;
  shownType_ = index;
  access_.SaveValue("TipoFondo", index);
  showType(index);
}

void ConfigBackgroundPage::showType(int index) {
  ShowBackgroundSample(index);
  switch (index) {
    case 0:
      ShowBackgroundFrame(true, false, false);
      // For one colour, the colour timer runs only while random colours are ticked.
      Run(*colourTimer_, randomColours_->isChecked());
      break;
    case 1:
      ShowBackgroundFrame(false, true, false);
      showRandomGradient(randomGradient_->isChecked());
      break;
    case 2:
      ShowBackgroundFrame(false, false, true);
      break;
    // Any other index, such as -1 from an empty list, changes no frame; the samples are all hidden
    // by ShowBackgroundSample.
    default:
      break;
  }
}

void ConfigBackgroundPage::ShowBackgroundSample(int index) {
  // Exactly the sample of the given index is visible; an index outside 0 to 2 hides them all.
  for (int k = 0; k < kTypeCount; ++k) samples_[k]->setVisible(k == index);
}

void ConfigBackgroundPage::ShowBackgroundFrame(bool colour, bool gradient, bool texture) {
  const bool shown[kTypeCount] = {colour, gradient, texture};
  for (int k = 0; k < kTypeCount; ++k) frames_[k]->setVisible(shown[k]);
  // The texture taster is unloaded whenever the texture frame is not the one shown.
  if (!texture) access_.UnloadTextureTaster();
}

void ConfigBackgroundPage::drawSamples() {
  for (int k = 0; k < kTypeCount; ++k) samples_[k]->setPixmap(SamplePicture(k, samples_[k]->size()));
}

// ---- One colour -----------------------------------------------------------------

void ConfigBackgroundPage::onBackColourChosen() {
  // The sample shows the new colour before it is written.
  showFixedColour();
  access_.SaveValue("Color_Fondo", backColour_->Value());
}

void ConfigBackgroundPage::showFixedColour() { setSampleColour(backColour_->Value()); }

void ConfigBackgroundPage::setSampleColour(Color colour) {
  QPalette palette = colourSample_->palette();
  // The colour goes into the label's Window role, and autoFillBackground makes the label paint
  // that role.
  palette.setColor(QPalette::Window, controls::toQColor(colour));
  colourSample_->setPalette(palette);
  colourSample_->setAutoFillBackground(true);
}

// Random colours hide the fixed colour's settings and show the intensity
// classes; the colour timer runs exactly while they are ticked.
void ConfigBackgroundPage::showColourMode(bool random) {
  fixedFrame_->setVisible(!random);
  randomFrame_->setVisible(random);
  Run(*colourTimer_, random);
  page::SetCaptionBold(randomColours_, random);
}

void ConfigBackgroundPage::onRandomColoursClicked(bool ticked) {
  showColourMode(ticked);
  // Unticking random colours puts the fixed colour back in the sample, replacing the last random
  // one, and writes it again.
  if (!ticked) onBackColourChosen();
}

void ConfigBackgroundPage::onIntensityChosen(int index) {
  intensity_.boldChosen();
  // The intensity is stored as the option's index, 0 to 3.
  access_.SaveValue("color_intensidad", index);
}

void ConfigBackgroundPage::colourTick() {
  const int chosen = intensity_.chosen();
  // Options 0 to 3 map to random classes 1 to 4; option 2, for example, asks RandomColor(3), a
  // light colour. With no option chosen (-1), the sample keeps its colour.
  if (chosen >= 0) setSampleColour(RandomColor(chosen + 1));
}

// ---- Gradient -------------------------------------------------------------------

void ConfigBackgroundPage::onGradientColourChosen(int index, Color colour) {
  PaintGradientPreview();
  // Picker 0 writes Deg_Color1 and picker 1 writes Deg_Color2.
  access_.SaveValue(QStringLiteral("Deg_Color%1").arg(index + 1), colour);
}

void ConfigBackgroundPage::PaintGradientPreview() {
  if (randomGradient_->isChecked()) return;
  // Each repaint takes its direction from nextDirection, so while alternating every repaint flips
  // the sample.
  gradient_->DegradarRGB(gradientColours_[0]->Value(), gradientColours_[1]->Value(), nextDirection());
}

// The sample's direction, flipped when "Alternar Ambos" is chosen.
int ConfigBackgroundPage::nextDirection() const {
  // With a fixed direction, the sample keeps the direction showDirection gave it. While
  // alternating, 0 becomes 1 and 1 becomes 0.
  const int now = gradient_->GradDirection();
  if (direction_.chosen() != kAlternate) return now;
  return now == 0 ? 1 : 0;
}

void ConfigBackgroundPage::showDirection(int index) {
  direction_.boldChosen();
  // Option 0 gives direction 0; options 1 and 2 give 1, which is where alternating starts. With no
  // option chosen, the direction stays.
  if (index >= 0) gradient_->setGradDirection(index == 0 ? 0 : 1);
  updateGradientTimer();
}

void ConfigBackgroundPage::onDirectionChosen(int index) {
  showDirection(index);
  access_.SaveValue("Deg_direccion", index);
}

void ConfigBackgroundPage::showRandomGradient(bool ticked) {
  page::SetCaptionBold(randomGradientLabel_, ticked);
  updateGradientTimer();
  // When the timer is off, one paint shows the fixed colours; when it is on, its ticks do the
  // painting.
  if (!gradientTimerOn()) PaintGradientPreview();
}

void ConfigBackgroundPage::updateGradientTimer() {
  // The timer runs while alternating or while random colours are ticked, the two cases whose
  // sample changes over time.
  Run(*gradientTimer_, direction_.chosen() == kAlternate || randomGradient_->isChecked());
}

void ConfigBackgroundPage::gradientTick() {
  const int direction = nextDirection();
  // A random gradient goes from a dark colour to one of any class, and both are drawn anew on each
  // tick.
  if (randomGradient_->isChecked())
    gradient_->DegradarRGB(RandomColor(kDark), RandomColor(kAnyColour), direction);
  else
    gradient_->DegradarRGB(gradientColours_[0]->Value(), gradientColours_[1]->Value(), direction);
}

}  // namespace qv::manager
