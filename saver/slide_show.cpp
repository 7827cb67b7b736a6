// The slide show: opening, start timer, picture tick and end triggers.
#include "saver/saver_process.h"
#include "saver/slide_show.h"

#include <QKeyEvent>
#include <QLineEdit>

#include <algorithm>

#include "controls/product_info.h"
#include "platform/xshow/widget/xshow.h"
#include "saver/picture_intake.h"
#include "saver/show_rules.h"
#include "saver/theme_loading.h"
#include "saver/try_step.h"

namespace qv::saver {
namespace {

constexpr int kStartDelayMs = 5000;
constexpr int kLogoEffect = 51;  // "Appear and Contract to middle"
constexpr int kSaverPace = 8;
constexpr int kPictureWaitMs = 50;

// The focus holder: a key typed while it has the focus ends the show.
class FocusHolder : public QLineEdit {
 public:
  FocusHolder(QWidget* parent, std::function<void()> onKey) : QLineEdit(parent), onKey_(std::move(onKey)) {
    setFrame(false);
    setGeometry(5, 8, 55, 19);
    setStyleSheet(QStringLiteral("background: black; color: black; border: none;"));
  }

 protected:
  void keyPressEvent(QKeyEvent*) override { onKey_(); }

 private:
  std::function<void()> onKey_;
};

}  // namespace

SlideShow::SlideShow(QWidget& window, const QString& installFolder, ThemeSettings record, QSize screen,
                     clock::Clock& clock)
    : window_(window),
      installFolder_(installFolder),
      record_(std::move(record)),
      screen_(screen),
      screenAspect_(ScreenAspect(screen)),
      xs_(new xshow::XShow(&window, clock)),
      x_(new FocusHolder(&window, [this] { Ask(owner_.endShow); })),
      tmrIniciar_(clock.createTimer()),
      tmrImagenes_(clock.createTimer()),
      pictureWait_(clock.createTimer()) {
  x_->lower();
  xs_->setMouseTracking(true);  // every movement counts, buttons or not
  tmrIniciar_->setInterval(kStartDelayMs);
  tmrIniciar_->onTimeout([this] { StartTimer(); });
  tmrImagenes_->setInterval(kDesignPictureIntervalMs);
  tmrImagenes_->onTimeout([this] { PictureTick(); });
  pictureWait_->setInterval(kPictureWaitMs);
  pictureWait_->onTimeout([this] {
    pictureWait_->setEnabled(false);
    PictureTick();
  });
  if (record_.Mostrar_Fecha) dateText_.emplace(InstallFile(installFolder_, QStringLiteral("languages.ini")));
  ConnectEndTriggers();
}

// The controls the slide show put into the window go with it, and with
// them every connection that reaches back into it.
SlideShow::~SlideShow() {
  walk_.reset();
  delete x_.data();
  delete xs_.data();
}

void SlideShow::ConnectEndTriggers() {
  auto close = [this] { Ask(owner_.endShow); };
  QObject::connect(xs_, &xshow::XShow::clicked, xs_, close);
  QObject::connect(xs_, &xshow::XShow::keyPressed, xs_, close);
  QObject::connect(xs_, &xshow::XShow::mouseButton, xs_, close);
  QObject::connect(xs_, &xshow::XShow::mouseMoved, xs_, [this] { Ask(owner_.countMove); });
}

void SlideShow::Ask(const std::function<void()>& request) const {
  if (request) request();
}

void SlideShow::Open(int startLaterMs) {
  TryStep([this] {
    xs_->setGeometry(0, 0, screen_.width(), screen_.height());
    xs_->show();
    xs_->raise();
  });
  TryStep([this] { xs_->setEffect(kLogoEffect); });
  TryStep([this] { xs_->loadPicture(InstallFile(installFolder_, QLatin1String(kProductLogoFile))); });
  TryStep([this] { StartWalk(); });
  if (HasSlides() || Walking()) TryStep([this] { SetFittingFlags(); });
  TryStep(steps_.playStartSound);
  TryStep([this] { xs_->start(); });
  if (HasSlides() || (Walking() && !record_.pictureList.empty())) TryStep([this] { PrepareFirstPicture(); });
  TryStep([this] { xs_->setPace(kSaverPace); });
  TryStep([&] {
    tmrIniciar_->setInterval(kStartDelayMs + std::max(0, startLaterMs));
    tmrIniciar_->setEnabled(true);
  });
  TryStep(owner_.putOnTop);
  // The focus holder is the window's first control to take the focus (made
  // after the window was shown, it is shown on its own).
  TryStep([this] {
    x_->show();
    x_->setFocus();
  });
}

// The fitting flags go in once the logo is loaded and pan and zoom once it
// has started (the logo is fitted, never panned), both before the first
// picture is asked for, so every picture is decoded once, already fitted;
// they never change afterwards; so does reading the dates the photos were
// taken. The first picture is decoded in the background while the logo
// shows.
void SlideShow::SetFittingFlags() {
  const DisplayFlags flags = FlagsForMode(record_.despliegue);
  xs_->setStretch(flags.stretch);
  xs_->setKeepProportions(flags.keepProportions);
}

void SlideShow::PrepareFirstPicture() {
  xs_->setPanZoom(record_.Paneo);
  xs_->setReadPhotoDates(dateText_.has_value());
  xs_->preparePicture(record_.pictureList.at(size_t(record_.pictureIndex)));
}

void SlideShow::StartWalk() {
  if (record_.pictureFolders.empty()) return;
  walk_ = std::make_unique<FolderWalk>(
      [this](size_t folder, std::vector<QString> pictures) { TakeIn(folder, std::move(pictures)); },
      [this] { WalkEnded(); });
  std::vector<QString> folders;
  for (const ThemeSettings::PictureFolder& folder : record_.pictureFolders) folders.push_back(folder.path);
  walk_->Start(std::move(folders));
}

// The first pictures found are decoded at once, behind the logo; two of
// them start a show that was waiting for them.
void SlideShow::TakeIn(size_t folder, std::vector<QString> pictures) {
  const bool wasEmpty = record_.pictureList.empty();
  const size_t count = pictures.size();
  const size_t at = record_.pictureFolders.at(folder).place + walked_;
  TakeInPictures(record_.pictureList, record_.pictureIndex, std::move(pictures), at,
                 record_.despliegue_aleatorio ? &shuffler_.generator : nullptr);
  walked_ += count;
  if (wasEmpty) TryStep([this] { PrepareFirstPicture(); });
  if (waitingForPictures_ && HasSlides()) {
    waitingForPictures_ = false;
    StartSlideShow();
  }
}

void SlideShow::WalkEnded() {
  if (!waitingForPictures_) return;
  waitingForPictures_ = false;
  StartAnimation();
}

void SlideShow::StartTimer() {
  tmrIniciar_->setEnabled(false);
  if (HasSlides())
    StartSlideShow();
  else if (Walking())
    waitingForPictures_ = true;
  else
    StartAnimation();
}

void SlideShow::StartSlideShow() {
  TryStep([this] { record_.effectList = BuildEffectList(record_.Efectos); });
  if (record_.Efecto_Random) TryStep([this] { shuffler_(record_.effectList); });
  TryStep(steps_.prepareBackground);
  if (const std::optional<int> ms = PictureIntervalMs(record_.intervalo)) tmrImagenes_->setInterval(*ms);
  // In pan and zoom a picture drifts for as long as it stays; one that stays
  // for good drifts for the design interval, then rests.
  const int shownMs = tmrImagenes_->interval();
  xs_->setDriftMs(shownMs > 0 ? shownMs : kDesignPictureIntervalMs);
  PictureTick();
  tmrImagenes_->setEnabled(true);
  xs_->setFocus();
}

void SlideShow::StartAnimation() {
  QWidget* const widget = animation_.make ? animation_.make() : nullptr;
  if (!widget) return;
  animationWidget_ = widget;
  TryStep([&] {
    widget->setGeometry(0, 0, screen_.width(), screen_.height());
    xs_->hide();
    widget->show();
    widget->raise();
  });
  TryStep(animation_.iniciar);
  widget->setFocus();
}

void SlideShow::Resize(QSize screen) {
  if (screen == screen_) return;
  screen_ = screen;
  screenAspect_ = ScreenAspect(screen);
  TryStep([&] { xs_->setGeometry(0, 0, screen.width(), screen.height()); });
  if (animationWidget_) TryStep([&] { animationWidget_->setGeometry(0, 0, screen.width(), screen.height()); });
  // What was prepared for the old size is decoded again for the new one.
  if (HasSlides()) TryStep([this] { xs_->preparePicture(record_.pictureList.at(size_t(record_.pictureIndex))); });
}

// A picture still being decoded is waited for by a short timer, never by
// blocking: the show keeps answering the keyboard and the mouse whatever a
// file does.
void SlideShow::PictureTick() {
  if (!NextPictureReady()) {
    pictureWait_->setEnabled(true);
    return;
  }
  const bool firstTick = firstTick_ == FirstTick::Due;
  TryStep([this] { xs_->stop(); });
  TryStep([this] { LoadNextPicture(); });
  if (dateText_) TryStep([this] { CaptionPicture(); });
  bool skipped = false;
  TryStep([&] { skipped = BackgroundSkipped(); });
  if (!skipped) TryStep(steps_.paintBackground);
  TryStep([this] { NextEffect(); });
  TryStep(steps_.playPictureSound);
  if (firstTick) {
    TryStep(steps_.startMusic);
    firstTick_ = FirstTick::Done;
  }
  TryStep([this] {
    xs_->setFromScreen(true);
    xs_->start();
  });
  // The next picture is decoded in the background while this one shows.
  TryStep([this] { xs_->preparePicture(record_.pictureList.at(size_t(record_.pictureIndex))); });
  TryStep([this] { x_->setFocus(); });
  TryStep(owner_.putOnTop);
}

void SlideShow::LoadNextPicture() {
  const size_t count = record_.pictureList.size();
  if (count == 0) return;
  const QString path = record_.pictureList.at(size_t(record_.pictureIndex));
  record_.pictureIndex = (record_.pictureIndex + 1) % int(count);
  xs_->loadPicture(path);
}

// The date the loaded photo was taken, drawn on it once its transition has
// ended; nothing for a picture that does not tell.
void SlideShow::CaptionPicture() {
  const std::optional<QDate> taken = xs_->pictureTaken();
  xs_->setCaption(taken ? (*dateText_)(*taken) : QString());
}

bool SlideShow::NextPictureReady() const {
  const size_t count = record_.pictureList.size();
  return count == 0 || xs_->pictureReady(record_.pictureList.at(size_t(record_.pictureIndex)));
}

bool SlideShow::BackgroundSkipped() const {
  return BackgroundStepSkipped(record_.despliegue, record_.Paneo, QSize(xs_->pictureWidth(), xs_->pictureHeight()),
                               screen_, screenAspect_);
}

void SlideShow::NextEffect() {
  const size_t count = record_.effectList.size();
  if (count == 0) return;
  xs_->setEffect(record_.effectList.at(size_t(record_.effectIndex)).toInt());
  record_.effectIndex = (record_.effectIndex + 1) % int(count);
}

void SlideShow::PauseTimer() { tmrImagenes_->setEnabled(false); }
void SlideShow::ResumeTimer() { tmrImagenes_->setEnabled(true); }
xshow::XShow& SlideShow::XS() { return *xs_; }
QLineEdit& SlideShow::X() { return *x_; }
int SlideShow::pictureIntervalMs() const { return tmrImagenes_->interval(); }
bool SlideShow::tmrImagenesEnabled() const { return tmrImagenes_->enabled(); }

}  // namespace qv::saver
