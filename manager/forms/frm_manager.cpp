// The launcher's table, its outline and its five commands.
#include "manager/forms/frm_manager.h"

#include <QLabel>
#include <QMouseEvent>
#include <QPainter>

#include "controls/control_handles.h"
#include "controls/control_table.h"
#include "controls/qvbutton.h"
#include "controls/varios.h"
#include "controls/window_look.h"
#include "controls/window_shape.h"
#include "manager/core/backup.h"
#include "manager/core/mod_screen_saver.h"
#include "manager/language/apply_language.h"

namespace qv::manager {
namespace {

using controls::ControlDecl;
using controls::ControlKind;
using controls::QVButton;

// The window's fixed size is in twips, converted in Load; the background label spans 7335×3135
// twips inside it.
constexpr int kWidthTwips = 7680, kHeightTwips = 3885;
const controls::FontDecl kBold{.bold = true};

// Every launcher button shares left 5160, width 1995 and height 360, and only top differs. The
// rows go 165, 540, 1290, 1665, 2040, so the row at 915 stays empty because no index 2 is
// declared.
ControlDecl option(int index, const char* caption, const char* toolTip, int top, int marker) {
  return {.name = "Opcion", .index = index, .kind = ControlKind::Button, .marker = marker,
          .twips = {5160, top, 1995, 360}, .parent = "Forma", .caption = caption, .toolTip = toolTip,
          .font = kBold, .settings = controls::PushButtonLook()};
}

ControlDecl picture(const char* name, QRect twips, const QString& parent) {
  return {.name = name, .kind = ControlKind::Image, .twips = twips, .parent = parent};
}

}  // namespace

// The window is frameless and has no title bar, so dragging the panel (MouseDown) and the system
// menu added in Load take over moving and closing.
FrmManager::FrmManager(ManagerContext& context)
    : controls::Form(nullptr, Qt::FramelessWindowHint), context_(context) {
  setFont(controls::DesignedFont({.bold = true}));
  const std::vector<ControlDecl> table = {
      picture("Image1", {0, 0, 7335, 3135}, QString()),
      {.name = "Forma", .kind = ControlKind::Panel, .marker = 3, .twips = {0, 15, 7335, 3135},
       .settings = controls::WindowLook(controls::tipo::kPanel)},
      option(0, "Ejecutar", "Run the Screen Saver now!!!", 165, 0),
      option(1, "Configurar", "Edita las propiedades de tu screen saver.", 540, 0),
      option(3, "Acerca de...", "Acerca del autor, historia del programa, licencias, etc.", 1290, 0),
      option(4, "Ayuda", "Necesitas ayuda?", 1665, 0),
      option(5, "Salir", "", 2040, 1),
      picture("Img_logo", {45, 630, 2700, 2385}, "Forma"),
      picture("Img_logo_scr", {2115, 795, 2970, 1500}, "Forma"),
  };
  controls::BuildControls(this, table, controls_);
  const controls::ControlHandles handles(controls_, *this);
  forma_ = handles.take<QVButton>("Forma");
  image1_ = handles.take<QLabel>("Image1");
  logos_ = {handles.take<QLabel>("Img_logo"), handles.take<QLabel>("Img_logo_scr")};
  // Index 2 is skipped because the table declares no Opcion(2), and Opcion's switch has no case
  // for it either.
  for (int index : {0, 1, 3, 4, 5})
    connect(handles.take<QVButton>("Opcion", index), &QVButton::Click, this, [this, index] { Opcion(index); });
  connect(forma_, &QVButton::MouseDown, this, [this] { forma_->MoverForma(this); });
  Load();
}

void FrmManager::Load() {
  const QString folder = context_.state.installFolder;
  // File names are appended straight to installFolder, so it is taken to end with a path
  // separator. A file that fails to load leaves background_ null.
  background_.load(folder + QStringLiteral("launcher_fondo.png"));
  image1_->setPixmap(QPixmap::fromImage(background_));
  const auto showPicture = [this](QLabel* label, const QString& file) {
    // Each logo is scaled to the size its label already has from the table, keeping the aspect
    // ratio, and is centred in the label.
    label->setPixmap(QPixmap(file).scaled(label->size(), Qt::KeepAspectRatio, Qt::SmoothTransformation));
    label->setAlignment(Qt::AlignCenter);
    label->installEventFilter(this);
  };
  showPicture(logos_[0], folder + QStringLiteral("launcher_emblem.png"));
  showPicture(logos_[1], folder + QStringLiteral("logo_scr_chico.jpg"));
  setFixedSize(controls::PixelsFromTwips(kWidthTwips), controls::PixelsFromTwips(kHeightTwips));
  setWindowTitle(QStringLiteral("Quorvane Control Manager"));
  AddSystemMenu(this);
  // Black outside the picture's outline is cut away; a picture without black
  // (or none) leaves the window rectangular.
  const QRegion outline = MakeRegionFromPicture(background_, qRgb(0, 0, 0));
  if (!outline.isEmpty()) controls::ShapeWindow(this, outline);
  ApplyLanguage(context_.state, controls_, QString());
  controls::CentreOn(this, nullptr);
}

void FrmManager::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  // The desktop colour is painted first, so it shows wherever the picture does not reach,
  // including the whole window when background_ is null.
  painter.fillRect(rect(), controls::toQColor(controls::systemColor(controls::sys::kDesktop)));
  painter.drawImage(0, 0, background_);
}

// The pictures drag the window as the panel does.
bool FrmManager::eventFilter(QObject* watched, QEvent* event) {
  // The base result is returned unchanged, so the press still reaches the label.
  if (event->type() == QEvent::MouseButtonPress) forma_->MoverForma(this);
  return controls::Form::eventFilter(watched, event);
}

// kMenuWindow is the menu holder (FrmImages).
void FrmManager::Form_Unload() { context_.windows.Unload(kMenuWindow); }

void FrmManager::Opcion(int index) {
  switch (index) {
    case 0:
      RunScreenSaver(context_);
      return;
    case 1:
      // A fresh undo point when an OK dropped the start's backup.
      EnsureBackup(context_.state.installFolder);
      context_.windows.Show(kConfigWindow);
      return;
    case 3:
      context_.windows.Show(kAboutWindow);
      return;
    case 4:
      ShowHelp(context_);
      return;
    case 5:
      context_.windows.Unload(this);
      return;
    default:
      return;
  }
}

}  // namespace qv::manager
