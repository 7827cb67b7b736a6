// The show over every monitor: one window and one show per screen, the sounds
// once, the input of all windows together, and one end.
#include "saver/screen_shows.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QScreen>

#include <algorithm>

#include "controls/varios.h"
#include "saver/close_sequence.h"
#include "saver/try_step.h"

namespace qv::saver {
namespace {

// The primary screen goes first so that monitors_ front, the lead, is the primary one. A null
// primary is skipped, and the other screens keep Qt's order.
std::vector<QScreen*> ScreensPrimaryFirst() {
  std::vector<QScreen*> screens;
  QScreen* const primary = QGuiApplication::primaryScreen();
  if (primary) screens.push_back(primary);
  for (QScreen* screen : QGuiApplication::screens())
    if (screen != primary) screens.push_back(screen);
  return screens;
}

}  // namespace

// With no ended callback, the end exits the Qt event loop with code 0. movement_ calls
// RequestClose when its rule fires, so heavy mouse movement takes the same path as an end trigger.
ScreenShows::ScreenShows(SaverProcess& process, clock::Clock& clock, media::CommandInterface& media,
                         std::function<void()> ended)
    : process_(process),
      clock_(clock),
      media_(media),
      ended_(ended ? std::move(ended) : [] { QCoreApplication::exit(0); }),
      movement_(clock, [this] { RequestClose(); }),
      pendingTheme_(process, clock) {
  connect(qGuiApp, &QGuiApplication::screenAdded, this, &ScreenShows::ScreenAdded);
  connect(qGuiApp, &QGuiApplication::screenRemoved, this, &ScreenShows::ScreenRemoved);
}

// The shows and the sounds read the theme and the sounds' holder: they go
// first, whatever the order of the members.
ScreenShows::~ScreenShows() {
  monitors_.clear();
  sounds_.reset();
}

ScreenShows::Monitor& ScreenShows::AddWindow(QScreen* screen) {
  auto monitor = std::make_unique<Monitor>();
  monitor->screen = screen;
  monitor->window = std::make_unique<frmSaver>(process_.title, screen);
  // Every window's close goes through RequestClose, which lets only the first request start the
  // check.
  monitor->window->setCloseHandler([this] { RequestClose(); });
  if (screen)
    connect(screen, &QScreen::geometryChanged, monitor->window.get(), [this, screen] { ScreenResized(screen); });
  monitors_.push_back(std::move(monitor));
  return *monitors_.back();
}

void ScreenShows::PaintFirstFrames() {
  for (QScreen* screen : ScreensPrimaryFirst()) AddWindow(screen);
  // When no screen is reported at all, one window without a screen is made, so there is always a
  // window to paint.
  if (monitors_.empty()) AddWindow(nullptr);
  // Qualified so that the free function over the windows is called, not this member.
  qv::saver::PaintFirstFrames(windows());
}

void ScreenShows::Open() {
  pendingTheme_.Start([this](ThemeSettings theme) { Open(std::move(theme)); });
}

void ScreenShows::Open(ThemeSettings theme) {
  theme_ = std::move(theme);
  // SaverSounds gets theme_ by reference and soundHolder_ as parent. The music index therefore
  // advances in theme_, and the media controls survive any monitor's removal.
  sounds_ = std::make_unique<SaverSounds>(theme_, &soundHolder_, process_.installFolder, clock_, media_);
  // No window yet: either PaintFirstFrames did not run, or every screen went while the theme was
  // read.
  if (monitors_.empty()) AddWindow(QGuiApplication::primaryScreen());
  // place is the monitor's index. It sets each show's picture offset and its later start; for
  // example, the third monitor (place 2) starts 500 ms later.
  for (size_t place = 0; place < monitors_.size(); ++place) OpenShow(*monitors_[place], theme_, int(place));
  if (stage_ == Stage::Reading) stage_ = Stage::Showing;
  // A theme arriving during a check moves the stage to CheckingShowing, so a refused password
  // returns to Showing. In Ending, neither stage changes.
  if (stage_ == Stage::CheckingReading) stage_ = Stage::CheckingShowing;
}

// The lead plays the picture sounds; the start sound and the music start once,
// from whichever show comes to them first.
void ScreenShows::OpenShow(Monitor& monitor, const ThemeSettings& order, int place) {
  ShowSteps sounds;
  // The flags live here, so whichever show reaches a step first plays the sound; any later call,
  // from any show, returns at once.
  sounds.playStartSound = [this] {
    if (startSoundPlayed_) return;
    startSoundPlayed_ = true;
    sounds_->PlayStartSound();
  };
  // Captures the monitor's address, not its place. If the lead's monitor goes, the next one
  // becomes front and takes over the picture sounds.
  sounds.playPictureSound = [this, lead = &monitor] {
    if (IsLead(lead)) sounds_->PlayPictureSound();
  };
  sounds.startMusic = [this] {
    if (musicStarted_) return;
    musicStarted_ = true;
    sounds_->StartMusic();
  };
  frmSaver* const window = monitor.window.get();
  OwnerRequests owner{[this] { RequestClose(); }, [this] { CountMove(); },
                      [window] { PutWindowOnTop(window, true); }};
  // Each show gets its own copy of the order through ThemeForPlace.
  monitor.show = std::make_unique<Show>(*window, process_.installFolder, ThemeForPlace(order, place, shuffler_),
                                        window->ScreenGeometry().size(), std::move(owner), std::move(sounds),
                                        clock_);
  window->ShowPutInside();
  TryStep([&] { window->ShowFullScreen(IsLead(&monitor)); });
  monitor.show->Open(place * kMonitorStaggerMs);
}

bool ScreenShows::IsLead(const Monitor* monitor) const {
  return !monitors_.empty() && monitors_.front().get() == monitor;
}

// A monitor that comes while the show runs starts its show one picture
// further on than the lead is now.
void ScreenShows::ScreenAdded(QScreen* screen) {
  // Once ending, a new screen gets no window, since the close sequence ran over the windows
  // already there.
  if (stage_ == Stage::Ending) return;
  Monitor& monitor = AddWindow(screen);
  // While the theme is still read, the new window only goes full screen; Open(theme) later opens a
  // show in it along with the others.
  if (!ShowsOpened()) {
    TryStep([&] { monitor.window->ShowFullScreen(false); });
    return;
  }
  const Monitor& lead = *monitors_.front();
  // The order comes from the lead's live record. With the lead at picture 4 of 10 and now three
  // monitors, the new show (place 2) starts at (4+2)%10 = 6.
  const ThemeSettings& order = lead.show ? lead.show->record() : theme_;
  OpenShow(monitor, order, int(monitors_.size()) - 1);
}

void ScreenShows::ScreenRemoved(QScreen* screen) {
  if (stage_ == Stage::Ending) return;
  const auto gone = std::find_if(monitors_.begin(), monitors_.end(),
                                 [screen](const auto& monitor) { return monitor->screen == screen; });
  if (gone == monitors_.end()) return;
  // Both facts are read before erase destroys the window.
  const bool wasLead = gone == monitors_.begin();
  const bool hadFocus = (*gone)->window->isActiveWindow();
  monitors_.erase(gone);
  // Focus moves to the new lead only when the removed window was the lead or the active one.
  if (monitors_.empty() || !(wasLead || hadFocus)) return;
  frmSaver* const lead = monitors_.front()->window.get();
  TryStep([lead] {
    lead->activateWindow();
    lead->setFocus();
  });
}

void ScreenShows::ScreenResized(QScreen* screen) {
  for (const auto& monitor : monitors_) {
    if (monitor->screen != screen) continue;
    TryStep([&] { monitor->window->FitScreen(); });
    // The show gets the window's screen size as it is after FitScreen.
    if (monitor->show) monitor->show->Resize(monitor->window->ScreenGeometry().size());
  }
}

std::vector<frmSaver*> ScreenShows::windows() const {
  std::vector<frmSaver*> list;
  for (const auto& monitor : monitors_) list.push_back(monitor->window.get());
  return list;
}

Show* ScreenShows::showOf(const frmSaver* window) const {
  for (const auto& monitor : monitors_)
    if (monitor->window.get() == window) return monitor->show.get();
  return nullptr;
}

ShowControls ScreenShows::Controls() {
  // monitors_ is read at each call, not when the controls are made, so a monitor added meanwhile
  // is included. Monitors with no show yet are skipped.
  const auto eachShow = [this](void (Show::*step)()) {
    return [this, step] {
      for (const auto& monitor : monitors_)
        if (monitor->show) TryStep([&] { (monitor->show.get()->*step)(); });
    };
  };
  ShowControls controls;
  controls.pause = eachShow(&Show::Pause);
  controls.resume = eachShow(&Show::Resume);
  controls.disablePictureTimer = eachShow(&Show::DisablePictureTimer);
  // sounds_ stays null until Open(theme), so a close while the theme is still read has no music to
  // stop and no end sound to start.
  controls.stopMusic = [this] {
    if (sounds_) sounds_->StopMusic();
  };
  controls.startEndSound = [this] {
    if (sounds_) sounds_->StartEndSound();
  };
  return controls;
}

// The check and the close sequence run once, whichever window asked and
// however many ask meanwhile.
void ScreenShows::RequestClose() {
  // Only the two open stages accept a request. During a check or the end, further requests are
  // dropped.
  if (stage_ != Stage::Reading && stage_ != Stage::Showing) return;
  const ShowControls controls = Controls();
  // The lead window's native id goes to the password check, or 0 when there are no windows.
  const uint64_t lead = monitors_.empty() ? 0 : uint64_t(monitors_.front()->window->winId());
  // Set before the check, so requests arriving while it runs fail the test above, and Open(theme)
  // can move CheckingReading to CheckingShowing.
  stage_ = stage_ == Stage::Showing ? Stage::CheckingShowing : Stage::CheckingReading;
  const bool allowed = PasswordCheckAllowsClose(process_, lead, controls);
  if (stage_ == Stage::Ending) return;  // the system ended the show meanwhile
  if (allowed) {
    EndNow();
    return;
  }
  // On refusal, the stage goes back to the open stage that matches whether the shows opened
  // meanwhile.
  stage_ = stage_ == Stage::CheckingShowing ? Stage::Showing : Stage::Reading;
}

void ScreenShows::EndNow() {
  // Makes a second call, such as a signal after an allowed check, do nothing.
  if (stage_ == Stage::Ending) return;
  stage_ = Stage::Ending;
  // Stops any pending theme load, so no show opens after the close sequence.
  pendingTheme_.Stop();
  const ShowControls controls = Controls();
  const std::vector<frmSaver*> shown = windows();
  RunCloseSequence(process_, std::vector<QWidget*>(shown.begin(), shown.end()), controls);
  ended_();
}

}  // namespace qv::saver
