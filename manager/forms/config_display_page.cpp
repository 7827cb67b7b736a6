// The display page's table, its effects list and mask, the fitting options
// and the demonstration; and the helpers the settings pages share.
#include "manager/forms/config_display_page.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFocusEvent>
#include <QListWidget>
#include <QMouseEvent>
#include <QRadioButton>
#include <QSignalBlocker>

#include <climits>

#include "controls/qvbutton.h"
#include "controls/window_look.h"
#include "manager/lists/selection_menu.h"
#include "platform/xshow/render/renderer.h"
#include "platform/xshow/widget/xshow.h"

namespace qv::manager {


namespace {

using controls::ControlDecl;
using controls::ControlKind;
using controls::FontDecl;

const QString kTabs = QStringLiteral("Tab_Config");
const QString kFrame = QStringLiteral("Despliegue_Frame");
const FontDecl kBold{.bold = true};
const FontDecl kRegular{};  // captions that turn bold when chosen
const FontDecl kListFont{.points = 6.75};
constexpr int kIntervalRows = 15;  // shown of the 56 choices of seconds per picture

QStringList effectNames() {
  QStringList names;
  for (int i = 0; i < ConfigDisplayPage::kEffectCount; ++i) {
    const std::string_view name = xshow::effectName(i);
    names << QString::fromUtf8(name.data(), qsizetype(name.size()));
  }
  return names;
}

QStringList intervals() {
  QStringList seconds;
  for (int s = 5; s <= 60; ++s) seconds << QString::number(s);
  return seconds;
}

QString allOn() { return QString(ConfigDisplayPage::kEffectCount, QLatin1Char('1')); }

}  // namespace

ConfigDisplayPage::ConfigDisplayPage(ConfigWindowAccess& access)
    : access_(access), tap_([this](QObject* watched, QEvent* event) { return onListEvent(watched, event); }),
      mask_(allOn()) {}

ConfigDisplayPage::~ConfigDisplayPage() = default;

// Inside the frame: the effects on the left; the demonstration, the time per
// picture and the fitting options on the right. The strip below holds the
// box for the date on the photos.
std::vector<ControlDecl> ConfigDisplayPage::Controls() const {
  clock::Clock* clock = &access_.Clock();
  const QStringList fittingCaptions = {"Ajustar imagen a la pantalla", "Centrar imagen a la pantalla",
                                       "Auto Ajuste proporcional", "Paneo y zoom"};
  const QStringList fittingTips = {
      "La imagen toma las dimensiones de la pantalla", "Centra a la imagen en la pantalla",
      "Ajusta a la imagen a la pantalla automáticamente sin perder proporciones",
      "La imagen cubre la pantalla y se desplaza y acerca lentamente"};
  std::vector<ControlDecl> table = {
      {.name = kFrame, .kind = ControlKind::Frame, .marker = 1, .twips = {120, 90, 7275, 3630},
       .parent = kTabs, .parentIndex = kPage, .caption = "Despliegue de imágenes", .font = kBold},
      {.name = "Lbl_Effects", .kind = ControlKind::Label, .marker = 1, .twips = {150, 330, 3000, 210},
       .parent = kFrame, .caption = "Efectos de transición", .font = kBold},
      {.name = "Lst_efectos", .kind = ControlKind::ListBox, .marker = 3, .twips = {150, 570, 3000, 2610},
       .parent = kFrame, .font = kListFont, .settings = {{"Style", 1}, {"List", effectNames()}}},
      {.name = "Chk_Rnd_Effect", .kind = ControlKind::CheckBox, .marker = 1, .twips = {150, 3240, 3000, 270},
       .parent = kFrame, .caption = "Efectos Aleatorios", .font = kRegular},
      {.name = "XShow1", .kind = ControlKind::Custom, .marker = 3, .twips = {3330, 330, 3780, 1890},
       .parent = kFrame, .make = [clock](QWidget* parent) { return new xshow::XShow(parent, *clock); }},
      {.name = "Lbl_Delay", .kind = ControlKind::Label, .marker = 1, .twips = {3330, 2370, 2400, 210},
       .parent = kFrame, .caption = "Duración de cada imagen", .font = kBold},
      {.name = "Intervalo", .kind = ControlKind::ComboBox, .marker = 3, .twips = {5910, 2310, 1200, 330},
       .parent = kFrame, .settings = {{"List", intervals()}}},
  };
  for (int i = 0; i <= kPanZoomOption; ++i)
    table.push_back({.name = "Opt_Despliegue", .index = i, .kind = ControlKind::OptionButton, .marker = 0,
                     .twips = {3330, 2655 + 240 * i, 3780, 240}, .parent = kFrame,
                     .caption = fittingCaptions[i], .toolTip = fittingTips[i], .font = kRegular});
  table.push_back({.name = "Btns", .index = 1, .kind = ControlKind::Panel, .marker = 3,
                   .twips = {120, 3810, 7275, 330}, .parent = kTabs, .parentIndex = kPage,
                   .settings = controls::WindowLook(controls::tipo::kPanel)});
  // On the strip, in line with the random effects box above it.
  table.push_back({.name = "Chk_Mostrar_Fecha", .kind = ControlKind::CheckBox, .marker = 1,
                   .twips = {150, 30, 6975, 270}, .parent = "Btns", .parentIndex = 1,
                   .caption = "Mostrar la fecha en que se tomó la foto", .font = kRegular});
  return table;
}

void ConfigDisplayPage::Attach(const controls::ControlHandles& controls) {
  effects_ = controls.take<QListWidget>("Lst_efectos");
  randomEffects_ = controls.take<QCheckBox>("Chk_Rnd_Effect");
  photoDates_ = controls.take<QCheckBox>("Chk_Mostrar_Fecha");
  show_ = controls.take<xshow::XShow>("XShow1");
  show_->setFocusPolicy(Qt::NoFocus);  // a picture: nothing to do with keys
  controls::ScrollingDropDown(controls.take<QComboBox>("Intervalo"), kIntervalRows);
  fitting_.take(controls, "Opt_Despliegue", kPanZoomOption + 1);
  fitting_.onChosen(&context_, [this](int index) { onFittingChosen(index); });
  for (QCheckBox* box : {randomEffects_, photoDates_})
    QObject::connect(box, &QCheckBox::clicked, &context_,
                     [box](bool ticked) { page::SetCaptionBold(box, ticked); });
  QObject::connect(effects_, &QListWidget::currentRowChanged, &context_, [this](int row) {
    if (!access_.Loading() && row >= 0) demonstrate(row);
  });
  QObject::connect(effects_, &QListWidget::itemChanged, &context_,
                   [this](QListWidgetItem* item) { onTicked(effects_->row(item)); });
  listArea_ = effects_->viewport();
  tap_.watch(effects_);
  tap_.watch(listArea_);
  showMask();
  // The logo at its own size, shown at once.
  if (show_->loadPicture(logoPath()) && show_->setEffect(0)) show_->start();
}

std::vector<BoundColumn> ConfigDisplayPage::BoundColumns() const {
  return {{"Chk_Rnd_Effect", "Efecto_Random"}, {"Intervalo", "intervalo"}, {"Chk_Mostrar_Fecha", "Mostrar_Fecha"}};
}

void ConfigDisplayPage::LoadTheme() {
  panZoom_ = page::IntField(access_, "Paneo").value_or(0) != 0;
  const std::optional<int> option = panZoom_ ? kPanZoomOption : page::IntField(access_, "despliegue");
  if (option && fitting_.select(*option)) showFitting(*option);
  loadMask();
  for (QCheckBox* box : {randomEffects_, photoDates_}) page::SetCaptionBold(box, box->isChecked());
}

// The theme's mask, trimmed; shorter than 128 characters means every effect
// on, longer is cut. The ticks and the mask then say the same.
void ConfigDisplayPage::loadMask() {
  const std::optional<db::Value> stored = access_.ThemeField("Efectos");
  QString mask = stored ? stored->toText().value_or(QString()).trimmed() : QString();
  if (mask.size() < kEffectCount) mask = allOn();
  mask.truncate(kEffectCount);
  for (QChar& c : mask) c = c == QLatin1Char('1') ? QLatin1Char('1') : QLatin1Char('0');
  mask_ = mask;
  maskChanged_ = false;
  showMask();
}

// Ticks the entries as the mask says and makes the first one current, with
// no signal: nothing is demonstrated or marked changed.
void ConfigDisplayPage::showMask() {
  const QSignalBlocker quiet(effects_);
  for (int i = 0; i < kEffectCount; ++i) setTick(i, mask_[i] == QLatin1Char('1'));
  effects_->setCurrentRow(0);
}

void ConfigDisplayPage::SavePending() {
  if (!maskChanged_) return;
  // A write that fails leaves the mask pending for the next save.
  if (access_.SaveValue("Efectos", mask_)) maskChanged_ = false;
}

void ConfigDisplayPage::Unload() { show_->stop(); }

void ConfigDisplayPage::EffectsMenuOptions(int index) {
  const std::optional<SelectionCommand> command = SelectionCommandAt(index);
  if (!command) return;
  maskChanged_ = true;
  {
    const QSignalBlocker quiet(effects_);
    for (int i = 0; i < kEffectCount; ++i) {
      const bool on = TickAfter(*command, ticked(i));
      setTick(i, on);
      mask_[i] = on ? QLatin1Char('1') : QLatin1Char('0');
    }
  }
  SavePending();
}

void ConfigDisplayPage::setTick(int index, bool on) {
  if (QListWidgetItem* item = effects_->item(index)) item->setCheckState(on ? Qt::Checked : Qt::Unchecked);
}

bool ConfigDisplayPage::ticked(int index) const {
  const QListWidgetItem* item = effects_->item(index);
  return item && item->checkState() == Qt::Checked;
}

void ConfigDisplayPage::onTicked(int index) {
  if (access_.Loading() || index < 0 || index >= kEffectCount) return;
  maskChanged_ = true;
  mask_[index] = ticked(index) ? QLatin1Char('1') : QLatin1Char('0');
}

// The chosen effect replays the logo; the list's tool tip names it.
void ConfigDisplayPage::demonstrate(int effect) {
  show_->stop();
  if (!show_->setEffect(effect)) return;
  show_->setFromScreen(true);
  effects_->setToolTip(show_->effectName());
  if (show_->loadPicture(logoPath())) show_->start();
}

// Option 0 stretches the logo, 1 shows it at its own size, 2 fits it
// keeping its proportions, 3 pans and zooms it; effect 0 shows the result
// at once.
void ConfigDisplayPage::showFitting(int index) {
  fitting_.boldChosen();
  show_->stop();
  show_->setPanZoom(index == kPanZoomOption);
  show_->setDriftMs(kDemonstrationDriftMs);
  if (index != kPanZoomOption) {
    show_->setStretch(index != 1);
    show_->setKeepProportions(index == 2);
  }
  show_->setFromScreen(true);
  show_->setEffect(0);
  show_->start();
}

// Pan and zoom sets "Paneo" and leaves a fit that older programs, which
// read only "despliegue", show well; a fit clears "Paneo" when it was set.
void ConfigDisplayPage::onFittingChosen(int index) {
  showFitting(index);
  const bool panZoom = index == kPanZoomOption;
  access_.SaveValue("despliegue", panZoom ? kFitBesidePanZoom : index);
  if (panZoom != panZoom_ && access_.SaveValue("Paneo", db::Value::boolean(panZoom))) panZoom_ = panZoom;
}

// The list losing the focus saves a changed mask; the right button released
// over it pops up the effects menu.
bool ConfigDisplayPage::onListEvent(QObject* watched, QEvent* event) {
  if (watched == effects_ && event->type() == QEvent::FocusOut) {
    SavePending();
  } else if (watched == listArea_ && event->type() == QEvent::MouseButtonRelease) {
    const auto* mouse = static_cast<QMouseEvent*>(event);
    if (mouse->button() == Qt::RightButton) access_.PopUpEffectsMenu(mouse->globalPosition().toPoint());
  }
  return false;
}

QString ConfigDisplayPage::logoPath() const { return access_.Context().state.installFolder + kLogo; }

}  // namespace qv::manager
