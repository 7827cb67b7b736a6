// The wallpaper setter: its controls, reading the picture, and the record
// of the wallpaper in the bitmap, the registry, win.ini and the desktop.
#include "manager/forms/frm_wallpaper.h"

#include <QImageReader>
#include <QImageWriter>
#include <QLabel>
#include <QMouseEvent>
#include <QRadioButton>
#include <QSaveFile>

#include <algorithm>

#include "controls/control_handles.h"
#include "controls/control_table.h"
#include "controls/frm_messages.h"
#include "controls/qvbutton.h"
#include "controls/registro.h"
#include "controls/tooltip.h"
#include "controls/varios.h"
#include "controls/window_look.h"
#include "manager/core/mod_screen_saver.h"
#include "manager/language/apply_language.h"
#include "manager/lists/image_info.h"
#include "manager/language/language_text.h"
#include "platform/system/layout_names.h"

namespace qv::manager {
namespace {

using controls::ControlDecl;
using controls::ControlKind;
using controls::FontDecl;
using controls::QVButton;

// kForma and kOptionsPanel name the panels in both the table and the constructor's lookups, so the
// two cannot drift apart.
const QString kForma = QStringLiteral("Forma");
const QString kOptionsPanel = QStringLiteral("QVButton2");
// kDesktopKey is the key under the current user that SetRegValue writes; kDesktopSection is the
// section of win.ini.
const QString kDesktopKey = QStringLiteral("Control Panel\\Desktop");
const QString kDesktopSection = QStringLiteral("desktop");
const FontDecl kBold{.bold = true};

std::vector<ControlDecl> table() {
  std::vector<ControlDecl> t = {
      {.name = kForma, .kind = ControlKind::Panel, .marker = 1, .twips = {0, 0, 5400, 3330},
       .caption = QStringLiteral("¿Cómo deseas tu wallpaper?"), .font = kBold,
       .settings = controls::WindowLook(controls::tipo::kWindowPanel)},
      {.name = "Cerrar", .kind = ControlKind::Button, .marker = 3, .twips = {4980, 60, 345, 300}, .parent = kForma,
       .caption = "X", .font = kBold, .settings = controls::PushButtonLook()},
      {.name = "Lbl_Description", .kind = ControlKind::Label, .marker = 1, .twips = {180, 480, 5040, 480},
       .parent = kForma,
       .caption = "Para ajustar el Wallpaper en tu desktop, elige una de las siguientes tres opciones",
       .font = FontDecl{}},
      {.name = kOptionsPanel, .kind = ControlKind::Panel, .marker = 2, .twips = {180, 1020, 5040, 1500},
       .parent = kForma, .settings = controls::WindowLook(controls::tipo::kPanel)},
  };
  // The captions and tips are indexed by option k, in the same order as kPlacements: 0 centred, 1
  // stretched, 2 tiled.
  const char* captions[FrmWallpaper::kOptions] = {"Centrado a la pantalla", "Ajustado a la pantalla",
                                                  "Mosaico (textura)"};
  const char* tips[FrmWallpaper::kOptions] = {"Centra el wallpaper de acuerdo a su tamaño",
                                              "Ajusta el tamaño de la imagen al de la pantalla",
                                              "Texturiza la pantalla con la imagen"};
  for (int k = 0; k < FrmWallpaper::kOptions; ++k) {
    // The rows sit at 180, 630 and 1080 inside the options panel; the last one ends at 1350,
    // within the panel's height of 1500. Each label sits 15 twips lower than its button.
    const int top = 180 + k * 450;
    t.push_back({.name = "Opcion", .index = k, .kind = ControlKind::OptionButton, .marker = 2,
                 .twips = {180, top, 270, 270}, .parent = kOptionsPanel, .toolTip = tips[k]});
    t.push_back({.name = "Lbl_Opcion", .index = k, .kind = ControlKind::Label, .marker = 1,
                 .twips = {510, top + 15, 4380, 255}, .parent = kOptionsPanel, .caption = captions[k],
                 .font = kBold});
  }
  t.push_back({.name = "wall_OK", .kind = ControlKind::Button, .marker = 1, .twips = {2130, 2670, 1455, 420},
               .parent = kForma, .caption = "OK", .font = kBold, .settings = controls::DefaultButtonLook()});
  t.push_back({.name = "Wall_Cancel", .kind = ControlKind::Button, .marker = 1, .twips = {3765, 2670, 1455, 420},
               .parent = kForma, .caption = "Cancel", .font = kBold, .settings = controls::CancelButtonLook()});
  return t;
}

// How the desktop lays the wallpaper, in the words of the registry.
struct Placement {
  const char* name;           // "Center", "Tile", "Stretch"
  const char* tileWallpaper;  // TileWallpaper
  const char* style;          // WallpaperStyle
  sys::WallpaperPlacement desktop;
};

// By option: 0 centred, 1 stretched, 2 tiled.
constexpr std::array<Placement, FrmWallpaper::kOptions> kPlacements = {{
    {"Center", "0", "0", sys::WallpaperPlacement::Centered},
    {"Stretch", "0", "2", sys::WallpaperPlacement::Stretched},
    {"Tile", "1", "0", sys::WallpaperPlacement::Tiled},
}};

}  // namespace

// An empty setter falls back to sys::applyDesktopWallpaper, so a caller can pass its own setter in
// place of the real desktop call.
FrmWallpaper::FrmWallpaper(ManagerContext& context, DesktopSetter setDesktop)
    : controls::Form(nullptr, Qt::FramelessWindowHint | Qt::Tool),
      context_(context),
      setDesktop_(setDesktop ? std::move(setDesktop) : DesktopSetter(&sys::applyDesktopWallpaper)) {
  setFont(controls::DesignedFont());
  controls::BuildControls(this, table(), controls_);
  const controls::ControlHandles handles(controls_, *this);
  options_.take(handles, "Opcion", kOptions);
  optionLabels_ = handles.takeArray<QWidget, kOptions>("Lbl_Opcion");
  // The filter lets a click on a caption pick its option (see eventFilter).
  for (QWidget* label : optionLabels_) label->installEventFilter(this);
  handles.take<QLabel>("Lbl_Description")->setWordWrap(true);
  auto* forma = handles.take<QVButton>(kForma);
  // The window takes exactly the size of the Forma panel.
  setFixedSize(forma->size());
  setWindowTitle(TextOrDesigned(context_.state, QStringLiteral("Wallpaper.FrmWallpaper.cap"),
                                QStringLiteral("Opciones del Wallpaper")));

  // Load: on top, a system menu, translated, a balloon on each option.
  PutWindowOnTop(this, true);
  AddSystemMenu(this);
  ApplyLanguage(context_.state, controls_, QStringLiteral("Wallpaper"));
  attachBalloons();

  connect(handles.take<QVButton>("wall_OK"), &QVButton::Click, this, &FrmWallpaper::OK_Click);
  connect(handles.take<QVButton>("Wall_Cancel"), &QVButton::Click, this, &FrmWallpaper::Unload);
  connect(handles.take<QVButton>("Cerrar"), &QVButton::Click, this, &FrmWallpaper::Unload);
  // Both panels move the window when pressed, so dragging over the options area works as well.
  for (const QString& panel : {kForma, kOptionsPanel}) {
    auto* p = handles.take<QVButton>(panel);
    connect(p, &QVButton::MouseDown, this, [this, p] { p->MoverForma(this); });
  }
}

FrmWallpaper::~FrmWallpaper() = default;

// The option's tip moves from the plain tool tip into a balloon.
void FrmWallpaper::attachBalloons() {
  for (int k = 0; k < kOptions; ++k) {
    QRadioButton* option = options_.at(k);
    balloons_[k] = std::make_unique<controls::Tooltip>();
    balloons_[k]->setParentControl(option);
    balloons_[k]->setTitle(context_.state.programTitle);
    // The text is copied into the balloon before the plain tool tip is cleared, so only the
    // balloon shows.
    balloons_[k]->setTipText(option->toolTip());
    option->setToolTip(QString());
    balloons_[k]->Create();
  }
}

QString FrmWallpaper::text(const char* key) const { return LanguageText(context_.state, key); }

QString FrmWallpaper::BitmapPath() { return WindowsFolder() + QLatin1String(names::kWallpaperBitmap); }

void FrmWallpaper::Choose(int option) {
  // When select does not take the option, every option is cleared, so the window is left with no
  // choice.
  if (options_.select(option)) return;
  options_.clear();
}

bool FrmWallpaper::eventFilter(QObject* watched, QEvent* event) {
  // The choice is made on release, so a click on the caption of option k picks option k.
  if (event->type() == QEvent::MouseButtonRelease)
    for (int k = 0; k < kOptions; ++k)
      if (watched == optionLabels_[k]) Choose(k);
  return controls::Form::eventFilter(watched, event);
}

bool FrmWallpaper::SetAsWallpaper(const QString& Path, int Tipo) {
  // A failed read and an unreadable picture both end as a null image and take the error path.
  wall_ = ReadPictureFile(Path).value_or(QImage());
  if (wall_.isNull()) {
    // A file that is there but no picture gets the fixed text; a missing one
    // the picture reader's own description.
    if (FileExists(Path)) {
      controls::Mensaje(context_.dialogs,
                        QStringLiteral("Only BMP, JPG or GIF image files are supported to set them as wallpaper"),
                        context_.state.programTitle);
    } else {
      // This reader is used only for its errorString; its image is discarded.
      QImageReader missing(Path);
      missing.read();
      controls::Mensaje(context_.dialogs, missing.errorString(), context_.state.programTitle + QStringLiteral(" Error"));
    }
    Unload();
    return false;
  }
  Choose(Tipo);
  // Focus goes to the button only when at returns one.
  if (QWidget* chosen = options_.at(Tipo)) chosen->setFocus();
  // Centred on the configuration window, not on whichever window is active
  // (none at all while another program has the focus).
  controls::CentreOn(this, context_.windows.Find(kConfigWindow));
  show();
  raise();
  return true;
}

void FrmWallpaper::OK_Click() {
  // No option chosen counts as centred.
  if (Apply(BitmapPath(), std::max(options_.chosen(), 0))) Unload();
}

// The bitmap first: only a whole bitmap is recorded and shown.
bool FrmWallpaper::Apply(const QString& bitmap, int option) {
  // option must be 0, 1 or 2; OK_Click keeps it at 0 or above.
  const Placement& placement = kPlacements[option];
  QSaveFile file(bitmap);
  // The calls run in order and stop at the first failure. QSaveFile replaces the bitmap only on
  // commit, so a failed write leaves the previous bitmap in place.
  const bool written = file.open(QIODevice::WriteOnly) && QImageWriter(&file, "bmp").write(wall_) && file.commit();
  if (!written) {
    // [N] in the message is replaced by the bitmap path.
    controls::Mensaje(context_.dialogs, text("MsgWallpaperNotSaved"), context_.state.programTitle, {{"[N]", bitmap}});
    return false;
  }
  // The registry's "Wallpaper" value gets the full path; win.ini and the desktop call get the
  // short form.
  const QString shortPath = ShortPath(bitmap);
  const QString winIni = WindowsFolder() + QLatin1String(names::kWinIni);
  SetRegValue(reg::Root::CurrentUser, kDesktopKey, QStringLiteral("Wallpaper"), reg::Kind::String, bitmap);
  WriteINI(winIni, kDesktopSection, QStringLiteral("wallpaper"), shortPath);
  // The same pair goes to both the registry and win.ini. For example, "Stretch" writes
  // TileWallpaper "0" and WallpaperStyle "2".
  for (const auto& [name, value] : {std::pair{"TileWallpaper", placement.tileWallpaper},
                                    std::pair{"WallpaperStyle", placement.style}}) {
    SetRegValue(reg::Root::CurrentUser, kDesktopKey, QString::fromLatin1(name), reg::Kind::String,
                QString::fromLatin1(value));
    WriteINI(winIni, kDesktopSection, QString::fromLatin1(name), QString::fromLatin1(value));
  }
  // The desktop is changed only after the records are written. A refusal is reported but still
  // returns true, because the records already hold the new wallpaper.
  const sys::DesktopWallpaperResult shown = setDesktop_(shortPath.toStdString(), placement.desktop);
  if (!shown.ok)
    controls::Mensaje(context_.dialogs, text("MsgWallpaperRefused"), context_.state.programTitle,
                      {{"[N]", QString::fromStdString(shown.error)}});
  return true;
}

void FrmWallpaper::Unload() { context_.windows.Unload(this); }

}  // namespace qv::manager
