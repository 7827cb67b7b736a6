// The show inside frmSaver, put together: the theme loaded from the settings
// database, the slide show with its transition control, and what the
// password check and the close sequence may do to it.
#pragma once

#include <memory>

#include "platform/clock/timer.h"
#include "saver/background.h"
#include "saver/frm_saver.h"
#include "saver/random_lines.h"
#include "saver/saver_sounds.h"
#include "saver/shuffle.h"
#include "saver/slide_show.h"
#include "saver/theme_settings.h"

namespace qv::saver {

class Show {
 public:
  explicit Show(frmSaver& window, clock::Clock& clock = clock::systemClock());
  ~Show();
  // Loads the active theme and opens the show full screen.
  void Open();

  ThemeSettings& record() { return record_; }
  SlideShow& slideShow() { return *slideShow_; }

 private:
  void ConnectSteps();
  void ConnectAnimation();
  QWidget* MakeRandomLines();
  void FillShowControls();

  frmSaver& window_;
  clock::Clock& clock_;
  Shuffler shuffler_;
  ThemeSettings record_;
  std::unique_ptr<SlideShow> slideShow_;
  std::unique_ptr<SaverSounds> sounds_;
  std::unique_ptr<BackgroundPainter> background_;
  RandomLines* randomLines_ = nullptr;  // RandomLines1, owned by the window once made
};

}  // namespace qv::saver
