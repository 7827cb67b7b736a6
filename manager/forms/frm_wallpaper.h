// FrmWallpaper: makes a picture of the theme the desktop wallpaper. A small
// borderless window, always on top while open, asks how the picture is laid
// (centred, stretched or tiled); OK writes the picture as a Windows bitmap
// "quorvane_Wallpaper.bmp" in the Windows folder, records it in the registry
// (Control Panel\Desktop) and in win.ini, and hands it to the user's real
// desktop. The bitmap is written first, through a temporary file: nothing
// points at it unless it is whole, and when it cannot be written nothing is
// recorded and the window stays open.
//
//   loaded --SetAsWallpaper(path, tipo): picture read--> shown (option tipo)
//   loaded --SetAsWallpaper: unreadable--> message, unloaded
//   shown --OK: bitmap written (Apply)--> recorded, desktop told, unloaded
//   shown --OK: bitmap not written--> message, shown
//   shown --Cancel, X--> unloaded, nothing changed
#pragma once

#include <QImage>
#include <QString>

#include <array>
#include <functional>
#include <memory>

#include "controls/control_list.h"
#include "controls/window_register.h"
#include "manager/core/program_state.h"
#include "manager/pages/page_controls.h"
#include "platform/system/desktop_wallpaper.h"

namespace qv::controls {
class QVButton;
class Tooltip;
}  // namespace qv::controls

namespace qv::manager {

inline const QString kWallpaperWindow = QStringLiteral("FrmWallpaper");

class FrmWallpaper : public controls::Form {
  Q_OBJECT
 public:
  static constexpr int kOptions = 3;  // 0 centred, 1 stretched, 2 tiled
  // Shows a bitmap on the user's desktop (the system's wallpaper setting).
  using DesktopSetter = std::function<sys::DesktopWallpaperResult(const std::string&, sys::WallpaperPlacement)>;

  explicit FrmWallpaper(ManagerContext& context, DesktopSetter setDesktop = {});
  ~FrmWallpaper() override;

  // Reads the picture at Path and shows the window with option Tipo chosen;
  // false (the user told, the window unloaded) when it cannot be read.
  bool SetAsWallpaper(const QString& Path, int Tipo);
  // The user's commands.
  void OK_Click();
  void Unload();

  // Windows folder + "quorvane_Wallpaper.bmp".
  static QString BitmapPath();
  int Chosen() const { return options_.chosen(); }
  void Choose(int option);
  const controls::ControlList& controls() const { return controls_; }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  // Records and shows the bitmap laid by option 0, 1 or 2; false when the
  // bitmap cannot be written.
  bool Apply(const QString& bitmap, int option);
  void attachBalloons();
  QString text(const char* key) const;

  ManagerContext& context_;
  DesktopSetter setDesktop_;
  controls::ControlList controls_;
  page::OptionArray options_;
  std::array<QWidget*, kOptions> optionLabels_{};
  std::array<std::unique_ptr<controls::Tooltip>, kOptions> balloons_;
  QImage wall_;  // the picture to set
};

}  // namespace qv::manager
