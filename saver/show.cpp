#include "saver/show.h"

#include <QGuiApplication>
#include <QScreen>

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
  TryStep([this] { record_ = LoadThemeSettings(window_.process().installFolder, window_.process().userName, shuffler_); });
  slideShow_ = std::make_unique<SlideShow>(window_, record_, screen, clock_, shuffler_);
  FillShowControls();
  window_.ShowFullScreen();
  slideShow_->Open();
}

void Show::FillShowControls() {
  ShowControls& controls = window_.controls();
  controls.pause = [this] {
    if (slideShow_->HasSlides()) slideShow_->PauseTimer();
  };
  controls.resume = [this] {
    if (slideShow_->HasSlides()) slideShow_->ResumeTimer();
  };
  controls.disablePictureTimer = [this] { slideShow_->DisablePictureTimer(); };
}

}  // namespace qv::saver
