// Putting one show together: the slide show, its backgrounds and the
// empty-theme animation in one window, and what the password check and the
// close sequence may do to them.
#include "saver/show.h"

#include <QWidget>

#include "saver/try_step.h"

namespace qv::saver {

// The slide show is made first, because the painter takes its record and XS(). The background
// steps join the owner's sound steps, so the slide show calls both.
Show::Show(QWidget& window, const QString& installFolder, ThemeSettings record, QSize size, OwnerRequests owner,
           ShowSteps sounds, clock::Clock& clock)
    : window_(window), owner_(std::move(owner)), clock_(clock) {
  slideShow_ = std::make_unique<SlideShow>(window_, installFolder, std::move(record), size, clock_);
  background_ =
      std::make_unique<BackgroundPainter>(slideShow_->record(), slideShow_->XS(), &window_, installFolder, size);
  ShowSteps steps = std::move(sounds);
  steps.prepareBackground = [this] { background_->PrepareBackground(); };
  steps.paintBackground = [this] { background_->PaintBackground(); };
  slideShow_->setSteps(std::move(steps));
  // The animation is built only when the slide show asks for it: the first part makes it, the
  // second starts it.
  slideShow_->setAnimation({[this] { return MakeRandomLines(); }, [this] { randomLines_->Iniciar(); }});
  slideShow_->setOwner(owner_);
}

// The painter refers to the slide show's record and control: it goes first.
Show::~Show() {
  // If the window already destroyed the animation, the QPointer is null and the delete does
  // nothing.
  delete randomLines_.data();
  background_.reset();
  slideShow_.reset();
}

void Show::Open(int startLaterMs) { slideShow_->Open(startLaterMs); }

void Show::Resize(QSize size) { slideShow_->Resize(size); }

QWidget* Show::MakeRandomLines() {
  randomLines_ = new RandomLines(&window_, clock_);
  randomLines_->SetPutOwnerOnTop([this] { TryStep(owner_.putOnTop); });
  // With the window as context, these connections end with it. Clicks and keys end the show; moves
  // are only counted.
  QObject::connect(randomLines_, &RandomLines::Click, &window_, [this] { TryStep(owner_.endShow); });
  QObject::connect(randomLines_, &RandomLines::KeyPress, &window_, [this] { TryStep(owner_.endShow); });
  QObject::connect(randomLines_, &RandomLines::MouseMove, &window_, [this] { TryStep(owner_.countMove); });
  return randomLines_;
}

// With slides, the picture timer pauses. With none, the animation stops if it was made; otherwise
// nothing happens.
void Show::Pause() {
  if (slideShow_->HasSlides())
    slideShow_->PauseTimer();
  else if (randomLines_)
    randomLines_->Detener();
}

void Show::Resume() {
  if (slideShow_->HasSlides())
    slideShow_->ResumeTimer();
  else if (randomLines_)
    randomLines_->Iniciar();
}

// Unlike Pause(), this stops only the picture timer and leaves any running animation alone.
void Show::DisablePictureTimer() { slideShow_->PauseTimer(); }

ThemeSettings ThemeForPlace(const ThemeSettings& theme, int place, Shuffler& shuffler) {
  ThemeSettings record = theme;
  const int count = int(record.pictureList.size());
  // Place 0 and an empty list keep the theme as loaded. Otherwise, with pictureIndex 8, place 3
  // and 10 pictures, the index becomes (8+3)%10 = 1.
  if (place <= 0 || count == 0) return record;
  // A shuffled theme instead has its list reordered by the shared shuffler, and its index is left
  // as it is.
  if (record.despliegue_aleatorio)
    TryStep([&] { shuffler(record.pictureList); });
  else
    record.pictureIndex = (record.pictureIndex + place) % count;
  return record;
}

}  // namespace qv::saver
