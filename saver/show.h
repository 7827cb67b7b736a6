// One show of the active theme in one window, put together: the slide show
// with its transition control, its backgrounds and the empty-theme animation.
// The show only draws. Its sounds and its input belong to whoever owns the
// window (one owner for all the monitors' shows, or the host of a hosted
// show): the sound steps come in as ShowSteps, the input goes out as
// OwnerRequests.
#pragma once

#include <QPointer>
#include <QSize>
#include <QString>
#include <memory>

#include "platform/clock/timer.h"
#include "saver/background.h"
#include "saver/random_lines.h"
#include "saver/show_controls.h"
#include "saver/shuffle.h"
#include "saver/slide_show.h"
#include "saver/theme_settings.h"

class QWidget;

namespace qv::saver {

// What the show puts into the window (the transition control, the focus
// holder, the gradient panels, the animation) goes with the show, unless the
// window took it first: the window and the show may end in either order.
class Show {
 public:
  // window: the show fills it from its top left corner with `size`; record:
  // this show's own copy of the theme (its own order and positions);
  // sounds: the sound steps (playStartSound, playPictureSound, startMusic);
  // the background steps are the show's own.
  Show(QWidget& window, const QString& installFolder, ThemeSettings record, QSize size, OwnerRequests owner,
       ShowSteps sounds, clock::Clock& clock = clock::systemClock());
  ~Show();
  Show(const Show&) = delete;
  Show& operator=(const Show&) = delete;

  // The logo, then the pictures or the animation, these startLaterMs later
  // than the usual 5 seconds.
  void Open(int startLaterMs = 0);
  // The window has another size now.
  void Resize(QSize size);

  // What the password check and the close sequence do to this show.
  void Pause();
  void Resume();
  void DisablePictureTimer();

  ThemeSettings& record() { return slideShow_->record(); }
  SlideShow& slideShow() { return *slideShow_; }

 private:
  QWidget* MakeRandomLines();

  QWidget& window_;
  OwnerRequests owner_;
  clock::Clock& clock_;
  // The slide show owns the record; the background painter changes it too
  // (the gradient and texture positions), so ~Show() ends the painter first.
  std::unique_ptr<SlideShow> slideShow_;
  std::unique_ptr<BackgroundPainter> background_;
  QPointer<RandomLines> randomLines_;  // RandomLines1, made when needed; goes with the show
};

// The theme as the show at `place` among the monitors (0 the first) shows
// it: the first as loaded; each further one one picture further on, or, when
// the theme shuffles its pictures, in a shuffle of its own.
ThemeSettings ThemeForPlace(const ThemeSettings& theme, int place, Shuffler& shuffler);

}  // namespace qv::saver
