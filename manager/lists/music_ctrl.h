// The sounds of a theme, on the sounds page of the configuration window: on
// one tab the music list (path entries with key name "MIDI") with its add,
// remove, empty, play and stop buttons, the repeat and random switches and
// the link to free music on the product's web site; on the other the three
// event sounds (start of a show, between pictures, end of a show), each with
// choose, clear, play and stop. Every file can be auditioned through the
// control's own media player. Settings are written through the window's
// SaveValue on the user's action only; the music entries by the path list.
//
//   created (translated) --REINCIAR(theme)--> showing that theme
//   showing --a play button--> playing --a stop button, StopSounds, another play,
//     add / remove / empty the music, REINCIAR--> showing (silent)
#pragma once

#include <QString>
#include <QStringList>
#include <QWidget>

#include <array>
#include <functional>
#include <optional>
#include <vector>

#include "controls/control_handles.h"
#include "controls/control_table.h"
#include "manager/pages/config_page.h"
#include "platform/database/database.h"
#include "platform/media/command_interface.h"

class QCheckBox;
class QLabel;
class QTabWidget;

namespace qv {
class MCI;
}

namespace qv::manager {

class ListData;

class MusicCtrl : public QWidget {
  Q_OBJECT
 public:
  // The media browser as the control opens it: a pattern and a selection
  // mode in, the chosen paths out, nullopt when cancelled.
  using Browser = std::function<std::optional<QStringList>(const QString& pattern, int multi)>;
  // Opens an address in the desktop's web browser; false when it cannot.
  using UrlOpener = std::function<bool(const QString& url)>;

  static constexpr int kEvents = 3;

  MusicCtrl(ConfigWindowAccess& window, db::Database& db, QWidget* parent,
            media::CommandInterface& media = media::systemMedia());
  ~MusicCtrl() override;

  void setBrowser(Browser browser) { browse_ = std::move(browser); }
  void setUrlOpener(UrlOpener opener) { openUrl_ = std::move(opener); }

  // Shows the sound settings of theme `IDs`; writes nothing.
  void REINCIAR(qint64 IDs, const QString& Wav1, const QString& Wav2, const QString& wav3, bool Repetirmidi,
                bool RandomMidi);
  // Stops playing and removes every music entry of the theme.
  void VaciarLista();
  void StopSounds();

  // The user's actions.
  void AddMusic();         // Midi_agregar
  void RemoveTicked();     // Midi_borrar
  void EmptyList();        // Midi_Borrarlas: asks first
  void PlayMusic();        // Midi_play
  void OpenFreeMusicPage();  // Internet
  void ChooseEventSound(int n);  // Wave_Browse(n)
  void ClearEventSound(int n);   // Wave_borrar(n)
  void PlayEventSound(int n);    // Midi_PlayWav(n)
  void CheckEventSound(int n);   // a click on Evento(n)

  // The free-music address for a user.
  static QString FreeMusicAddress(const QString& ownerName);

  ListData* MusicList() const { return list_; }
  MCI* Player() const { return player_; }
  QString EventSound(int n) const;
  const controls::ControlList& controls() const { return controls_; }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  std::vector<controls::ControlDecl> table(media::CommandInterface& media);
  void takeControls(const controls::ControlHandles& controls);
  void connectCommands(const controls::ControlHandles& controls);
  void translate(QTabWidget* tabs);
  void repeatClicked(bool ticked);
  void randomClicked(bool ticked);
  void setEventSound(int n, const QString& path);
  QString text(const char* key) const;
  static QString eventColumn(int n) { return QStringLiteral("wav%1").arg(n + 1); }

  ConfigWindowAccess& window_;
  controls::ControlList controls_;
  ListData* list_ = nullptr;
  MCI* player_ = nullptr;
  QCheckBox* repeat_ = nullptr;
  QCheckBox* random_ = nullptr;
  QLabel* repeatLabel_ = nullptr;
  QLabel* randomLabel_ = nullptr;
  QLabel* path_ = nullptr;
  std::array<QLabel*, kEvents> events_{};
  QString askEmpty_, invitation_, soundMissing_;
  Browser browse_;
  UrlOpener openUrl_;
};

}  // namespace qv::manager
