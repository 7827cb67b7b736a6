// The language selector's table, its list of languages and the choice.
#include "language-selector/frm_language.h"

#include <QEvent>
#include <QGuiApplication>
#include <QListWidget>
#include <QScreen>

#include "controls/control_handles.h"
#include "controls/control_table.h"
#include "controls/qvbutton.h"
#include "controls/registro.h"
#include "controls/varios.h"
#include "controls/window_look.h"
#include "platform/system/layout_names.h"

namespace qv::language {
namespace {

using controls::ControlDecl;
using controls::ControlKind;
using controls::QVButton;

// kTitle is the caption of every message Ok shows, whether it reports a failure or the
// confirmation.
const QString kTitle = QStringLiteral("Quorvane Language selector");
// Registry key under LocalMachine whose "path" value TargetFile reads to find the install folder
// when no command line is given.
const QString kProductKey = QStringLiteral("Software\\Quorvane\\Quorvane Screen Saver");

// A push button (Enter presses the default one, Escape the cancel one) with
// its hover edge.
controls::QVButtonDefinition button(controls::QVButtonDefinition look, int hoverEdge) {
  // The look arrives by value, so setting "CtrlEffectHover" changes only this copy; the table
  // passes 5 for the close button and 1 for Ok.
  look.set("CtrlEffectHover", hoverEdge);
  return look;
}

std::vector<ControlDecl> table() {
  return {
      {.name = "forma", .kind = ControlKind::Panel, .marker = 3, .twips = {0, 0, 4590, 3990},
       .caption = "Quorvane Language Selector", .settings = controls::WindowLook(controls::tipo::kWindowPanel)},
      {.name = "Btn_close", .kind = ControlKind::Button, .marker = 3, .twips = {4035, 105, 375, 345},
       .parent = "forma", .caption = "X", .toolTip = "Close this window and use the English interface.",
       .settings = button(controls::CancelButtonLook(), 5)},
      {.name = "Btn_addNow", .kind = ControlKind::Button, .marker = 3, .twips = {225, 1995, 1755, 390},
       .parent = "forma", .caption = "Ok", .toolTip = "Accept the selected language.", .settings = button(controls::DefaultButtonLook(), 1)},
      {.name = "List1", .kind = ControlKind::ListBox, .marker = 3, .twips = {225, 855, 4155, 1110},
       .parent = "forma"},
      {.name = "Lbl_form", .index = 0, .kind = ControlKind::Label, .marker = 3, .twips = {225, 600, 2775, 255},
       .parent = "forma", .caption = "Select your language (if available)"},
      {.name = "Label1", .index = 0, .kind = ControlKind::Label, .marker = 3, .twips = {255, 2565, 4095, 1170},
       .parent = "forma",
       .caption = "Quorvane is multilingual, that's why you are allowed to turn this screen saver into your own "
                  "language. More languages will be included soon.",
       .settings = {{"Alignment", 2}, {"ForeColor", 0x8000000C}}},
      {.name = "Shape1", .kind = ControlKind::Shape, .twips = {225, 2535, 4170, 1260}, .parent = "forma",
       .settings = {{"BorderColor", 0x80000003}}},
  };
}

}  // namespace

// A command line is returned untrimmed and unchecked. Otherwise the registry folder is used unless
// GetRegValue answers "Not Found" or blank text, which gives an empty string. A '/' is added only
// when missing: "C:/Q" gives "C:/Q/" plus the file name, and "C:/Q/" gets the file name directly.
QString TargetFile(const QString& commandLine) {
  if (!commandLine.isEmpty()) return commandLine;
  const QString folder = GetRegValue(reg::Root::LocalMachine, kProductKey, QStringLiteral("path"));
  if (folder == QLatin1String("Not Found") || folder.trimmed().isEmpty()) return QString();
  const QLatin1String file(names::kLanguagesFile);
  return folder.endsWith(QLatin1Char('/')) ? folder + file : folder + QLatin1Char('/') + file;
}

// WA_DeleteOnClose makes close() delete the window, and main quits on its destroyed signal.
// BuildControls fills controls_ before the handles look into it, and Load runs last because it
// needs forma_ for the size and list_ for the languages.
FrmLanguage::FrmLanguage(const QString& target, controls::Dialogs& dialogs)
    : QWidget(nullptr, Qt::FramelessWindowHint | Qt::Tool), target_(target), dialogs_(dialogs) {
  setFont(controls::DesignedFont({.bold = true}));
  setAttribute(Qt::WA_DeleteOnClose);
  const std::vector<ControlDecl> declarations = table();
  controls::BuildControls(this, declarations, controls_);
  const controls::ControlHandles handles(controls_, *this);
  list_ = handles.take<QListWidget>("List1");
  forma_ = handles.take<QVButton>("forma");
  connect(handles.take<QVButton>("Btn_addNow"), &QVButton::Click, this, &FrmLanguage::Ok);
  connect(handles.take<QVButton>("Btn_close"), &QVButton::Click, this, &QWidget::close);
  // A press on the panel starts MoverForma, which lets the frameless window be dragged.
  connect(forma_, &QVButton::MouseDown, this, [this] { forma_->MoverForma(this); });
  // eventFilter only sees this label's events, so its presses drag the window the same way the
  // panel's do.
  handles.take<QWidget>("Label1", 0)->installEventFilter(this);
  Load();
}

void FrmLanguage::Load() {
  // The window takes the size of the "forma" panel that BuildControls made from its declared
  // twips.
  setFixedSize(forma_->size());
  setWindowTitle(QStringLiteral("Language Updater"));
  if (const QScreen* screen = QGuiApplication::primaryScreen())
    move(screen->geometry().center() - rect().center());
  // No file means no read. The value is a '|'-separated list, so "English|French" gives two rows,
  // with the first one selected.
  const QString available = target_.isEmpty() ? QString() : ReadINI(target_, "LANGUAGES", "available", QString());
  if (!available.isEmpty()) {
    list_->addItems(available.split(QLatin1Char('|')));
    list_->setCurrentRow(0);
  }
  PutWindowOnTop(this, true);
}

// The explanation drags the window too.
bool FrmLanguage::eventFilter(QObject* watched, QEvent* event) {
  // The press is still passed on, because the base filter lets the label handle it as well.
  if (event->type() == QEvent::MouseButtonPress) forma_->MoverForma(this);
  return QWidget::eventFilter(watched, event);
}

// The confirmation follows a write that worked; otherwise the user is told
// why nothing changed and the window stays.
void FrmLanguage::Ok() {
  // An empty list follows from an empty target or from a file with no "available" key.
  if (list_->count() == 0) {
    dialogs_.Information(QStringLiteral("No language can be chosen: the language file lists none."), kTitle);
    return;
  }
  const QListWidgetItem* chosen = list_->currentItem();
  // With rows present but none current, Ok does nothing and shows no message.
  if (!chosen) return;
  // The choice goes to the "Default" key of [LANGUAGES] in the same file Load read from.
  if (target_.isEmpty() || !WriteINI(target_, "LANGUAGES", "Default", chosen->text())) {
    dialogs_.Information(QStringLiteral("The language could not be saved in %1.").arg(target_), kTitle);
    return;
  }
  dialogs_.Information(QStringLiteral("Selection Done!!!"), kTitle);
  // Because of WA_DeleteOnClose this deletes the window, which ends the program.
  close();
}

}  // namespace qv::language
