// The slide show inside one window: the logo opening, the start timer that
// chooses between the pictures and the empty-list animation, the picture
// tick, and the input that ends the show. Sounds, backgrounds and the
// animation are other concerns; the show calls them through ShowSteps. The
// input goes to the window's owner (OwnerRequests), which decides what ends
// the show; so does the stacking of the window.
//
//   Open() --Tmr_Iniciar, 5 s--> StartTimer()
//     >= 2 pictures: StartSlideShow() --tmrImagenes--> PictureTick() (endless)
//     < 2 pictures, folders still walked: waiting
//       --TakeIn(), now >= 2--> StartSlideShow()   --WalkEnded(), still < 2--> StartAnimation()
//     < 2 pictures:  StartAnimation()
// The theme's folder entries are walked from Open() on (FolderWalk); what
// the walk finds joins the picture list as the show goes (TakeInPictures).
//   any end trigger --> OwnerRequests::endShow; a mouse movement --> countMove
#pragma once

#include <QPointer>
#include <QSize>
#include <QString>

#include <functional>
#include <memory>
#include <optional>

#include "platform/clock/timer.h"
#include "saver/folder_walk.h"
#include "saver/photo_date_text.h"
#include "saver/show_controls.h"
#include "saver/shuffle.h"
#include "saver/theme_settings.h"

class QLineEdit;
class QWidget;

namespace qv::xshow {
class XShow;
}

namespace qv::saver {

// What other concerns do at the show's moments; an empty step does nothing.
struct ShowSteps {
  std::function<void()> playStartSound;
  std::function<void()> playPictureSound;
  std::function<void()> startMusic;
  std::function<void()> prepareBackground;
  std::function<void()> paintBackground;
};

// The empty-list animation as the show sees it. It is made only when a
// theme needs it, so a show of pictures does not pay for it at its start.
struct Animation {
  std::function<QWidget*()> make;
  std::function<void()> iniciar;
};

// Owns what it changes: its copy of the theme (positions, effect list) and
// the shuffler of its effects. The transition control and the focus holder
// live in the window; the slide show deletes them when it goes, unless the
// window took them first, so either may go before the other.
class SlideShow {
 public:
  // window: the show's window, filled from its top left corner; installFolder
  // ends with "/"; record: this show's copy of the theme; screen: the size
  // the show fills.
  SlideShow(QWidget& window, const QString& installFolder, ThemeSettings record, QSize screen,
            clock::Clock& clock);
  ~SlideShow();
  SlideShow(const SlideShow&) = delete;
  SlideShow& operator=(const SlideShow&) = delete;

  void setSteps(ShowSteps steps) { steps_ = std::move(steps); }
  void setAnimation(Animation animation) { animation_ = std::move(animation); }
  void setOwner(OwnerRequests owner) { owner_ = std::move(owner); }

  // startLaterMs: the start timer waits that much longer than its 5 seconds.
  void Open(int startLaterMs = 0);
  // The show fills a window of another size: the control and the animation
  // take it, the frame on screen is fitted again, the next picture too.
  void Resize(QSize screen);
  // The picture timer, for the password check and the close sequence.
  void PauseTimer();
  void ResumeTimer();
  bool HasSlides() const { return record_.pictureList.size() >= 2; }

  ThemeSettings& record() { return record_; }
  const ThemeSettings& record() const { return record_; }
  xshow::XShow& XS();
  QLineEdit& X();
  int pictureIntervalMs() const;
  bool tmrImagenesEnabled() const;

 private:
  void ConnectEndTriggers();
  void SetFittingFlags();
  void PrepareFirstPicture();
  void StartWalk();
  void TakeIn(size_t folder, std::vector<QString> pictures);
  void WalkEnded();
  bool Walking() const { return walk_ && walk_->walking(); }
  void StartTimer();
  void StartSlideShow();
  void StartAnimation();
  void PictureTick();
  void LoadNextPicture();
  void CaptionPicture();
  bool NextPictureReady() const;
  bool BackgroundSkipped() const;
  void NextEffect();
  void Ask(const std::function<void()>& request) const;

  QWidget& window_;
  QString installFolder_;
  ThemeSettings record_;
  QSize screen_;
  float screenAspect_;
  Shuffler shuffler_;
  ShowSteps steps_;
  Animation animation_;
  OwnerRequests owner_;
  std::optional<PhotoDateText> dateText_;  // when the theme shows the date each photo was taken
  QPointer<QWidget> animationWidget_;
  QPointer<xshow::XShow> xs_;
  QPointer<QLineEdit> x_;
  std::unique_ptr<clock::Timer> tmrIniciar_;
  std::unique_ptr<clock::Timer> tmrImagenes_;
  std::unique_ptr<clock::Timer> pictureWait_;  // looks again for a picture still being decoded
  // tmrImagenes' tag: the first picture tick, which starts the music, is
  // still to come or has run.
  enum class FirstTick { Due, Done } firstTick_ = FirstTick::Due;
  std::unique_ptr<FolderWalk> walk_;  // made when the theme has folder entries
  size_t walked_ = 0;                 // pictures the walk handed over so far
  bool waitingForPictures_ = false;   // the start timer came before two pictures did
};

}  // namespace qv::saver
