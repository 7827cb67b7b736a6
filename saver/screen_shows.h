// ScreenShows: the full-screen show over every monitor, and the one owner of
// its windows, its sounds, its input and its end. Each monitor (QScreen) gets
// its own frmSaver and its own Show of the active theme, fitted to that
// monitor and one picture further on than the one before (a shuffled theme:
// a shuffle of its own), its pictures changing a quarter of a second later. The start sound, the picture sounds, the music and
// the end sound play once, from here. Input on any monitor counts: an end
// trigger on any window, or more than 50 mouse movements within a second
// summed over all of them, ends every show, and the password check and the
// close sequence run once. A monitor that comes while the show runs gets its
// window and show; one that goes takes its own with it. With one monitor
// this is the one window the show always had.
//
//   Reading --Open(theme)--> Showing
//   Reading / Showing --RequestClose()--> CheckingReading / CheckingShowing
//   CheckingReading --Open(theme)--> CheckingShowing
//   Checking* --password refused--> Reading / Showing (as before the check)
//   Checking* --password allowed--> EndNow()
//   any --EndNow() (or a signal)--> Ending: RunCloseSequence() once, then `ended` (the process ends)
// Reading: the windows show their first frame (PaintFirstFrames()) while
// the theme is read. A check under way takes no further close request.
#pragma once

#include <QObject>
#include <QWidget>

#include <functional>
#include <memory>
#include <vector>

#include "platform/clock/timer.h"
#include "platform/media/command_interface.h"
#include "saver/frm_saver.h"
#include "saver/movement_rule.h"
#include "saver/pending_theme.h"
#include "saver/saver_process.h"
#include "saver/saver_sounds.h"
#include "saver/show.h"
#include "saver/show_controls.h"
#include "saver/shuffle.h"
#include "saver/theme_settings.h"

class QScreen;

namespace qv::saver {

class ScreenShows : public QObject {
  Q_OBJECT

 public:
  // Each further monitor's pictures change this much after the one before
  // it: the monitors' picture ticks never fall on the same moment, so each
  // keeps the user-interface thread as briefly as one show's tick does.
  static constexpr int kMonitorStaggerMs = 250;

  // ended: called once the close sequence has run; the process exits then.
  explicit ScreenShows(SaverProcess& process, clock::Clock& clock = clock::systemClock(),
                       media::CommandInterface& media = media::systemMedia(),
                       std::function<void()> ended = nullptr);
  ~ScreenShows() override;

  // One window per monitor, shown over it with its first frame painted; the
  // primary monitor's window has the keyboard focus.
  void PaintFirstFrames();
  // Loads the active theme once and opens a show in every window; while
  // another program keeps the settings database locked, the windows keep
  // their first frame and the load is tried again.
  void Open();
  // The same with a theme already loaded.
  void Open(ThemeSettings theme);

  // Any end trigger of any window.
  void RequestClose();
  // Ends the show at once, without the password check: the system asked
  // (SIGTERM, SIGHUP, SIGINT).
  void EndNow();
  void CountMove() { movement_.CountMove(); }

  // The windows, the primary monitor's first.
  std::vector<frmSaver*> windows() const;
  Show* showOf(const frmSaver* window) const;
  const ThemeSettings& theme() const { return theme_; }
  SaverSounds* sounds() { return sounds_.get(); }
  bool ending() const { return stage_ == Stage::Ending; }

 private:
  enum class Stage { Reading, Showing, CheckingReading, CheckingShowing, Ending };

  // One monitor's window and, once the theme is read, its show. Either may
  // go first: the show takes its controls out of the window when it goes.
  struct Monitor {
    QScreen* screen = nullptr;
    std::unique_ptr<frmSaver> window;
    std::unique_ptr<Show> show;
  };

  Monitor& AddWindow(QScreen* screen);
  void OpenShow(Monitor& monitor, const ThemeSettings& order, int place);
  void ScreenAdded(QScreen* screen);
  void ScreenRemoved(QScreen* screen);
  void ScreenResized(QScreen* screen);
  bool IsLead(const Monitor* monitor) const;
  bool ShowsOpened() const { return stage_ == Stage::Showing || stage_ == Stage::CheckingShowing; }
  ShowControls Controls();

  SaverProcess& process_;
  clock::Clock& clock_;
  media::CommandInterface& media_;
  std::function<void()> ended_;
  std::vector<std::unique_ptr<Monitor>> monitors_;  // the lead (primary) first
  Stage stage_ = Stage::Reading;
  bool startSoundPlayed_ = false;
  bool musicStarted_ = false;
  Shuffler shuffler_;  // the further monitors' orders of a shuffled theme
  ThemeSettings theme_;
  QWidget soundHolder_;  // hidden parent of the media controls, which no monitor takes away
  std::unique_ptr<SaverSounds> sounds_;
  MovementRule movement_;
  PendingTheme pendingTheme_;
};

}  // namespace qv::saver
