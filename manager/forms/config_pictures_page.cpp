// The pictures page: its controls, the picture list's events and the preview.
#include "manager/forms/config_pictures_page.h"

#include <QCheckBox>
#include <QLabel>

#include "controls/frm_messages.h"
#include "controls/label_click.h"
#include "controls/qvbutton.h"
#include "controls/varios.h"
#include "controls/window_look.h"
#include "manager/language/language_text.h"
#include "manager/pages/page_controls.h"
#include "manager/lists/list_data.h"
#include "platform/system/layout_names.h"
#include "platform/system/picture_walk.h"
#include "platform/xshow/widget/xshow.h"

namespace qv::manager {
namespace {

using controls::ControlDecl;
using controls::ControlKind;
using controls::FontDecl;

// The pictures page sits on tab 0 of "Tab_Config": the panel below hangs from that tab, and every
// other control hangs from the panel.
constexpr int kPage = 0;
constexpr int kPreviewPace = 12;
// The key code that ListData's KeyUp signal must carry for the page to remove the current or
// ticked entries.
constexpr qint16 kDeleteKey = 46;
const FontDecl kBold{.bold = true};
// These designed captions serve twice: in the control table, and as the fallback that caption()
// returns while the language has no texts.
const QString kCountCaption = QStringLiteral("Imágenes a desplegar:");
const QString kDimensionCaption = QStringLiteral("Dimensión:");

// The same colour for the normal and the hover text keeps "+" green and "-" red while the mouse is
// over them.
controls::QVButtonDefinition symbolButton(controls::Color colour) {
  controls::QVButtonDefinition look = controls::PushButtonLook();
  look.set("Text_Color", colour);
  look.set("Text_ColorHover", colour);
  return look;
}

// The first picture the walk finds in a folder still being counted.
QString FirstPictureIn(const QString& folder) {
  // Stays empty when the walk reports no picture; the callback records the path it is given and
  // answers false.
  QString first;
  sys::WalkPictures(folder, [&first](const QString& picture) {
    first = picture;
    return false;
  });
  return first;
}

// Only the last four characters are compared, lowercased, so "jpeg" needs no dot. For example,
// "A.JPG" gives ".jpg" and passes, while "b.png" gives ".png" and is refused.
bool isWallpaperPicture(const QString& path) {
  const QString end = path.right(4).toLower();
  return end == ".bmp" || end == "jpeg" || end == ".jpg" || end == ".gif";
}

}  // namespace

// Only references are kept here; no control exists until Attach() receives the handles made from
// Controls().
ConfigPicturesPage::ConfigPicturesPage(ConfigWindowAccess& window, ConfigServices& services, db::Database& db)
    : window_(window), services_(services), db_(db) {}

std::vector<ControlDecl> ConfigPicturesPage::Controls() const {
  ManagerContext& context = window_.Context();
  const FontDecl symbol{.points = 14, .bold = true};
  // Both ListaOP buttons share a name and differ by index: 1 is "+" and 0 is "-", which is how
  // Attach() tells them apart. The two makers capture the context and the page, so they must run
  // while both still exist.
  return {
      {.name = "Btns", .index = 0, .kind = ControlKind::Panel, .marker = 3, .twips = {0, 0, 7500, 4290},
       .parent = "Tab_Config", .parentIndex = kPage, .settings = controls::WindowLook(controls::tipo::kPanel)},
      {.name = "ListaOP", .index = 1, .kind = ControlKind::Button, .marker = 2, .twips = {120, 120, 480, 390},
       .parent = "Btns", .parentIndex = 0, .caption = "+",
       .toolTip = "Examina tu disco duro y agrega\\ntodas las imágenes que desees.", .font = symbol,
       .settings = symbolButton(controls::packRgb(0, 128, 0))},
      {.name = "ListaOP", .index = 0, .kind = ControlKind::Button, .marker = 2, .twips = {660, 120, 480, 390},
       .parent = "Btns", .parentIndex = 0, .caption = "-", .toolTip = "Eliminar la seleccionada.", .font = symbol,
       .settings = symbolButton(controls::packRgb(160, 0, 0))},
      {.name = "config_Label4", .kind = ControlKind::Label, .marker = 1, .twips = {1260, 195, 2400, 270},
       .parent = "Btns", .parentIndex = 0, .caption = kCountCaption, .font = kBold},
      {.name = "Dimension", .kind = ControlKind::Label, .marker = 1, .twips = {3810, 195, 3540, 270},
       .parent = "Btns", .parentIndex = 0, .caption = kDimensionCaption, .font = kBold, .settings = {{"Alignment", 1}}},
      {.name = "ListData1", .kind = ControlKind::PathList, .marker = 3, .twips = {120, 600, 3540, 3060},
       .parent = "Btns", .parentIndex = 0,
       .make = [&context](QWidget* parent) -> QWidget* { return new ListData(context, parent); }},
      {.name = "Previewer1", .kind = ControlKind::Custom, .marker = 0, .twips = {3810, 600, 3540, 2655},
       .parent = "Btns", .parentIndex = 0,
       .make = [this](QWidget* parent) -> QWidget* { return new xshow::XShow(parent, window_.Clock()); }},
      {.name = "Set_wallpaper", .kind = ControlKind::Button, .marker = 0, .twips = {3810, 3315, 3540, 360},
       .parent = "Btns", .parentIndex = 0, .caption = "Poner como Wallpaper",
       .toolTip = "Ajustar la imagen como nuestro wallpaper.", .font = kBold,
       .settings = controls::PushButtonLook()},
      {.name = "Aparicion_Rnd", .kind = ControlKind::CheckBox, .marker = 2, .twips = {120, 3735, 270, 270},
       .parent = "Btns", .parentIndex = 0, .toolTip = "¿Desplegar aleatoriamente las imagenes?"},
      {.name = "Lbl_Aparicion_Rnd", .kind = ControlKind::Label, .marker = 1, .twips = {420, 3750, 3240, 270},
       .parent = "Btns", .parentIndex = 0, .caption = "Desplegar aleatoriamente las imágenes.",
       .font = FontDecl{}},
      {.name = "Lbl_Config_status", .kind = ControlKind::Label, .marker = 3, .twips = {120, 4035, 7230, 225},
       .parent = "Btns", .parentIndex = 0, .font = FontDecl{.points = 6.75}},
  };
}

void ConfigPicturesPage::Attach(const controls::ControlHandles& controls) {
  list_ = controls.take<ListData>("ListData1");
  preview_ = controls.take<xshow::XShow>("Previewer1");
  count_ = controls.take<QLabel>("config_Label4");
  dimension_ = controls.take<QLabel>("Dimension");
  status_ = controls.take<QLabel>("Lbl_Config_status");
  randomOrder_ = controls.take<QCheckBox>("Aparicion_Rnd");
  randomOrderLabel_ = controls.take<QLabel>("Lbl_Aparicion_Rnd");
  removeButton_ = controls.take<controls::QVButton>("ListaOP", 0);
  auto* addButton = controls.take<controls::QVButton>("ListaOP", 1);
  wallpaperButton_ = controls.take<controls::QVButton>("Set_wallpaper");
  // The list needs its database before LoadTheme() asks it for the theme's paths.
  list_->setDatabase(&db_);
  preview_->setFocusPolicy(Qt::NoFocus);  // a picture: nothing to do with keys
  preview_->setKeepProportions(true);
  preview_->setPace(kPreviewPace);

  connect(addButton, &controls::QVButton::Click, this, &ConfigPicturesPage::AddPictures);
  connect(removeButton_, &controls::QVButton::Click, this, &ConfigPicturesPage::RemovePictures);
  connect(wallpaperButton_, &controls::QVButton::Click, this, &ConfigPicturesPage::SetWallpaper);
  connect(list_, &ListData::Click, this, [this](const QString&, const QString& path, qint64) { pictureClicked(path); });
  connect(list_, &ListData::DblClick, this, &ConfigPicturesPage::SetWallpaper);
  // Only the first argument is checked; the second one is ignored.
  connect(list_, &ListData::KeyUp, this, [this](qint16 key, qint16) {
    if (key == kDeleteKey) RemovePictures();
  });
  connect(preview_, &xshow::XShow::doubleClicked, this, &ConfigPicturesPage::SetWallpaper);
  connect(randomOrder_, &QCheckBox::clicked, this, &ConfigPicturesPage::showRandomOrderChoice);
  controls::ClickBoxOnLabelClick(randomOrderLabel_, randomOrder_);
}

std::vector<BoundColumn> ConfigPicturesPage::BoundColumns() const {
  return {{"Aparicion_Rnd", "despliegue_aleatorio"}};
}

qint64 ConfigPicturesPage::themeId() const {
  const std::optional<db::Value> id = window_.ThemeField("ID");
  // A missing ID field, or one that is not an integer, gives theme 0.
  return id ? id->toInt().value_or(0) : 0;
}

QString ConfigPicturesPage::text(const char* key) const { return LanguageText(window_.Context().state, key); }

QString ConfigPicturesPage::caption(const char* key, const QString& designed) const {
  return CaptionText(window_.Context().state, QString::fromLatin1(key), designed);
}

void ConfigPicturesPage::LoadTheme() {
  // Only the theme's "FILE" paths are loaded. With none, the preview falls back to the logo
  // through ShowPreview("").
  list_->CargarPaths(themeId(), QStringLiteral("FILE"));
  showRandomOrderChoice();
  if (list_->RecordCount() > 0)
    list_->SelectFirst();
  else
    ShowPreview(QString());
  UpdatePictureCount();
}

void ConfigPicturesPage::Unload() { preview_->stop(); }

void ConfigPicturesPage::showRandomOrderChoice() {
  page::SetCaptionBold(randomOrderLabel_, randomOrder_->isChecked());
}

void ConfigPicturesPage::AddPictures() {
  QString folder;
  const std::optional<QStringList> files =
      services_.ImportarImagenesOCarpeta(window_.Context().state.lastPictureFolder, folder);
  // A chosen folder wins over the file list. A cancelled browse returns no value and adds nothing,
  // but the count is refreshed either way.
  if (files && !folder.isEmpty())
    list_->AddFolder(folder, themeId());
  else if (files && !files->isEmpty())
    list_->AddPaths(*files, themeId());
  UpdatePictureCount();
}

void ConfigPicturesPage::RemovePictures() {
  // With no row current nothing is removed. With no entry ticked only the current entry goes;
  // otherwise every ticked entry goes.
  if (list_->ListIndex() >= 0)
    list_->RemovePaths(list_->SelCount() == 0 ? ListData::Entries::Current : ListData::Entries::Ticked);
  UpdatePictureCount();
}

// A picture that is gone is reported and only its own entry is removed. A
// folder entry previews its first picture.
void ConfigPicturesPage::pictureClicked(const QString& fullPath) {
  // The status line shows the path before any check, so a missing picture's path stays visible
  // after its entry is removed.
  status_->setText(fullPath);
  // Folder entries return here, so a folder never reaches the file check or the moved-picture
  // message.
  if (const PathEntry* entry = list_->entries().entry(list_->ListIndex()); entry && entry->folder)
    return folderClicked(*entry);
  if (FileExists(fullPath)) {
    removeButton_->setEnabled(true);
    wallpaperButton_->setEnabled(true);
    ShowPreview(fullPath);
    // The size comes from the preview after ShowPreview() has loaded the picture, e.g. "Dimensión:
    // 800X600".
    dimension_->setText(QStringLiteral("%1 %2X%3")
                            .arg(caption("Dimension.cap", kDimensionCaption))
                            .arg(preview_->pictureWidth())
                            .arg(preview_->pictureHeight()));
    return;
  }
  // The message fills "[N]" with the missing path. Only the current entry is then removed, and the
  // count is refreshed.
  controls::Mensaje(window_.Context().dialogs, text("MsgConfig_ImagenMovida"), QString(), {{"[N]", fullPath}});
  list_->RemovePaths(ListData::Entries::Current);
  UpdatePictureCount();
}

void ConfigPicturesPage::folderClicked(const PathEntry& entry) {
  removeButton_->setEnabled(true);
  wallpaperButton_->setEnabled(false);
  // A negative picture count means the folder is still being counted, so it is walked now for a
  // first picture; otherwise the stored first picture is used. The wallpaper button stays off for
  // folders.
  const QString first = entry.pictures < 0 ? FirstPictureIn(entry.fullPath) : entry.firstPicture;
  ShowPreview(first);
  dimension_->setText(caption("Dimension.cap", kDimensionCaption));
}

void ConfigPicturesPage::SetWallpaper() {
  // The previewed picture, not the list's selection, becomes the wallpaper. An empty tag (the
  // logo) or "-" (nothing shown yet) sets nothing.
  if (tag_.isEmpty() || tag_ == QLatin1String("-")) return;
  if (isWallpaperPicture(tag_))
    services_.SetAsWallpaper(tag_, 0);
  else
    controls::Mensaje(window_.Context().dialogs, text("MsgConfig_WallapperType"),
                      window_.Context().state.programTitle);
}

void ConfigPicturesPage::ShowPreview(const QString& path) {
  // Asking for the path already shown returns early, so it does not restart. Because the tag
  // starts as "-", the first call with "" still loads the logo.
  if (path == tag_) return;
  if (preview_->busy()) preview_->stop();
  if (path.isEmpty()) {
    // Only the logo gets effect 0. A picture keeps whatever effect the preview last had.
    preview_->loadPicture(window_.Context().state.installFolder + QLatin1String(names::kPreviewLogo));
    preview_->setEffect(0);
  } else {
    preview_->loadPicture(path);
  }
  // The logo is shown at its own size; pictures are stretched, with proportions kept, as set in
  // Attach().
  preview_->setStretch(!path.isEmpty());
  // The tag is set whether or not loadPicture() succeeded, so a repeated request for the same path
  // is ignored.
  tag_ = path;
  preview_->setFromScreen(true);
  preview_->start();
}

void ConfigPicturesPage::UpdatePictureCount() {
  // "[N]" in the caption is replaced by the list's record count.
  count_->setText(caption("config_Label4.cap", kCountCaption).replace("[N]", QString::number(list_->RecordCount())));
}

}  // namespace qv::manager
