// The configuration window: its frame, load and unload, the theme
// operations and the commands that save or end.
#include "manager/forms/frm_config.h"

#include <QComboBox>
#include <QSignalBlocker>
#include <QTabWidget>

#include <algorithm>

#include "controls/control_table.h"
#include "controls/frm_messages.h"
#include "controls/loading_scope.h"
#include "controls/qvbutton.h"
#include "controls/registro.h"
#include "controls/varios.h"
#include "controls/window_look.h"
#include "manager/core/backup.h"
#include "manager/core/mod_screen_saver.h"
#include "manager/core/settings_db.h"
#include "manager/forms/bound_columns.h"
#include "manager/forms/config_background_page.h"
#include "manager/forms/config_display_page.h"
#include "manager/forms/config_pictures_page.h"
#include "manager/language/apply_language.h"
#include "manager/language/language_text.h"
#include "manager/lists/list_data.h"
#include "manager/lists/music_ctrl.h"
#include "manager/lists/path_rows.h"
#include "manager/lists/texture_selector.h"
#include "manager/pages/page_controls.h"
#include "platform/database/settings_queries.h"
#include "platform/database/settings_upgrade.h"
#include "platform/system/log_categories.h"

namespace qv::manager {
namespace {

using controls::ControlDecl;
using controls::ControlKind;
using controls::FontDecl;
using controls::QVButton;
namespace q = db::settings;

// The longest allowed theme name. It serves both as the input box's limit and as the cut that
// NewTheme applies before comparing names.
constexpr int kNameLength = 25;
// The number of rows the theme drop-down shows before it scrolls.
constexpr int kSelectorRows = 15;
// The number of tabs whose captions captionPages sets, including the sounds tab, which is not in
// pages_.
constexpr int kPages = 4;
// The tab index where Music_CTRL1 is placed.
constexpr int kSoundsPage = 3;
// The name given to the theme that EnsureTheme creates when the owner has none.
const QString kDefaultTheme = QStringLiteral("Quorvane");
const FontDecl kBold{.bold = true};

}  // namespace

// pages_ holds the pictures, background and display pages; the sounds tab is served by MusicCtrl
// instead. The background page gets a factory, so its texture selector is made with this window's
// services and database when the table is built.
FrmConfig::FrmConfig(ManagerContext& context, ConfigServices& services, clock::Clock& clock)
    : context_(context),
      services_(services),
      clock_(clock),
      themes_(db_, context.state.ownerName),
      pictures_(std::make_unique<ConfigPicturesPage>(*this, services, db_)),
      display_(std::make_unique<ConfigDisplayPage>(*this)),
      background_(std::make_unique<ConfigBackgroundPage>(
          *this, [this](QWidget* parent) -> QWidget* { return new TextureSelector(*this, services_, db_, parent); })),
      pages_{pictures_.get(), background_.get(), display_.get()} {
  setFont(controls::DesignedFont({.bold = true}));
  const std::vector<ControlDecl> declarations = table();
  controls::BuildControls(this, declarations, controls_, clock_);
  const controls::ControlHandles handles(controls_, *this);
  forma_ = handles.take<QVButton>("Forma");
  selector_ = handles.take<QComboBox>("Cmb_NomListas");
  // After this, the theme drop-down scrolls past kSelectorRows entries.
  controls::ScrollingDropDown(selector_, kSelectorRows);
  selector_->setFocus();  // the keyboard starts on the theme, not on the title band's buttons
  tabs_ = handles.take<QTabWidget>("Tab_Config");
  music_ = handles.take<MusicCtrl>("Music_CTRL1");
  textures_ = handles.take<TextureSelector>("Texture_Frame");
  // Every page attaches to its controls before any bound columns are collected. writeOnChange then
  // ties those columns to SaveValue.
  for (ConfigPage* page : pages_) page->Attach(handles);
  for (ConfigPage* page : pages_) bound_.take(handles, page->BoundColumns());
  bound_.writeOnChange(*this);
  connectCommands(handles);
  // Load runs last, once every control and signal is connected.
  Load();
}

FrmConfig::~FrmConfig() = default;

// The frame's controls come first, then the sounds control on tab kSoundsPage, then each page's
// own controls in pages_ order. The pages must already exist, which the initializer list ensures.
std::vector<ControlDecl> FrmConfig::table() {
  std::vector<ControlDecl> t = {
      {.name = "Forma", .kind = ControlKind::Panel, .marker = 3, .twips = {0, 0, 7815, 6375},
       .caption = context_.state.programTitle, .settings = controls::WindowLook(controls::tipo::kWindowPanel)},
      {.name = "Cancelar", .index = 0, .kind = ControlKind::Button, .marker = 2, .twips = {7350, 75, 345, 315},
       .parent = "Forma", .caption = "X", .toolTip = "Deshacer cambios y salir", .font = kBold, .settings = controls::PushButtonLook()},
      {.name = "Minimizar", .kind = ControlKind::Button, .marker = 3, .twips = {6975, 75, 360, 315},
       .parent = "Forma", .caption = "-", .font = kBold, .settings = controls::PushButtonLook()},
      {.name = "Btn_Menu", .kind = ControlKind::Button, .marker = 1, .twips = {270, 645, 975, 345},
       .parent = "Forma", .caption = "Menu", .font = kBold, .settings = controls::PushButtonLook()},
      {.name = "Config_Label3", .kind = ControlKind::Label, .marker = 1, .twips = {1320, 705, 1860, 270},
       .parent = "Forma", .caption = "Lista seleccionada", .font = kBold},
      {.name = "Cmb_NomListas", .kind = ControlKind::ComboBox, .marker = 3, .twips = {3225, 645, 2520, 330},
       .parent = "Forma", .font = kBold},
      {.name = "ListaOP", .index = 2, .kind = ControlKind::Button, .marker = 2, .twips = {5760, 630, 525, 345},
       .parent = "Forma", .caption = "+", .toolTip = "Agrega una nueva lista de imágenes.",
       .font = FontDecl{.points = 12, .bold = true}, .settings = controls::PushButtonLook()},
      {.name = "ListaOP", .index = 3, .kind = ControlKind::Button, .marker = 2, .twips = {6285, 630, 525, 345},
       .parent = "Forma", .caption = "-",
       .toolTip = "Elimina la lista activa y todas las configuraciones de la misma.",
       .font = FontDecl{.points = 12, .bold = true}, .settings = controls::PushButtonLook()},
      {.name = "Config_preview", .kind = ControlKind::Button, .marker = 2, .twips = {7035, 630, 525, 345},
       .parent = "Forma", .caption = QStringLiteral("\u25B6"), .toolTip = "Ejecutar el screen saver ahora!!!",
       .font = FontDecl{.points = 10}, .settings = controls::PushButtonLook()},
      page::TabsDeclaration(),
      {.name = "OK", .index = 1, .kind = ControlKind::Button, .marker = 0, .twips = {120, 5850, 1485, 390},
       .parent = "Forma", .caption = "OK", .toolTip = "Guardar Cambios y Salir", .font = kBold,
       .settings = controls::DefaultButtonLook()},
      {.name = "OK", .index = 0, .kind = ControlKind::Button, .marker = 0, .twips = {1620, 5850, 1485, 390},
       .parent = "Forma", .caption = "Aplicar", .toolTip = "Guardar Cambios.", .font = kBold, .settings = controls::PushButtonLook()},
      {.name = "Cancelar", .index = 1, .kind = ControlKind::Button, .marker = 0, .twips = {3120, 5850, 1485, 390},
       .parent = "Forma", .caption = "Cancel", .toolTip = "Deshacer cambios y salir", .font = kBold,
       .settings = controls::CancelButtonLook()},
  };
  // The sounds control translates itself when it is made.
  t.push_back({.name = "Music_CTRL1", .kind = ControlKind::Custom, .marker = 3, .twips = {0, 0, 7500, 4290},
               .parent = "Tab_Config", .parentIndex = kSoundsPage,
               .make = [this](QWidget* parent) -> QWidget* {
                 return new MusicCtrl(*this, db_, parent);
               }});
  for (ConfigPage* page : pages_) {
    std::vector<ControlDecl> controls = page->Controls();
    t.insert(t.end(), std::make_move_iterator(controls.begin()), std::make_move_iterator(controls.end()));
  }
  return t;
}

// onClick finds each button by name and index. Both "Cancelar" buttons cancel, "OK" 0 applies, and
// "OK" 1 saves and closes.
void FrmConfig::connectCommands(const controls::ControlHandles& controls) {
  const auto onClick = [this, &controls](const char* name, int index, auto handler) {
    connect(controls.take<QVButton>(name, index), &QVButton::Click, this, handler);
  };
  onClick("Cancelar", 0, [this] { Cancel(); });
  onClick("Cancelar", 1, [this] { Cancel(); });
  onClick("OK", 0, [this] { Apply(); });
  onClick("OK", 1, [this] { Ok(); });
  onClick("ListaOP", 2, [this] { NewTheme(); });
  onClick("ListaOP", 3, [this] { DeleteTheme(); });
  onClick("Config_preview", controls::kNoIndex, [this] { RunNow(); });
  onClick("Minimizar", controls::kNoIndex, [this] { showMinimized(); });
  auto* menu = controls.take<QVButton>("Btn_Menu");
  connect(menu, &QVButton::Click, this,
          [this, menu] { services_.PopUpSettingsMenu(menu->mapToGlobal(QPoint(0, menu->height()))); });
  connect(forma_, &QVButton::MouseDown, this, [this] { forma_->MoverForma(this); });
  // activated fires only for the user's choices. Changes made in code also run under signal
  // blockers.
  connect(selector_, &QComboBox::activated, this, &FrmConfig::SelectTheme);
  // Moving to any page except the background page closes the texture taster.
  connect(tabs_, &QTabWidget::currentChanged, this, [this](int page) {
    if (page != ConfigBackgroundPage::kPage) UnloadTextureTaster();
  });
}

QString FrmConfig::text(const QString& key) const { return LanguageText(context_.state, key); }

// loaded_ stays false while EnsureTheme or chooseFirstTheme selects a theme, so the LoadTheme
// reached through showTheme returns early. The final LoadTheme fills the pages once. The database
// upgrade is tried only if Open succeeds.
void FrmConfig::Load() {
  ApplyLanguage(context_.state, controls_, QString());
  captionPages();
  setFixedSize(forma_->size());
  setWindowTitle(forma_->Caption());
  AddSystemMenu(this);
  controls::CentreOn(this, nullptr);
  if (db_.Open(SettingsDatabasePath(context_.state.installFolder)) && !db::UpgradeSettingsDatabase(db_))
    qCWarning(lcManager, "the settings database could not gain its newer columns");
  themes_.Refresh();
  if (!EnsureTheme()) chooseFirstTheme();
  loaded_ = true;
  pictures_->ShowPreview(QString());
  LoadTheme();
}

// After the translation, so each page keeps its own caption; a language
// without texts leaves the designed ones.
void FrmConfig::captionPages() {
  // Each designed caption is trimmed, looked up under the key "Tab_Config" plus the page number
  // (for example "Tab_Config2"), and given two leading spaces.
  for (int page = kPages - 1; page >= 0; --page) {
    const QString designed = tabs_->tabText(page).trimmed();
    tabs_->setTabText(page, QStringLiteral("  ") +
                                CaptionText(context_.state, QStringLiteral("Tab_Config%1").arg(page), designed));
  }
  tabs_->setCurrentIndex(0);
}

// The owner's active theme, else his last one.
void FrmConfig::chooseFirstTheme() {
  {
    // The blocker lasts only while the items are filled and is released before SelectTheme runs.
    const QSignalBlocker quiet(selector_);
    LlenarItems(selector_, db_, q::themeNamesOfOwner(context_.state.ownerName));
  }
  // If the owner has neither an active nor a last theme, the empty ID becomes 0. Unless an item
  // holds 0, findData then gives -1 and SelectTheme does nothing.
  QString id = SQLQuery(db_, q::activeThemeId(context_.state.ownerName));
  if (id.isEmpty()) id = SQLQuery(db_, q::lastThemeId(context_.state.ownerName));
  SelectTheme(indexOfTheme(id.toLongLong()));
}

// Gives -1 when no item carries this ID.
int FrmConfig::indexOfTheme(qint64 id) const { return selector_->findData(QVariant(id)); }

// Returns false, without changing anything, when the owner already has a theme. Otherwise it adds
// the default theme, using ID 0 if the add fails, selects it, and returns true. On a successful
// add, the first time writes the owner's FirstTime flag, and any later time, with the flag already
// "1", shows the no-lists message.
bool FrmConfig::EnsureTheme() {
  if (themes_.Count() > 0) return false;
  const std::optional<qint64> id = themes_.Add(kDefaultTheme, false);
  {
    const QSignalBlocker quiet(selector_);
    selector_->addItem(kDefaultTheme, QVariant(id.value_or(0)));
  }
  SelectTheme(selector_->count() - 1);
  if (id) {
    const QString firstTime = context_.state.ownerName + QStringLiteral("FirstTime");
    if (ReadINI(SettingsFile(context_.state), "SETTINGS", firstTime, QString()) == QLatin1String("1"))
      controls::Mensaje(context_.dialogs, text("MsgConfig_SinListas"), context_.state.programTitle);
    else
      WriteINI(SettingsFile(context_.state), "SETTINGS", firstTime, "1");
  }
  return true;
}

void FrmConfig::SelectTheme(int index) {
  // Out-of-range indexes are ignored, including the -1 from indexOfTheme.
  if (index < 0 || index >= selector_->count()) return;
  showTheme(selector_->itemData(index).toLongLong());
}

// Theme `id` becomes the active and current one, and the selector and the
// pages show it; the one shown before keeps what its pages held back.
// Keyed on the theme's ID, so two themes of one name are both reachable.
void FrmConfig::showTheme(qint64 id) {
  {
    // Syncing the selector under a blocker emits no signals, so showTheme does not re-enter
    // itself.
    const QSignalBlocker quiet(selector_);
    selector_->setCurrentIndex(indexOfTheme(id));
  }
  // Reselecting the current nonzero theme does nothing. ID 0 always goes on to reload.
  if (id == themes_.CurrentId() && id != 0) return;
  // The previous theme's pending edits and its cleared "actual" flag are written before
  // MakeCurrent. Done afterwards, they would land on the new theme.
  if (themes_.CurrentId() != 0) {
    savePending();
    themes_.SaveValue(loading_, "actual", db::Value::boolean(false));
  }
  // The "actual" flag is set only if the switch succeeds, but the pages reload either way.
  if (themes_.MakeCurrent(id)) themes_.SaveValue(loading_, "actual", db::Value::boolean(true));
  LoadTheme();
  pictures_->UpdatePictureCount();
}

// The loading scope holds loading_ while the controls are filled, and SaveValue passes that flag
// on to themes_.
void FrmConfig::LoadTheme() {
  if (!loaded_) return;
  const controls::LoadingScope scope(loading_);
  bound_.fill(*this);
  for (ConfigPage* page : pages_) page->LoadTheme();
  // A missing field, or one that is not text, gives an empty string. For flagOf, a missing or
  // non-boolean field counts as false.
  const auto textOf = [this](const char* column) {
    const std::optional<db::Value> v = ThemeField(column);
    return v ? v->toText().value_or(QString()) : QString();
  };
  const auto flagOf = [this](const char* column) {
    const std::optional<db::Value> v = ThemeField(column);
    return v && v->toBool().value_or(false);
  };
  music_->REINCIAR(CurrentThemeId(), textOf("wav1"), textOf("wav2"), textOf("wav3"), flagOf("Repetir_Midi"),
                   flagOf("Random_Midi"));
  const std::optional<db::Value> tileStyle = ThemeField("TileStyle");
  // A theme with no TileStyle uses style 0.
  textures_->REINCIAR(CurrentThemeId(), tileStyle ? int(tileStyle->toInt().value_or(0)) : 0);
}

void FrmConfig::savePending() {
  for (ConfigPage* page : pages_) page->SavePending();
}

bool FrmConfig::SaveValue(const QString& column, const db::Value& value) {
  return themes_.SaveValue(loading_, column, value);
}

std::optional<db::Value> FrmConfig::ThemeField(const QString& column) const { return themes_.Field(column); }

void FrmConfig::UnloadTextureTaster() { textures_->UnloadTaster(); }

void FrmConfig::EffectsMenuOptions(int index) { display_->EffectsMenuOptions(index); }

// Cancelling gives an empty name, which returns. Quotes are removed before the cut and the checks.
// A blank name returns quietly, and a duplicate name or a failed add shows a message. Otherwise
// the theme is appended and selected, which saves the previous theme.
void FrmConfig::NewTheme() {
  const std::optional<QString> answer = context_.dialogs.InputBox(
      controls::MessageText(text("MsgConfig_NomTheme"), {}), context_.state.programTitle, QString(), kNameLength);
  QString name = answer.value_or(QString());
  name.remove(QLatin1Char('"')).remove(QLatin1Char('\''));
  // Cut before the test, so a long name cannot slip past an existing one.
  name = name.left(kNameLength);
  if (name.trimmed().isEmpty()) return;
  if (!SQLQuery(db_, q::themeIdByName(name, context_.state.ownerName)).isEmpty()) {
    controls::Mensaje(context_.dialogs, text("MsgConfig_NombreExistente"), context_.state.programTitle);
    pictures_->UpdatePictureCount();
    return;
  }
  const std::optional<qint64> id = themes_.Add(name, false);
  if (!id) {
    controls::Mensaje(context_.dialogs, text("MsgListNotSaved"), context_.state.programTitle);
    return;
  }
  {
    const QSignalBlocker quiet(selector_);
    selector_->addItem(name, QVariant(*id));
  }
  SelectTheme(selector_->count() - 1);
}

// Pending edits are saved first, then the sounds, textures, pictures and stored paths are cleared
// before the theme itself is deleted. Afterwards the same position is selected, or the last one:
// deleting index 2 of 3 leaves 2 items and selects min(2, 1) = 1. If no theme remains, EnsureTheme
// creates the default instead.
void FrmConfig::DeleteTheme() {
  const int index = selector_->currentIndex();
  if (index < 0) return;
  const QString question =
      controls::MessageText(text("MsgConfig_BorrarTheme"), {{"[N]", selector_->itemText(index)}});
  if (!context_.dialogs.Question(question, context_.state.programTitle, {.destructive = true})) {
    pictures_->UpdatePictureCount();
    return;
  }
  savePending();
  music_->VaciarLista();
  textures_->VaciarLista();
  pictures_->List()->RemovePaths(ListData::Entries::All);
  DeleteThemePaths(db_, CurrentThemeId());
  themes_.DeleteCurrent();
  themes_.Refresh();
  {
    const QSignalBlocker quiet(selector_);
    selector_->removeItem(index);
  }
  if (!EnsureTheme()) SelectTheme(std::min(index, selector_->count() - 1));
  pictures_->UpdatePictureCount();
}

// Saves what the pages hold back, then refreshes the backup; the user is warned only if the
// refresh fails.
void FrmConfig::Apply() {
  savePending();
  if (!RefreshBackup(context_.state.installFolder))
    controls::Mensaje(context_.dialogs, text("MsgBackupFailed"), context_.state.programTitle);
}

// Saves, drops the backup that Cancel would restore, and closes the window.
void FrmConfig::Ok() {
  savePending();
  DeleteBackup(context_.state.installFolder);
  context_.windows.Unload(this);
}

// Pending page edits are not saved here; the backup is restored instead.
void FrmConfig::Cancel() { RestoreBackup(context_); }

// Sounds are stopped and the settings applied, so the screen saver runs with what is on screen.
void FrmConfig::RunNow() {
  music_->StopSounds();
  Apply();
  RunScreenSaver(context_);
}

// The picture list is detached from the database before the database closes, after the pages have
// saved and unloaded.
void FrmConfig::Form_Unload() {
  services_.UnloadMenuWindow();
  music_->StopSounds();
  UnloadTextureTaster();
  savePending();
  for (ConfigPage* page : pages_) page->Unload();
  pictures_->List()->setDatabase(nullptr);
  db_.Close();
}

}  // namespace qv::manager
