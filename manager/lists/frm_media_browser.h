// The media browser: a modal window in which the user finds sound and music
// files (folder tree on the left, the folder's matching files on the right),
// auditions them with the media player control and picks one or several.
// It answers the chosen paths and touches no database. The folder shown last
// is remembered for the whole run of the program, accepted or not. The
// folder tree begins with the user's places; the line above it shows the
// open folder and opens a folder typed into it. Chosen files deleted since
// the folder was listed are reported and left out.
//
//   closed --ImportarSonidos (Load, exec)--> open, modal
//   open --FolderTree change (ShowFolder)--> open, other folder, remembered at once
//   open --Accept() with a selection--> closed, Result() = the chosen paths
//   open --Accept() with nothing selected, or only files gone since--> open
//   open --Cancel(): Cancelar, "X", Escape, the system menu--> closed, Result() = nullopt
// Every way of closing stops what plays.
#pragma once

#include <QDialog>
#include <QString>
#include <QStringList>

#include <optional>

#include "controls/control_list.h"
#include "manager/core/program_state.h"
#include "manager/lists/file_list.h"
#include "platform/clock/timer.h"
#include "platform/media/command_interface.h"

class QListWidget;

namespace qv {
class MCI;
}

namespace qv::controls {
class QVButton;
}

namespace qv::manager {

class FolderTree;

// What the browser lists when its caller names no pattern, and the music
// and event-sound patterns its callers pass.
inline constexpr char kMusicPattern[] = "*.mp3;*.wav;*.mid;*.ogg;*.flac";
inline constexpr char kEventSoundPattern[] = "*.wav;*.mp3;*.ogg;*.flac";
// Selection modes: several files, or one.
inline constexpr int kSeveralFiles = 2, kOneFile = 0;

// The folder the browser opens in: "" until a browser has shown a folder
// in this run of the program.
QString RememberedMediaFolder();
void SetRememberedMediaFolder(const QString& folder);

class FrmMediaBrowser : public QDialog {
  Q_OBJECT
 public:
  FrmMediaBrowser(ManagerContext& context, QWidget* owner, clock::Clock& clock = clock::systemClock(),
                  media::CommandInterface& media = media::systemMedia());
  ~FrmMediaBrowser() override;

  // Prepares an opening: clears the cancelled flag and the last result,
  // translates the window, lists `pattern` (every sound pattern when empty)
  // with one or several files selectable (`multi`: kSeveralFiles or
  // kOneFile) and shows the remembered folder, or the Windows folder's
  // "media" when none is; the user's music folder when that one is gone.
  void Load(const QString& pattern, int multi);
  // Navigates the folder tree; false (nothing changes) when `folder` is not
  // an existing folder.
  bool ShowFolder(const QString& folder);

  void Accept();       // Btn_SoundAceptar
  void Cancel();       // Btn_SoundCancelar, Cerrar, and every other close
  void PlayCurrent();  // Midi_play and a double click on a file
  void StopPlaying();  // Midi_stop

  // The chosen paths after an accept, in list order; nullopt after a cancel.
  std::optional<QStringList> Result() const;

  QString Folder() const { return files_.Path(); }
  QListWidget* FileView() const { return fileView_; }
  MCI* Player() const { return player_; }
  const controls::ControlList& controls() const { return controls_; }

  void reject() override;  // Escape and closing from the window manager
  void done(int result) override;

 private:
  void folderChanged(const QString& folder);
  void centreOnOwner();

  ManagerContext& context_;
  controls::ControlList controls_;
  FileList files_;
  controls::QVButton* forma_ = nullptr;
  FolderTree* tree_ = nullptr;
  QListWidget* fileView_ = nullptr;
  MCI* player_ = nullptr;
  bool cancelled_ = false;
  QStringList resultPaths_;
};

// Shows the browser modally over `owner` and answers the chosen paths
// (their count is the list's size), or nullopt when the user cancelled.
std::optional<QStringList> ImportarSonidos(ManagerContext& context, QWidget* owner, const QString& filtro,
                                           int multi);

}  // namespace qv::manager
