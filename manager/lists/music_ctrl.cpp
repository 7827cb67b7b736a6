// The sounds page's control: its table, the music list's buttons, the event
// rows and the link to free music.
#include "manager/lists/music_ctrl.h"

#include <QCheckBox>
#include <QEvent>
#include <QLabel>
#include <QStyle>
#include <QTabWidget>
#include <QUrl>

#include "controls/control_table.h"
#include "controls/frm_messages.h"
#include "controls/mci.h"
#include "controls/product_info.h"
#include "controls/qvbutton.h"
#include "controls/varios.h"
#include "controls/window_look.h"
#include "manager/pages/page_controls.h"
#include "manager/language/apply_language.h"
#include "manager/language/language_text.h"
#include "manager/lists/frm_media_browser.h"
#include "manager/lists/list_data.h"
#include "platform/system/launch.h"

namespace qv::manager {
namespace {

using controls::ControlDecl;
using controls::ControlKind;
using controls::FontDecl;

// All captions use the bold font except the list, the switch captions and the events text, which
// use the regular one.
const FontDecl kBold{.bold = true};
const FontDecl kRegular{};
// Every control in the table names this tab control as its parent; parentIndex 0 is the music page
// and 1 is the events page.
const QString kTabs = QStringLiteral("Tab_Sounds");

// The four small buttons of an event row, left to right, with their icons.
struct RowButton {
  const char* name;
  QStyle::StandardPixmap icon;
};
// The order is the column order: button b sits at 5580 + b * 405 twips.
constexpr std::array<RowButton, 4> kRowButtons = {{{"Wave_Browse", QStyle::SP_DirOpenIcon},
                                                   {"Wave_borrar", QStyle::SP_DialogDiscardButton},
                                                   {"Midi_PlayWav", QStyle::SP_MediaPlay},
                                                   {"WaveStop", QStyle::SP_MediaStop}}};

// In twips: the first event row starts at 1530 and each next row 720 lower, so the three rows
// start at 1530, 2250 and 2970.
constexpr int kRowTop = 1530, kRowPitch = 720;

}  // namespace

// Controls exist only after BuildControls, so every controls_.get below must follow it and use the
// names and indexes given in the table.
MusicCtrl::MusicCtrl(ConfigWindowAccess& window, db::Database& db, QWidget* parent,
                     media::CommandInterface& media)
    : QWidget(parent), window_(window) {
  ManagerContext& context = window.Context();
  QFont arial(QStringLiteral("Arial"));
  arial.setPointSizeF(8.25);
  setFont(arial);
  // One caption per event row, read by index in the loop below.
  const QStringList descriptions = {"Al inicio del screen saver", "Entre cada imagen", "Al termino del screen saver"};
  std::vector<ControlDecl> table = {
      {.name = kTabs, .kind = ControlKind::Tabs, .marker = 1, .twips = {0, 0, 7450, 4250}, .font = kBold,
       .settings = {{"Tabs", QStringList{"Música  ", "Eventos Wav  "}}}},
      {.name = "Lst_Midis", .kind = ControlKind::PathList, .marker = 3, .twips = {120, 120, 4560, 2760},
       .parent = kTabs, .parentIndex = 0, .font = kRegular,
       .make = [&context](QWidget* p) -> QWidget* { return new ListData(context, p); }},
      {.name = "Midi_agregar", .kind = ControlKind::Button, .marker = 0, .twips = {4800, 120, 2400, 375},
       .parent = kTabs, .parentIndex = 0, .caption = "Agregar Sonidos",
       .toolTip = "Buscar melodías midi y mp3 en tu disco duro.", .font = kBold, .settings = controls::PushButtonLook()},
      {.name = "Midi_borrar", .kind = ControlKind::Button, .marker = 0, .twips = {4800, 555, 2400, 375},
       .parent = kTabs, .parentIndex = 0, .caption = "Eliminarlos",
       .toolTip = "Eliminarlos sonidos seleccionados", .font = kBold, .settings = controls::PushButtonLook()},
      {.name = "Midi_Borrarlas", .kind = ControlKind::Button, .marker = 0, .twips = {4800, 990, 2400, 375},
       .parent = kTabs, .parentIndex = 0, .caption = "Vaciar Lista",
       .toolTip = "Eliminar Todos los Midis de la lista", .font = kBold, .settings = controls::PushButtonLook()},
      {.name = "Midi_play", .kind = ControlKind::Button, .marker = 1, .twips = {4800, 1425, 1170, 375},
       .parent = kTabs, .parentIndex = 0, .caption = "Reproducir", .font = kBold, .settings = controls::PushButtonLook()},
      {.name = "Midi_stop", .kind = ControlKind::Button, .marker = 1, .twips = {6030, 1425, 1170, 375},
       .parent = kTabs, .parentIndex = 0, .caption = "Detener", .font = kBold, .settings = controls::PushButtonLook()},
      {.name = "MCI1", .kind = ControlKind::Custom, .marker = 0, .twips = {4800, 1920, 480, 480},
       .parent = kTabs, .parentIndex = 0, .toolTip = "Reproductor",
       .make = [&window, &media](QWidget* p) -> QWidget* { return new MCI(p, window.Clock(), media); }},
      {.name = "Internet", .kind = ControlKind::Button, .marker = 2, .twips = {4800, 2520, 480, 480},
       .parent = kTabs, .parentIndex = 0, .toolTip = "Bajar Midis Gratis de Internet", .settings = controls::PushButtonLook()},
      {.name = "Path", .kind = ControlKind::Label, .marker = 1, .twips = {5400, 2520, 1800, 1080},
       .parent = kTabs, .parentIndex = 0, .font = kBold, .settings = {{"ForeColor", 0x8000000D}}},
      {.name = "Chk_Repetir_Midi", .kind = ControlKind::CheckBox, .marker = 3, .twips = {120, 3000, 300, 270},
       .parent = kTabs, .parentIndex = 0},
      {.name = "Lbl_repetir_midi", .kind = ControlKind::Label, .marker = 1, .twips = {450, 3015, 4230, 270},
       .parent = kTabs, .parentIndex = 0, .caption = "Repetir la lista infinitamente", .font = kRegular},
      {.name = "Chk_MidisRandom", .kind = ControlKind::CheckBox, .marker = 3, .twips = {120, 3330, 300, 270},
       .parent = kTabs, .parentIndex = 0},
      {.name = "Lbl_MidisRandom", .kind = ControlKind::Label, .marker = 1, .twips = {450, 3345, 4230, 270},
       .parent = kTabs, .parentIndex = 0, .caption = "Lista de sonidos aleatoria.", .font = kRegular},
      {.name = "Lbl_TitleEvents", .kind = ControlKind::Label, .marker = 1, .twips = {120, 90, 7080, 255},
       .parent = kTabs, .parentIndex = 1, .caption = "Eventos Wav", .font = kBold},
      {.name = "Lbl_Events", .kind = ControlKind::Label, .marker = 1, .twips = {120, 375, 7080, 1050},
       .parent = kTabs, .parentIndex = 1,
       .caption = "Los eventos wav, son sonidos que se producen cuando sucede un acontecimiento en especial. El "
                  "primero se escucha cuando el screen saver inicia, y solamente se escuchará una sola vez. El "
                  "segundo evento se da en múltiples ocasiones, cada vez que el protector cambie de imagen. El "
                  "tercer evento se da solamente al finalizar la presentación.",
       .font = kRegular},
  };
  // Each event row holds a caption, a path label 285 twips below its top and four 360-twip buttons
  // 255 below. Example n = 1: top 2250, path at 2535, buttons at x 5580, 5985, 6390 and 6795, the
  // last ending at 7155 inside the 7450-wide tabs.
  for (int n = 0; n < kEvents; ++n) {
    const int top = kRowTop + n * kRowPitch;
    table.push_back({.name = "Lbl_DescripcionEvento", .index = n, .kind = ControlKind::Label, .marker = 1,
                     .twips = {120, top, 5340, 255}, .parent = kTabs, .parentIndex = 1,
                     .caption = descriptions[n], .font = kBold});
    table.push_back({.name = "Evento", .index = n, .kind = ControlKind::Label, .marker = 3,
                     .twips = {120, top + 285, 5340, 300}, .parent = kTabs, .parentIndex = 1, .font = kBold,
                     .settings = {{"ForeColor", controls::packRgb(128, 128, 128)}}});
    for (int b = 0; b < int(kRowButtons.size()); ++b)
      table.push_back({.name = kRowButtons[b].name, .index = n, .kind = ControlKind::Button, .marker = 3,
                       .twips = {5580 + b * 405, top + 255, 360, 360}, .parent = kTabs, .parentIndex = 1,
                       .settings = controls::PushButtonLook()});
  }
  controls::BuildControls(this, table, controls_, window.Clock());
  // The widget takes the same size as the tab control's twips, converted to pixels.
  resize(controls::PixelsFromTwips(7450), controls::PixelsFromTwips(4250));

  list_ = controls_.get<ListData>("Lst_Midis");
  player_ = controls_.get<MCI>("MCI1");
  repeat_ = controls_.get<QCheckBox>("Chk_Repetir_Midi");
  random_ = controls_.get<QCheckBox>("Chk_MidisRandom");
  repeatLabel_ = controls_.get<QLabel>("Lbl_repetir_midi");
  randomLabel_ = controls_.get<QLabel>("Lbl_MidisRandom");
  path_ = controls_.get<QLabel>("Path");
  // Path is 1080 twips high, so the invitation text wraps over several lines.
  path_->setWordWrap(true);
  controls_.get<QLabel>("Lbl_Events")->setWordWrap(true);
  player_->show();
  controls_.get<controls::QVButton>("Internet")->setPicture(style()->standardPixmap(QStyle::SP_DriveNetIcon));
  // None of these setters loads anything: IDs is still 0, so each reload returns at once. Enlistar
  // 1 makes Text() the full path, which PlayMusic plays.
  list_->setDatabase(&db);
  list_->setKeyName(QStringLiteral("MIDI"));
  list_->setEnlistar(1);

  // Connects the Click of the button with this name and index (kNoIndex for single buttons) to the
  // handler.
  auto onClick = [this](const QString& name, int index, auto handler) {
    connect(controls_.get<controls::QVButton>(name, index), &controls::QVButton::Click, this, handler);
  };
  onClick("Midi_agregar", controls::kNoIndex, [this] { AddMusic(); });
  onClick("Midi_borrar", controls::kNoIndex, [this] { RemoveTicked(); });
  onClick("Midi_Borrarlas", controls::kNoIndex, [this] { EmptyList(); });
  onClick("Midi_play", controls::kNoIndex, [this] { PlayMusic(); });
  onClick("Midi_stop", controls::kNoIndex, [this] { player_->StopPlay(); });
  onClick("Internet", controls::kNoIndex, [this] { OpenFreeMusicPage(); });
  for (int n = 0; n < kEvents; ++n) {
    events_[n] = controls_.get<QLabel>("Evento", n);
    events_[n]->installEventFilter(this);
    for (const RowButton& b : kRowButtons)
      controls_.get<controls::QVButton>(b.name, n)->setPicture(style()->standardPixmap(b.icon));
    // n is captured by value, so each row's buttons act on their own row.
    onClick("Wave_Browse", n, [this, n] { ChooseEventSound(n); });
    onClick("Wave_borrar", n, [this, n] { ClearEventSound(n); });
    onClick("Midi_PlayWav", n, [this, n] { PlayEventSound(n); });
    onClick("WaveStop", n, [this] { player_->StopPlay(); });
  }
  // Only the user's click writes a switch; the program sets them quietly.
  connect(repeat_, &QCheckBox::clicked, this, &MusicCtrl::repeatClicked);
  connect(random_, &QCheckBox::clicked, this, &MusicCtrl::randomClicked);
  // Clicking a switch's caption toggles the switch through eventFilter.
  repeatLabel_->installEventFilter(this);
  randomLabel_->installEventFilter(this);

  // The file dialog and the link opening are called only through these members.
  browse_ = [this](const QString& pattern, int multi) {
    return ImportarSonidos(window_.Context(), this, pattern, multi);
  };
  openUrl_ = [](const QString& url) { return sys::openWithAssociatedProgram(url.toStdString()); };

  // Start: the pages' captions (page 0 stays selected), the kept texts, the
  // translation. A text the language file lacks keeps what is designed.
  if (auto* tabs = controls_.get<QTabWidget>(kTabs)) {
    // Page 1 is visited first so page 0 ends current; a caption found gets two trailing blanks, as
    // the designed captions have.
    for (const int page : {1, 0}) {
      tabs->setCurrentIndex(page);
      const QString caption = text(page == 1 ? "Tab_Sounds1" : "Tab_Sounds0");
      if (!caption.isEmpty()) tabs->setTabText(page, caption + QStringLiteral("  "));
    }
  }
  // These texts are read once here, before the translation is applied to the controls.
  askEmpty_ = text("Sounds_BorrarTodos");
  invitation_ = text("Sounds_Visitanos");
  soundMissing_ = text("Sounds_WavNoExiste");
  ApplyLanguage(context.state, controls_, QString());
}

MusicCtrl::~MusicCtrl() = default;

QString MusicCtrl::text(const char* key) const { return LanguageText(window_.Context().state, key); }

QString MusicCtrl::EventSound(int n) const {
  // Any n outside the event rows gives an empty string.
  return n >= 0 && n < kEvents ? events_[n]->text() : QString();
}

void MusicCtrl::REINCIAR(qint64 IDs, const QString& Wav1, const QString& Wav2, const QString& wav3,
                         bool Repetirmidi, bool RandomMidi) {
  // The sound stops before the list changes, so no file of the previous theme keeps playing.
  StopSounds();
  list_->CargarPaths(IDs, QStringLiteral("MIDI"));
  // setText alone stores nothing; only setEventSound writes the column.
  events_[0]->setText(Wav1);
  events_[1]->setText(Wav2);
  events_[2]->setText(wav3);
  // Set without a click: showing a theme stores nothing.
  repeat_->setChecked(Repetirmidi);
  page::SetCaptionBold(repeatLabel_, Repetirmidi);
  random_->setChecked(RandomMidi);
  page::SetCaptionBold(randomLabel_, RandomMidi);
  // The path label is reset to the invitation on each theme.
  path_->setText(invitation_);
}

// Empties the list without asking; EmptyList asks first.
void MusicCtrl::VaciarLista() {
  StopSounds();
  list_->RemovePaths(ListData::Entries::All);
}

void MusicCtrl::StopSounds() { player_->StopPlay(); }

void MusicCtrl::AddMusic() {
  StopSounds();
  const std::optional<QStringList> chosen = browse_(QString::fromLatin1(kMusicPattern), kSeveralFiles);
  // A cancelled dialog (nothing) or an empty choice adds nothing.
  if (chosen && !chosen->isEmpty()) list_->AddPaths(*chosen);
}

void MusicCtrl::RemoveTicked() {
  StopSounds();
  list_->RemovePaths(ListData::Entries::Ticked);
}

void MusicCtrl::EmptyList() {
  // An empty list asks nothing.
  if (list_->RecordCount() == 0) return;
  // The list is emptied only when the question returns true.
  if (window_.Context().dialogs.Question(askEmpty_, window_.Context().state.programTitle, controls::kAskBeforeEmptying))
    VaciarLista();
}

void MusicCtrl::PlayMusic() {
  // With Enlistar 1 this is the current entry's full path; with no current entry it is empty and
  // nothing plays.
  const QString path = list_->Text();
  if (!path.isEmpty()) player_->PlayFile(path);
}

void MusicCtrl::repeatClicked(bool ticked) {
  page::SetCaptionBold(repeatLabel_, ticked);
  // The switch caption turns bold while ticked, and the new state is saved at once.
  window_.SaveValue(QStringLiteral("Repetir_Midi"), db::Value::boolean(ticked));
}

void MusicCtrl::randomClicked(bool ticked) {
  page::SetCaptionBold(randomLabel_, ticked);
  window_.SaveValue(QStringLiteral("Random_Midi"), db::Value::boolean(ticked));
}

// The page takes the user's name as one query value: blanks, "&", "#" and
// the like are percent-encoded, so no name can add or cut parameters.
QString MusicCtrl::FreeMusicAddress(const QString& ownerName) {
  QUrl url;
  url.setScheme(QStringLiteral("https"));
  url.setHost(QString::fromLatin1(kProductWebAddress));
  url.setPath(QStringLiteral("/scr/"));
  url.setQuery(QStringLiteral("url=free.php?action=midis&user=") +
                   QString::fromLatin1(QUrl::toPercentEncoding(ownerName)),
               QUrl::StrictMode);
  return url.toString(QUrl::FullyEncoded);
}

void MusicCtrl::OpenFreeMusicPage() { openUrl_(FreeMusicAddress(window_.Context().state.ownerName)); }

void MusicCtrl::setEventSound(int n, const QString& path) {
  // An empty path clears both the row and its stored value.
  events_[n]->setText(path);
  window_.SaveValue(eventColumn(n), path);
}

// More than one file cannot be an event's sound: the row stays as it was.
void MusicCtrl::ChooseEventSound(int n) {
  const std::optional<QStringList> chosen = browse_(QString::fromLatin1(kEventSoundPattern), kOneFile);
  // A cancel or an empty choice also leaves the row as it was.
  if (chosen && chosen->size() == 1) setEventSound(n, chosen->front());
}

void MusicCtrl::ClearEventSound(int n) { setEventSound(n, QString()); }

void MusicCtrl::PlayEventSound(int n) {
  const QString path = events_[n]->text();
  // An event sound whose file is missing does nothing here; CheckEventSound reports it when the
  // path label is clicked.
  if (!path.isEmpty() && FileExists(path)) player_->PlayFile(path);
}

void MusicCtrl::CheckEventSound(int n) {
  const QString path = events_[n]->text();
  if (path.isEmpty() || FileExists(path)) return;
  // [N] in the message is replaced by the missing path; the row is then cleared and the empty
  // value saved, so the message comes only once.
  controls::Mensaje(window_.Context().dialogs, soundMissing_, QString(), {{QStringLiteral("[N]"), path}});
  setEventSound(n, QString());
}

bool MusicCtrl::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::MouseButtonRelease) {
    // click() emits clicked, so a click on a caption saves the switch just as a click on the box
    // does.
    if (watched == repeatLabel_) repeat_->click();
    if (watched == randomLabel_) random_->click();
    for (int n = 0; n < kEvents; ++n)
      if (watched == events_[n]) CheckEventSound(n);
  }
  // The events are only watched, never consumed, so the labels still get them.
  return QWidget::eventFilter(watched, event);
}

}  // namespace qv::manager
