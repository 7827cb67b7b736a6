// The texture selector: its controls, the texture list's events, the
// placement options and the taster.
#include "manager/lists/texture_selector.h"

#include <QLabel>
#include <QRadioButton>

#include "controls/control_table.h"
#include "controls/frm_messages.h"
#include "controls/product_info.h"
#include "controls/qvbutton.h"
#include "controls/varios.h"
#include "controls/window_look.h"
#include "manager/language/apply_language.h"
#include "manager/language/language_text.h"
#include "manager/lists/frm_texture_taster.h"
#include "manager/lists/list_data.h"
#include "manager/lists/previewer.h"

namespace qv::manager {
namespace {

using controls::ControlDecl;
using controls::ControlKind;
using controls::FontDecl;

// The panel every other control is declared inside; resizeEvent keeps it the widget's size.
const QString kForma = QStringLiteral("Forma");
const QString kKeyName = QStringLiteral("TILE");
// The file pattern handed to the image browser when textures are added.
const QString kPattern = QStringLiteral("*.bmp;*.jpg;*.gif;*.jpeg");
const FontDecl kBold{.bold = true};
constexpr int kCentre = 2;  // the "Alignment" of a centred label

}  // namespace

TextureSelector::TextureSelector(ConfigWindowAccess& window, ConfigServices& services, db::Database& db,
                                 QWidget* parent)
    : QWidget(parent), window_(window), services_(services) {
  // The handles below are looked up by the names declared in table(), so a renamed declaration
  // must be renamed here as well.
  controls::BuildControls(this, table(), controls_, window.Clock());
  forma_ = controls_.get<controls::QVButton>(kForma);
  list_ = controls_.get<ListData>("Lst_Tile");
  preview_ = controls_.get<Previewer>("Prev");
  size_ = controls_.get<QLabel>("Lbl_Size");
  fullPath_ = controls_.get<QLabel>("Lbl_Fullpath");
  // Word wrap lets a long path break over the label's lines instead of being cut.
  fullPath_->setWordWrap(true);
  // Takes the three option buttons Opt_Config(0) to Opt_Config(2) that table() declares in its
  // loop.
  options_.find(controls_, "Opt_Config", kPlacements);
  list_->setDatabase(&db);
  // The list keeps its entries in the database under this key name, the one REINCIAR loads them
  // by.
  list_->setKeyName(kKeyName);
  connectControls();
  // Both messages are read once, in the language current at construction.
  askEmpty_ = text("Texture_BorrarTodos");
  badTexture_ = text("Texture_NoExiste");
  ApplyLanguage(window.Context().state, controls_, QString());
}

// The window is going: the taster closes without touching it.
TextureSelector::~TextureSelector() {
  if (!taster_) return;
  // Disconnecting first keeps the taster's unloaded handler from running on a selector that is
  // being destroyed.
  taster_->disconnect(this);
  taster_->close();
}

std::vector<ControlDecl> TextureSelector::table() {
  ManagerContext& context = window_.Context();
  std::vector<ControlDecl> t = {
      {.name = kForma, .kind = ControlKind::Panel, .marker = 3, .twips = {0, 0, 7275, 3540},
       .settings = controls::WindowLook(controls::tipo::kPanel)},
      {.name = "Btn_Agregar", .kind = ControlKind::Button, .marker = 0, .twips = {120, 120, 1935, 375},
       .parent = kForma, .caption = "Agregar Fondo",
       .toolTip = "Agregar uno o varios fondos\\npara el slide show (jpg, bmp, gif)", .font = kBold,
       .settings = controls::PushButtonLook()},
      {.name = "Btn_Borrar", .kind = ControlKind::Button, .marker = 0, .twips = {120, 555, 1935, 375},
       .parent = kForma, .caption = "Eliminar Fondo", .toolTip = "Eliminar el fondo seleccionado", .font = kBold,
       .settings = controls::PushButtonLook()},
      {.name = "Btn_BorrarTodos", .kind = ControlKind::Button, .marker = 0, .twips = {120, 990, 1935, 375},
       .parent = kForma, .caption = "Vaciar Lista", .toolTip = "Eliminar todos los fondos de la lista",
       .font = kBold, .settings = controls::PushButtonLook()},
      {.name = "Lst_Tile", .kind = ControlKind::PathList, .marker = 3, .twips = {2175, 120, 2640, 2940},
       .parent = kForma, .font = FontDecl{},
       .make = [&context](QWidget* p) -> QWidget* { return new ListData(context, p); }},
      {.name = "Lbl_Fullpath", .kind = ControlKind::Label, .marker = 3, .twips = {2175, 3105, 2640, 390},
       .parent = kForma, .font = FontDecl{.points = 6.75}, .settings = {{"Alignment", kCentre}}},
      {.name = "Prev", .kind = ControlKind::Custom, .marker = 3, .twips = {4935, 120, 2220, 2700},
       .parent = kForma,
       .make = [&context](QWidget* p) -> QWidget* { return new Previewer(context.state.installFolder, p); }},
      {.name = "Lbl_Size", .kind = ControlKind::Label, .marker = 3, .twips = {4935, 2880, 2220, 270},
       .parent = kForma, .font = kBold, .settings = {{"Alignment", kCentre}}},
  };
  const char* captions[kPlacements] = {"Centrado", "Ajustado", "Tapiz"};
  // Option k lies 360 twips below option k-1 (tops 1560, 1920, 2280), and its caption's position
  // is the placement value it stands for.
  for (int k = 0; k < kPlacements; ++k)
    t.push_back({.name = "Opt_Config", .index = k, .kind = ControlKind::OptionButton, .marker = 0,
                 .twips = {120, 1560 + k * 360, 1935, 300}, .parent = kForma, .caption = captions[k],
                 .font = FontDecl{}});
  return t;
}

void TextureSelector::connectControls() {
  // Connects the Click of the button declared under `name` to `handler`, with this widget as
  // context.
  const auto onClick = [this](const char* name, auto handler) {
    connect(controls_.get<controls::QVButton>(name), &controls::QVButton::Click, this, handler);
  };
  onClick("Btn_Agregar", [this] { AddTextures(); });
  onClick("Btn_Borrar", [this] { RemoveTextures(); });
  onClick("Btn_BorrarTodos", [this] { EmptyList(); });
  // Of the click's arguments only the full path is used.
  connect(list_, &ListData::Click, this, [this](const QString&, const QString& path, qint64) { TextureChosen(path); });
  // A double click in the list and a click on the preview both open the taster.
  connect(list_, &ListData::DblClick, this, &TextureSelector::ShowTaster);
  connect(preview_, &Previewer::Click, this, &TextureSelector::ShowTaster);
  options_.onChosen(this, [this](int k) { PlacementChosen(k); });
}

QString TextureSelector::text(const char* key) const { return LanguageText(window_.Context().state, key); }

void TextureSelector::resizeEvent(QResizeEvent*) { forma_->resize(size()); }

// The taster shows a texture of the theme before; it closes.
void TextureSelector::REINCIAR(qint64 IDs, int TileStyleValue) {
  // The taster shows a texture of the previous theme, so it is closed before anything else.
  UnloadTaster();
  // Kept so that AddTextures attaches new files to this theme.
  ids_ = IDs;
  // Shows the stored placement; its SaveValue writes nothing while the window is Loading.
  PlacementChosen(TileStyleValue);
  list_->CargarPaths(IDs, kKeyName);
  // No texture of the new theme is chosen yet, so the preview and both labels are emptied.
  preview_->LimpiarImagen();
  size_->clear();
  fullPath_->clear();
}

void TextureSelector::VaciarLista() { list_->RemovePaths(ListData::Entries::All); }

void TextureSelector::AddTextures() {
  ProgramState& state = window_.Context().state;
  // The first add opens at the install folder's backgrounds. The browser leaves its last folder in
  // lastTextureFolder, so later adds open there.
  if (state.lastTextureFolder.isEmpty()) state.lastTextureFolder = state.installFolder + QStringLiteral("backgrounds");
  const std::optional<QStringList> files = services_.ImportarImagenes(state.lastTextureFolder, kPattern);
  // A cancelled browser (nullopt) and an empty choice both add nothing.
  if (files && !files->isEmpty()) list_->AddPaths(*files, ids_);
}

// Only the ticked entries go; the current one stays unless it is ticked.
void TextureSelector::RemoveTextures() { list_->RemovePaths(ListData::Entries::Ticked); }

void TextureSelector::EmptyList() {
  // An empty list is left as it is without a question.
  if (list_->RecordCount() == 0) return;
  // The list is emptied only when the user answers yes.
  if (window_.Context().dialogs.Question(askEmpty_, window_.Context().state.programTitle, controls::kAskBeforeEmptying))
    VaciarLista();
}

// A texture is good when a picture can be read from it, whatever its header
// looks like; a bad one is reported and its own entry alone is removed.
void TextureSelector::TextureChosen(const QString& FullPath) {
  // The path is shown before the picture is tried, so a bad file's path is still on view with its
  // message.
  fullPath_->setText(FullPath);
  if (!preview_->LoadPic(FullPath)) {
    dropBadTexture();
    return;
  }
  size_->setText(preview_->GetSize(2));
  // An open taster is redrawn with the new texture; a closed one stays closed.
  if (taster_) ShowTaster();
}

void TextureSelector::dropBadTexture() {
  controls::Mensaje(window_.Context().dialogs, badTexture_, window_.Context().state.programTitle);
  // Current removes only the entry just clicked, not the ticked ones.
  list_->RemovePaths(ListData::Entries::Current);
  preview_->LimpiarImagen();
  size_->clear();
}

void TextureSelector::ShowTaster() {
  // Without a picture in the preview there is nothing to show, so no taster opens.
  if (preview_->IsImageEmpty()) return;
  QWidget* owner = window();
  // The taster is created once and reused, so the unloaded connection is made only once.
  if (!taster_) {
    taster_ = new FrmTextureTaster(QString::fromLatin1(kProductName), owner->windowIcon());
    connect(taster_, &FrmTextureTaster::unloaded, this, [this, owner] {
      taster_ = nullptr;  // it deletes itself later
      // With the taster gone, the configuration window no longer needs to stay on top.
      PutWindowOnTop(owner, false);
    });
  }
  // Every call redraws with the preview's picture and the current placement.
  taster_->Iniciar(preview_->GetStdImage(), placement_);
  PutWindowOnTop(owner, true);
}

void TextureSelector::UnloadTaster() {
  // Closing lets the unloaded handler clear taster_ and release the window's top state.
  if (taster_) taster_->close();
}

void TextureSelector::PlacementChosen(int k) {
  // showPlacement sets placement_ before ShowTaster reads it, so the taster redraws with the new
  // placement.
  showPlacement(k);
  window_.SaveValue(QStringLiteral("TileStyle"), k);
  if (taster_) ShowTaster();
}

// The chosen option in bold; a placement without an option checks none.
void TextureSelector::showPlacement(int k) {
  // A value with no option, for example 5 from a theme row, checks none, yet placement_ still
  // becomes 5.
  if (!options_.select(k)) options_.clear();
  // When no option is checked, chosen() is -1 and every caption turns regular.
  options_.boldChosen();
  placement_ = k;
}

}  // namespace qv::manager
