// Putting the show together: the theme, the slide show, its sounds,
// backgrounds and the empty-theme animation, and what the password check and
// the close sequence may do to them.
#include "saver/show.h"

#include <QGuiApplication>
#include <QScreen>

#include "controls/varios.h"
#include "saver/theme_loading.h"
#include "saver/try_step.h"

namespace qv::saver {
namespace {

QSize ScreenSize() {
  const QScreen* screen = QGuiApplication::primaryScreen();
  return screen ? screen->geometry().size() : QSize(1024, 768);
}

}  // namespace

Show::Show(frmSaver& window, clock::Clock& clock) : window_(window), clock_(clock) {}

Show::~Show() = default;

void Show::Open() {
  const QSize screen = ScreenSize();
  TryStep([this] {
    record_ = LoadThemeSettings(window_.process().installFolder, window_.process().userName, shuffler_);
  });
  slideShow_ = std::make_unique<SlideShow>(window_, record_, screen, clock_, shuffler_);
  sounds_ = std::make_unique<SaverSounds>(record_, &window_, window_.process().installFolder, clock_);
  background_ = std::make_unique<BackgroundPainter>(record_, slideShow_->XS(), &window_,
                                                    window_.process().installFolder, screen);
  ConnectSteps();
  ConnectAnimation();
  FillShowControls();
  window_.ShowFullScreen();
  slideShow_->Open();
}

void Show::ConnectSteps() {
  ShowSteps steps;
  steps.playStartSound = [this] { sounds_->PlayStartSound(); };
  steps.playPictureSound = [this] { sounds_->PlayPictureSound(); };
  steps.startMusic = [this] { sounds_->StartMusic(); };
  steps.prepareBackground = [this] { background_->PrepareBackground(); };
  steps.paintBackground = [this] { background_->PaintBackground(); };
  slideShow_->setSteps(std::move(steps));
}

void Show::ConnectAnimation() {
  slideShow_->setAnimation({[this] { return MakeRandomLines(); }, [this] { randomLines_->Iniciar(); }});
}

QWidget* Show::MakeRandomLines() {
  randomLines_ = new RandomLines(&window_, clock_);
  randomLines_->SetPutOwnerOnTop([this] { PutWindowOnTop(&window_, true); });
  QObject::connect(randomLines_, &RandomLines::Click, &window_, &frmSaver::requestClose);
  QObject::connect(randomLines_, &RandomLines::KeyPress, &window_, &frmSaver::requestClose);
  QObject::connect(randomLines_, &RandomLines::MouseMove, &window_, [this] { slideShow_->CountMove(); });
  return randomLines_;
}

void Show::FillShowControls() {
  ShowControls& controls = window_.controls();
  controls.pause = [this] {
    if (slideShow_->HasSlides())
      slideShow_->PauseTimer();
    else if (randomLines_)
      randomLines_->Detener();
  };
  controls.resume = [this] {
    if (slideShow_->HasSlides())
      slideShow_->ResumeTimer();
    else if (randomLines_)
      randomLines_->Iniciar();
  };
  controls.disablePictureTimer = [this] { slideShow_->DisablePictureTimer(); };
  controls.stopMusic = [this] { sounds_->StopMusic(); };
  controls.startEndSound = [this] { sounds_->StartEndSound(); };
}

}  // namespace qv::saver
