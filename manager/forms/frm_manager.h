// FrmManager: the launcher, the manager's small start window. A column of
// buttons runs the screen saver, opens the configuration window, the about
// box or the help, or ends; the window is cut to the outline of its own
// background picture (black outside), which also lets clicks outside the
// outline through to what lies below.
//
//   shown (Load()) --Opcion(5) / system menu close--> unloaded
//                  --Opcion(0): RunScreenSaver--> every window unloaded
#pragma once

#include <QImage>

#include <array>

#include "controls/control_list.h"
#include "controls/window_register.h"
#include "manager/core/program_state.h"

class QLabel;

namespace qv::controls {
class QVButton;
}

namespace qv::manager {

// The register names of the windows the launcher opens besides the
// configuration window.
inline const QString kAboutWindow = QStringLiteral("FrmAbout");
inline const QString kMenuWindow = QStringLiteral("FrmImages");

class FrmManager : public controls::Form {
  Q_OBJECT
 public:
  explicit FrmManager(ManagerContext& context);

  // The buttons' one handler.
  void Opcion(int index);
  // The menu holder goes with the launcher.
  void Form_Unload() override;
  const controls::ControlList& controls() const { return controls_; }

 protected:
  void paintEvent(QPaintEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void Load();

  ManagerContext& context_;
  controls::ControlList controls_;
  controls::QVButton* forma_ = nullptr;
  QLabel* image1_ = nullptr;                  // shows the background picture
  std::array<QLabel*, 2> logos_{};            // Img_logo, Img_logo_scr
  QImage background_;
};

}  // namespace qv::manager
