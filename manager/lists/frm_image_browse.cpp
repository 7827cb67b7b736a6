// The image browser's table, its folder and file handling, the preview and
// the results.
#include "manager/lists/frm_image_browse.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QHash>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QMouseEvent>
#include <QRandomGenerator>
#include <QScreen>

#include <algorithm>
#include <array>
#include <cmath>

#include "controls/control_handles.h"
#include "controls/control_table.h"
#include "controls/qvbutton.h"
#include "controls/varios.h"
#include "controls/window_look.h"
#include "manager/language/apply_language.h"
#include "manager/language/language_text.h"
#include "manager/lists/chosen_files.h"
#include "manager/lists/folder_tree.h"
#include "manager/lists/folder_tree_path_line.h"
#include "manager/lists/image_info.h"
#include "platform/system/files.h"
#include "platform/system/layout_names.h"
#include "platform/system/path_text.h"
#include "platform/system/user_folders.h"
#include "platform/xshow/widget/xshow.h"

namespace qv::manager {
namespace {

using controls::ControlDecl;
using controls::ControlKind;
using controls::FontDecl;
using controls::QVButton;

constexpr int kPreviewPace = 12;
// The timer's period, in milliseconds, for checking whether the pending preview has been decoded.
constexpr int kPreviewPollMs = 10;
// The fewest columns fitColumns aims for across the list's width.
constexpr int kColumns = 3;
// The effects a preview with transitions picks from; 57 twice, as designed.
constexpr std::array<int, 8> kPreviewEffects{116, 114, 109, 84, 69, 59, 57, 57};
const FontDecl kBold{.bold = true};
const QString kDimensionCaption = QStringLiteral("Dimensión:");

// 1 + the whole number nearest to 7r (halves to even): the k-th effect.
int randomPreviewEffect() {
  // r lies in [0, 1), so k runs from 1 to 8; for example, r = 0.5 gives 3.5, which rounds to 4, so
  // k = 5 and entry 4 is used. The first and last entries get half the share of the others.
  const double r = QRandomGenerator::global()->generateDouble();
  const int k = 1 + static_cast<int>(std::nearbyint(7.0 * r));
  return kPreviewEffects[size_t(k - 1)];
}

// The width of the widest shown name: the sum of its characters' advances,
// each measured once (kerning only tightens a name), so a folder of
// thousands of pictures is measured without laying out each name. A byte
// that is no UTF-8 (U+F780..U+F7FF in path text) shows as the replacement
// character.
int widestName(const std::vector<PathEntry>& entries, const QFontMetrics& metrics) {
  // Cache of advances for code points below 256; -1 marks one not measured yet.
  std::array<int, 256> latin;
  latin.fill(-1);
  QHash<char16_t, int> others;
  const int stray = metrics.horizontalAdvance(QChar(QChar::ReplacementCharacter));
  const auto advance = [&](QChar c) {
    const char16_t u = c.unicode();
    if (u < latin.size()) {
      int& known = latin[u];
      if (known < 0) known = metrics.horizontalAdvance(c);
      return known;
    }
    // Each stray byte measures as one replacement character, the way pathShown shows it.
    if (u >= 0xF780 && u <= 0xF7FF) return stray;
    auto known = others.constFind(u);
    if (known == others.cend()) known = others.insert(u, metrics.horizontalAdvance(c));
    return *known;
  };
  int widest = 0;
  for (const PathEntry& e : entries) {
    int width = 0;
    for (const QChar c : e.text) width += advance(c);
    widest = std::max(widest, width);
  }
  return widest;
}

}  // namespace

// Semicolon-separated wildcards handed to `fileList_.setPattern`; Open can replace them for one
// use.
const QString FrmImageBrowse::kPicturePattern =
    QStringLiteral("*.bmp;*.jpg;*.jpeg;*.gif;*.png;*.emf;*.wmf;*.dib;*.pcd;*.pcx;*.psd;*.psp;*.tga;*.tif;*.tiff;"
                   "*.heic;*.heif;*.avif;*.jxl");

FrmImageBrowse::FrmImageBrowse(ManagerContext& context, QWidget* owner, clock::Clock& clock)
    : QDialog(owner, Qt::FramelessWindowHint | Qt::Tool),
      context_(context),
      poll_(clock.createTimer()),
      menu_(context.state, this, SelectionMenu::Anchor::TopLeft) {
  poll_->setInterval(kPreviewPollMs);
  // The timer only drives pollPreview; preview and pollPreview switch it on and off.
  poll_->onTimeout([this] { pollPreview(); });
  setFont(controls::DesignedFont({.bold = true}));
  // Positions are in twips. "Btn_Cancelar" appears twice, told apart by index: 1 is the title
  // band's "X" and 0 is the bottom button, and both cancel.
  const std::vector<ControlDecl> table = {
      {.name = "Forma", .kind = ControlKind::Panel, .marker = 1, .twips = {0, 0, 9000, 7020},
       .caption = "Selecciona las imágenes a agregar a tu lista",
       .settings = controls::WindowLook(controls::tipo::kWindowPanel)},
      {.name = "Minimizar", .kind = ControlKind::Button, .marker = 3, .twips = {8160, 75, 360, 315},
       .parent = "Forma", .caption = "-", .font = kBold, .settings = controls::PushButtonLook()},
      {.name = "Btn_Cancelar", .index = 1, .kind = ControlKind::Button, .marker = 3, .twips = {8535, 75, 345, 315},
       .parent = "Forma", .caption = "X", .font = kBold, .settings = controls::PushButtonLook()},
      {.name = "Txt_FolderPath", .kind = ControlKind::TextBox, .marker = 2, .twips = {150, 540, 8700, 330},
       .parent = "Forma", .toolTip = "Escribe una carpeta y pulsa Enter para abrirla"},
      {.name = "FolderTreeview1", .kind = ControlKind::Custom, .marker = 3, .twips = {150, 960, 3000, 5280},
       .parent = "Forma", .make = [](QWidget* parent) -> QWidget* { return new FolderTree(parent); }},
      {.name = "Lst_Filenames", .kind = ControlKind::Custom, .marker = 3, .twips = {3270, 960, 5580, 2880},
       .parent = "Forma", .make = [](QWidget* parent) -> QWidget* { return new QListView(parent); }},
      {.name = "Previewer1", .kind = ControlKind::Custom, .marker = 0, .twips = {3270, 3960, 3600, 2280},
       .parent = "Forma", .make = [](QWidget* parent) -> QWidget* { return new xshow::XShow(parent); }},
      {.name = "Chk_UseTransitions", .kind = ControlKind::CheckBox, .marker = 1, .twips = {7020, 3960, 1830, 540},
       .parent = "Forma", .caption = "Usar Transiciones",
       .toolTip = "Si deseas usar transiciones para tener una vista previa de tus imagenes. Selecciona esta opción"},
      {.name = "Dimension", .kind = ControlKind::Label, .marker = 1, .twips = {7020, 4620, 1830, 540},
       .parent = "Forma", .caption = kDimensionCaption, .font = kBold},
      {.name = "Btn_Aceptar", .kind = ControlKind::Button, .marker = 1, .twips = {150, 6420, 2400, 420},
       .parent = "Forma", .caption = "Agregar Imágenes", .font = kBold, .settings = controls::DefaultButtonLook()},
      {.name = "Btn_AgregarCarpeta", .kind = ControlKind::Button, .marker = 1, .twips = {2700, 6420, 2400, 420},
       .parent = "Forma", .caption = "Agregar esta carpeta", .font = kBold, .settings = controls::PushButtonLook()},
      {.name = "Btn_Cancelar", .index = 0, .kind = ControlKind::Button, .marker = 1, .twips = {5250, 6420, 1800, 420},
       .parent = "Forma", .caption = "Cancelar", .font = kBold, .settings = controls::CancelButtonLook()},
  };
  controls::BuildControls(this, table, controls_);
  const controls::ControlHandles handles(controls_, *this);
  auto* forma = handles.take<QVButton>("Forma");
  tree_ = handles.take<FolderTree>("FolderTreeview1");
  list_ = handles.take<QListView>("Lst_Filenames");
  previewer_ = handles.take<xshow::XShow>("Previewer1");
  previewer_->setFocusPolicy(Qt::NoFocus);  // a picture: nothing to do with keys
  useTransitions_ = handles.take<QCheckBox>("Chk_UseTransitions");
  dimension_ = handles.take<QLabel>("Dimension");

  list_->setModel(&files_);
  list_->setUniformItemSizes(true);
  // Top-to-bottom flow with wrapping lays names out in columns; fitColumns sets each column's
  // width through the grid size.
  list_->setFlow(QListView::TopToBottom);
  list_->setWrapping(true);
  list_->setResizeMode(QListView::Adjust);
  fitColumns();
  list_->setEditTriggers(QAbstractItemView::NoEditTriggers);
  // The viewport's events go to eventFilter, for resizes and right-button releases.
  list_->viewport()->installEventFilter(this);
  list_->setFocus();  // the keyboard starts on the pictures, not on the title band's buttons

  AddSystemMenu(this);
  setFixedSize(forma->size());
  PutWindowOnTop(this, true);
  ApplyLanguage(context_.state, controls_, QString());
  setWindowTitle(forma->Caption());
  previewer_->setKeepProportions(true);
  previewer_->setPace(kPreviewPace);
  // `tag_` starts as "-", so this empty preview is not skipped and the logo shows.
  preview(QString());
  // The language's text for the size label, with the built-in caption as a fallback; sizeText
  // builds on it.
  dimensionText_ = CaptionText(context_.state, QStringLiteral("Dimension.cap"), kDimensionCaption);

  fileList_.setPattern(kPicturePattern);
  tree_->ShowUserPlaces(sys::UserFolder::Pictures);
  LinkPathLine(handles.take<QLineEdit>("Txt_FolderPath"), tree_, context_);
  connect(tree_, &FolderTree::FolderChanged, this, &FrmImageBrowse::folderChanged);
  connect(list_, &QListView::clicked, this, [this](const QModelIndex& index) { ClickFile(index.row()); });
  connect(handles.take<QVButton>("Btn_Aceptar"), &QVButton::Click, this, &FrmImageBrowse::Accept);
  auto* folderButton = handles.take<QVButton>("Btn_AgregarCarpeta");
  folderButton_ = folderButton;
  // Hidden until OfferFolder(true); AcceptFolder also refuses while it is hidden.
  folderButton->hide();
  connect(folderButton, &QVButton::Click, this, &FrmImageBrowse::AcceptFolder);
  connect(handles.take<QVButton>("Btn_Cancelar", 0), &QVButton::Click, this, &FrmImageBrowse::Cancel);
  connect(handles.take<QVButton>("Btn_Cancelar", 1), &QVButton::Click, this, &FrmImageBrowse::Cancel);
  connect(handles.take<QVButton>("Minimizar"), &QVButton::Click, this, &FrmImageBrowse::minimiseWithOwner);
  // Pressing on the panel moves the frameless window.
  connect(forma, &QVButton::MouseDown, this, [this, forma] { forma->MoverForma(this); });
}

FrmImageBrowse::~FrmImageBrowse() = default;

void FrmImageBrowse::Open(const QString& folder, const QString& pattern) {
  // Earlier results are cleared, so a reused window does not hand back a past choice.
  result_.clear();
  chosenFolder_.clear();
  if (!pattern.isEmpty()) fileList_.setPattern(pattern);
  if (!folder.isEmpty()) tree_->setSelectedFolder(folder);
}

QString FrmImageBrowse::ResultFolder() const { return tree_->SelectedFolder(); }

void FrmImageBrowse::folderChanged(const QString& folder) {
  fileList_.setPath(folder);
  std::vector<PathEntry> entries;
  entries.reserve(size_t(fileList_.Names().size()));
  // Entries start unticked; only the name and full path come from the listing.
  for (const QString& name : fileList_.Names()) entries.push_back({name, fileList_.FullPath(name), 0, false});
  files_.replaceAll(std::move(entries));
  fitColumns();
  // A folder with pictures keeps the previous preview until a file is clicked.
  if (files_.rowCount() == 0) preview(QString());
}

// Three columns to the list's width, wider when a name needs it, up to one
// column as wide as the list: a name is cut only where even that is short.
void FrmImageBrowse::fitColumns() {
  const int room = list_->viewport()->width();
  int needed = 0;
  if (const PathEntry* first = files_.entry(0)) {
    const QFontMetrics metrics = list_->fontMetrics();
    // `besideText` is what an item needs besides its text (its icon and margins), measured on the
    // first entry.
    const int besideText = list_->sizeHintForIndex(files_.index(0)).width() -
                           metrics.horizontalAdvance(sys::pathShown(first->text));
    needed = besideText + widestName(files_.entries(), metrics) + 2;
  }
  // The width is at least a third of the room and at most all of it: with room 600, needed 150
  // gives 198, 400 stays 400, and 900 gives 600.
  const int width = std::clamp(needed, room / kColumns - 2, room);
  const QSize grid(width, list_->fontMetrics().height() + 4);
  // Set only on change, so resizes that keep the grid do not lay the list out again.
  if (list_->gridSize() != grid) list_->setGridSize(grid);
}

void FrmImageBrowse::ClickFile(int index) {
  const PathEntry* entry = files_.entry(index);
  // An out-of-range row has no entry and is ignored.
  if (!entry) return;
  // The size comes from the header at once, before the picture itself is decoded.
  dimension_->setText(sizeText(entry->fullPath));
  preview(entry->fullPath);
}

// The size from the picture's header, or the bare label when it has none.
QString FrmImageBrowse::sizeText(const QString& path) const {
  const QSize size = UprightPictureSize(path);
  if (!size.isValid()) return dimensionText_;
  return QStringLiteral("%1 %2X%3").arg(dimensionText_).arg(size.width()).arg(size.height());
}

void FrmImageBrowse::preview(const QString& path) {
  // A path already shown or already being decoded changes nothing; an empty path skips only the
  // first check, so the logo can always replace a pending picture.
  if (tag_ == path || (pending_ == path && !path.isEmpty())) return;
  if (path.isEmpty()) {
    pending_.clear();
    poll_->setEnabled(false);
    return showPicture(path);
  }
  // A newer path replaces `pending_`; pollPreview waits for that one, so the last click wins.
  pending_ = path;
  previewer_->setStretch(true);
  previewer_->preparePicture(path);
  poll_->setEnabled(true);
}

void FrmImageBrowse::pollPreview() {
  // Waits until the picture in `pending_` is ready; an older decode finishing does not count.
  if (pending_.isEmpty() || !previewer_->pictureReady(pending_)) return;
  poll_->setEnabled(false);
  // Copied before clearing, since showPicture takes the path by reference.
  const QString path = pending_;
  pending_.clear();
  showPicture(path);
}

// A picture that cannot be loaded shows no size, and its next click tries again.
void FrmImageBrowse::showPicture(const QString& path) {
  previewer_->stop();
  previewer_->setStretch(!path.isEmpty());
  // An empty path shows the logo from the install folder.
  const QString file = path.isEmpty() ? context_.state.installFolder + QLatin1String(names::kPreviewLogo) : path;
  // A failed load of a real picture keeps `tag_`, so the next click on it tries again; a failed
  // logo load still carries on.
  if (!previewer_->loadPicture(file) && !path.isEmpty()) {
    dimension_->setText(dimensionText_);
    return;
  }
  tag_ = path;
  // Effect 0 shows the picture without a transition.
  previewer_->setEffect(useTransitions_->isChecked() ? randomPreviewEffect() : 0);
  previewer_->setFromScreen(true);
  previewer_->start();
}

// The ticks change without a click, so the preview stays as it is.
void FrmImageBrowse::ActionMenu(SelectionCommand command) { Retick(files_, command); }

// Files deleted since the folder was listed are named and left out; when
// none of the ticked files is left, the window stays open on the folder
// read anew.
void FrmImageBrowse::Accept() {
  QStringList ticked;
  for (const PathEntry& e : files_.entries())
    if (e.ticked) ticked << e.text;
  // With nothing ticked, the click does nothing and the window stays open.
  if (ticked.isEmpty()) return;
  const QStringList chosen = ChosenFilesStillThere(context_, fileList_, ticked);
  // ChosenFilesStillThere reports the missing files; when none is left, the tree reads the folder
  // anew and the window stays open.
  if (chosen.isEmpty()) return tree_->Refresh();
  result_ = chosen;
  accept();
}

void FrmImageBrowse::OfferFolder(bool offered) { folderButton_->setVisible(offered); }

// The folder is kept without a trailing "/", as a file's path is.
void FrmImageBrowse::AcceptFolder() {
  QString folder = tree_->SelectedFolder();
  while (folder.size() > 1 && folder.endsWith(QLatin1Char('/'))) folder.chop(1);
  if (folder.isEmpty() || !folderButton_->isVisible()) return;
  result_.clear();
  chosenFolder_ = folder;
  accept();
}

void FrmImageBrowse::Cancel() {
  result_.clear();
  chosenFolder_.clear();
  reject();
}

void FrmImageBrowse::closeEvent(QCloseEvent* event) {
  // Closing the window by other means leaves no paths to return.
  result_.clear();
  QDialog::closeEvent(event);
}

// A right-button release over the list offers tick all, untick all and
// invert; a list that changes size fits its columns again.
bool FrmImageBrowse::eventFilter(QObject* watched, QEvent* event) {
  if (watched == list_->viewport() && event->type() == QEvent::Resize) fitColumns();
  // The release is consumed even when the menu is dismissed without a choice.
  if (watched == list_->viewport() && event->type() == QEvent::MouseButtonRelease &&
      static_cast<QMouseEvent*>(event)->button() == Qt::RightButton) {
    if (const std::optional<SelectionCommand> command =
            menu_.Choose(static_cast<QMouseEvent*>(event)->globalPosition().toPoint()))
      ActionMenu(*command);
    return true;
  }
  return QDialog::eventFilter(watched, event);
}

// A window without a task-bar entry, minimised alone, could not be brought
// back: its owner goes down with it and brings it back.
void FrmImageBrowse::minimiseWithOwner() {
  // The owner goes first, so the browser is minimised along with it.
  if (QWidget* owner = parentWidget()) owner->window()->showMinimized();
  showMinimized();
}

std::optional<QStringList> ImageBrowser::ImportarImagenes(QString& folder, const QString& pattern, QWidget* owner,
                                                          QString* chosenFolder) {
  FrmImageBrowse window(context_, owner);
  window.OfferFolder(chosenFolder != nullptr);
  const QString start = folder.isEmpty() ? resultFolder_ : folder;
  // The start folder falls back to the last accepted folder, then to the user's pictures folder
  // when that is empty or gone.
  window.Open(sys::folderExists(start) ? start : sys::userFolder(sys::UserFolder::Pictures), pattern);
  // Centred on the owner's window, or else on the primary screen.
  if (owner)
    window.move(owner->window()->geometry().center() - window.rect().center());
  else if (const QScreen* screen = QGuiApplication::primaryScreen())
    window.move(screen->geometry().center() - window.rect().center());
  const bool exited = window.exec() == QDialog::Accepted;
  const bool tookFolder = exited && chosenFolder && !window.ChosenFolder().isEmpty();
  // Accepted needs the dialog's accept plus either a taken folder (possible only when
  // `chosenFolder` was given) or some paths.
  const bool accepted = exited && (tookFolder || !window.ResultPaths().isEmpty());
  if (accepted) resultFolder_ = window.ResultFolder();
  // `folder` is always written back, but it changes only after an accepted choice.
  folder = resultFolder_;
  if (!accepted) return std::nullopt;
  if (tookFolder) *chosenFolder = window.ChosenFolder();
  return window.ResultPaths();
}

}  // namespace qv::manager
