// The media browser's table, its folder and file lists, audition and the
// accept and cancel paths.
#include "manager/lists/frm_media_browser.h"

#include <QGuiApplication>
#include <QLineEdit>
#include <QListWidget>
#include <QScreen>

#include "controls/control_handles.h"
#include "controls/control_table.h"
#include "controls/mci.h"
#include "controls/qvbutton.h"
#include "controls/varios.h"
#include "controls/window_look.h"
#include "manager/language/apply_language.h"
#include "manager/language/language_text.h"
#include "manager/lists/chosen_files.h"
#include "manager/lists/folder_tree.h"
#include "manager/lists/folder_tree_path_line.h"
#include "platform/system/files.h"
#include "platform/system/path_text.h"
#include "platform/system/user_folders.h"

namespace qv::manager {
namespace {

using controls::ControlDecl;
using controls::ControlKind;
using controls::FontDecl;

const FontDecl kBold{.bold = true};
const QString kTitle = QStringLiteral("Media Browser");

// A function-local static, so every browser in one run of the program shares the same remembered
// folder; it starts empty.
QString& rememberedFolder() {
  static QString folder;
  return folder;
}

}  // namespace

QString RememberedMediaFolder() { return rememberedFolder(); }
void SetRememberedMediaFolder(const QString& folder) { rememberedFolder() = folder; }

// Builds the window's controls from a declaration table, takes the ones it keeps by name, and
// wires folder changes, double clicks and the buttons to this class's slots.
FrmMediaBrowser::FrmMediaBrowser(ManagerContext& context, QWidget* owner, clock::Clock& clock,
                                 media::CommandInterface& media)
    : QDialog(owner, Qt::FramelessWindowHint | Qt::Tool), context_(context) {
  setModal(true);
  setWindowTitle(kTitle);
  setFont(controls::DesignedFont());
  // Each entry gives a control's name, kind, twips rectangle (left, top, width, height) and
  // parent; Custom entries supply the factory that makes the widget. Every other control sits on
  // the SoundForma panel.
  const std::vector<ControlDecl> table = {
      {.name = "SoundForma", .kind = ControlKind::Panel, .marker = 1, .twips = {0, 0, 6615, 5520},
       .caption = "Multimedia Browser", .font = kBold,
       .settings = controls::WindowLook(controls::tipo::kWindowPanel)},
      {.name = "Txt_FolderPath", .kind = ControlKind::TextBox, .marker = 2, .twips = {120, 570, 6375, 330},
       .parent = "SoundForma", .toolTip = "Escribe una carpeta y pulsa Enter para abrirla"},
      {.name = "FolderTreeview1", .kind = ControlKind::Custom, .marker = 3, .twips = {120, 990, 3135, 3810},
       .parent = "SoundForma", .make = [](QWidget* parent) -> QWidget* { return new FolderTree(parent); }},
      {.name = "File1", .kind = ControlKind::Custom, .marker = 3, .twips = {3360, 990, 3135, 3810},
       .parent = "SoundForma", .make = [](QWidget* parent) -> QWidget* { return new QListWidget(parent); }},
      {.name = "MCI1", .kind = ControlKind::Custom, .marker = 0, .twips = {120, 4890, 480, 480},
       .parent = "SoundForma", .toolTip = "Reproductor",
       .make = [&clock, &media](QWidget* parent) -> QWidget* { return new MCI(parent, clock, media); }},
      {.name = "Midi_play", .kind = ControlKind::Button, .marker = 1, .twips = {720, 4950, 1200, 360},
       .parent = "SoundForma", .caption = "Play", .font = kBold, .settings = controls::PushButtonLook()},
      {.name = "Midi_stop", .kind = ControlKind::Button, .marker = 1, .twips = {2055, 4950, 1200, 360},
       .parent = "SoundForma", .caption = "Stop", .font = kBold, .settings = controls::PushButtonLook()},
      {.name = "Btn_SoundAceptar", .kind = ControlKind::Button, .marker = 1, .twips = {3360, 4950, 1500, 360},
       .parent = "SoundForma", .caption = "Aceptar", .font = kBold, .settings = controls::DefaultButtonLook()},
      {.name = "Btn_SoundCancelar", .kind = ControlKind::Button, .marker = 1, .twips = {4995, 4950, 1500, 360},
       .parent = "SoundForma", .caption = "Cancelar", .font = kBold, .settings = controls::CancelButtonLook()},
      {.name = "Cerrar", .kind = ControlKind::Button, .marker = 3, .twips = {6135, 90, 360, 315},
       .parent = "SoundForma", .caption = "X", .font = kBold, .settings = controls::PushButtonLook()},
      {.name = "Minimizar", .kind = ControlKind::Button, .marker = 3, .twips = {5760, 90, 360, 315},
       .parent = "SoundForma", .caption = "-", .font = kBold, .settings = controls::PushButtonLook()},
  };
  controls::BuildControls(this, table, controls_, clock);
  // The names passed to take must match the table's names exactly.
  const controls::ControlHandles handles(controls_, *this);
  forma_ = handles.take<controls::QVButton>("SoundForma");
  tree_ = handles.take<FolderTree>("FolderTreeview1");
  fileView_ = handles.take<QListWidget>("File1");
  player_ = handles.take<MCI>("MCI1");
  player_->show();
  // Load sets the selection mode again on each opening.
  fileView_->setSelectionMode(QAbstractItemView::ExtendedSelection);
  // The window is frameless, so the SoundForma panel is the whole window and its size fixes the
  // dialog's size.
  setFixedSize(forma_->size());

  tree_->ShowUserPlaces(sys::UserFolder::Music);
  LinkPathLine(handles.take<QLineEdit>("Txt_FolderPath"), tree_, context_);
  connect(tree_, &FolderTree::FolderChanged, this, &FrmMediaBrowser::folderChanged);
  // PlayCurrent plays the current row, so the double-clicked item is made current before it is
  // called.
  connect(fileView_, &QListWidget::itemDoubleClicked, this, [this](QListWidgetItem* item) {
    fileView_->setCurrentItem(item);
    PlayCurrent();
  });
  // Connects the named button's Click signal to a member slot; the lambda exists only while the
  // constructor runs.
  const auto onClick = [this, &handles](const char* name, void (FrmMediaBrowser::*handler)()) {
    connect(handles.take<controls::QVButton>(name), &controls::QVButton::Click, this, handler);
  };
  onClick("Midi_play", &FrmMediaBrowser::PlayCurrent);
  onClick("Midi_stop", &FrmMediaBrowser::StopPlaying);
  onClick("Btn_SoundAceptar", &FrmMediaBrowser::Accept);
  onClick("Btn_SoundCancelar", &FrmMediaBrowser::Cancel);
  onClick("Cerrar", &FrmMediaBrowser::Cancel);
  // With no frame to drag, pressing on the panel moves the window.
  connect(forma_, &controls::QVButton::MouseDown, this, [this] { forma_->MoverForma(this); });
}

FrmMediaBrowser::~FrmMediaBrowser() = default;

// Must run before each exec: it resets the cancelled flag and the previous result, applies the
// language and pattern, and picks the start folder.
void FrmMediaBrowser::Load(const QString& pattern, int multi) {
  cancelled_ = false;
  resultPaths_.clear();
  AddSystemMenu(this);
  ApplyLanguage(context_.state, controls_, QString());
  setWindowTitle(TextOrDesigned(context_.state, QStringLiteral("FrmMediaBrowser.cap"), kTitle));
  files_.setPattern(pattern.isEmpty() ? QString::fromLatin1(kMusicPattern) : pattern);
  // Only kOneFile (0) gives single selection; any other value, kSeveralFiles (2) included, allows
  // several files.
  fileView_->setSelectionMode(multi == kOneFile ? QAbstractItemView::SingleSelection
                                                : QAbstractItemView::ExtendedSelection);
  // With no remembered folder, the start is the Windows folder with "media/" appended.
  const QString start = RememberedMediaFolder().isEmpty() ? WindowsFolder() + QStringLiteral("media/")
                                                          : RememberedMediaFolder();
  // A folder that is gone gives way to the user's music folder. Either way
  // the list shows the tree's folder afresh, with this pattern and no
  // selection.
  tree_->setSelectedFolder(sys::folderExists(start) ? start : sys::userFolder(sys::UserFolder::Music));
  if (!tree_->SelectedFolder().isEmpty()) folderChanged(tree_->SelectedFolder());
  fileView_->setFocus();  // the keyboard starts on the files, not on the title band's buttons
  centreOnOwner();
}

bool FrmMediaBrowser::ShowFolder(const QString& folder) { return tree_->setSelectedFolder(folder); }

// Points the file list at the folder, remembers it at once, and refills the list from
// files_.Names() in the same order. Row i therefore stands for Names()[i], which PlayCurrent and
// Accept rely on.
void FrmMediaBrowser::folderChanged(const QString& folder) {
  files_.setPath(folder);
  SetRememberedMediaFolder(folder);
  fileView_->clear();
  for (const QString& name : files_.Names()) fileView_->addItem(sys::pathShown(name));
}

// Aligns the dialog's centre with the owner's centre in global coordinates. For example, with the
// owner's centre at (800, 500), a 441 by 368 dialog has its rect centre at (220, 183) and moves to
// (580, 317).
void FrmMediaBrowser::centreOnOwner() {
  if (QWidget* owner = parentWidget()) {
    move(owner->mapToGlobal(owner->rect().center()) - rect().center());
  } else if (QScreen* screen = QGuiApplication::primaryScreen()) {
    move(screen->geometry().center() - rect().center());
  }
}

void FrmMediaBrowser::PlayCurrent() {
  // currentRow is -1 when no item is current, and nothing plays then.
  const int row = fileView_->currentRow();
  if (row >= 0 && row < files_.Names().size()) player_->PlayFile(files_.FullPath(files_.Names()[row]));
}

void FrmMediaBrowser::StopPlaying() { player_->StopPlay(); }

// Files deleted since the folder was listed are named and left out; when
// none of the selected files is left, the window stays open on the folder
// read anew.
void FrmMediaBrowser::Accept() {
  // Stops the audition before the selection is checked, even when the window then stays open.
  StopPlaying();
  QStringList selected;
  // Walks the rows in order, so the result keeps the list's order rather than the order of clicks.
  for (int row = 0; row < fileView_->count(); ++row)
    if (fileView_->item(row)->isSelected()) selected << files_.Names()[row];
  // With nothing selected, the window stays open and nothing changes.
  if (selected.isEmpty()) return;
  const QStringList chosen = ChosenFilesStillThere(context_, files_, selected);
  if (chosen.isEmpty()) return tree_->Refresh();
  resultPaths_ = chosen;
  cancelled_ = false;
  QDialog::accept();
}

void FrmMediaBrowser::Cancel() {
  // Set before reject, so Result answers nullopt even if resultPaths_ holds paths from an earlier
  // call.
  cancelled_ = true;
  StopPlaying();
  QDialog::reject();
}

// Routes Escape and window-manager closes through Cancel. Cancel calls QDialog::reject directly,
// not this override, so the two do not call each other in a loop.
void FrmMediaBrowser::reject() { Cancel(); }

void FrmMediaBrowser::done(int result) {
  // QDialog's accept and reject both end in done, so playback stops on every way of closing.
  StopPlaying();
  QDialog::done(result);
}

std::optional<QStringList> FrmMediaBrowser::Result() const {
  // An accepted dialog with an empty list also answers nullopt.
  if (cancelled_ || resultPaths_.isEmpty()) return std::nullopt;
  return resultPaths_;
}

std::optional<QStringList> ImportarSonidos(ManagerContext& context, QWidget* owner, const QString& filtro,
                                           int multi) {
  // The dialog lives on the stack, using the constructor's default clock and media.
  FrmMediaBrowser browser(context, owner);
  browser.Load(filtro, multi);
  const int answer = browser.exec();
  // Any answer other than Accepted, such as Escape or a close, gives nullopt without consulting
  // Result.
  if (answer != QDialog::Accepted) return std::nullopt;
  return browser.Result();
}

}  // namespace qv::manager
