// What the configuration window asks of the windows around it that other
// parts of the manager provide: the image browser, the wallpaper setter and
// the settings menu. The defaults here do nothing visible (the image browser
// is then always cancelled, so nothing is added); the manager's own services
// connect the real windows.
#pragma once

#include <QPoint>
#include <QString>
#include <QStringList>

#include <optional>

namespace qv::manager {

class ConfigServices {
 public:
  virtual ~ConfigServices() = default;

  // The image browser: the chosen files, nullopt when cancelled. It opens
  // at `folder` with the file pattern ("" for every picture) and leaves in
  // `folder` the folder the choice came from.
  virtual std::optional<QStringList> ImportarImagenes(QString& /*folder*/, const QString& /*pattern*/) {
    return std::nullopt;
  }
  // The same for the picture list, which also takes a folder: when the user
  // chose "Add this folder", the list is empty and `chosenFolder` names it.
  virtual std::optional<QStringList> ImportarImagenesOCarpeta(QString& folder, QString& /*chosenFolder*/) {
    return ImportarImagenes(folder, QString());
  }
  virtual void SetAsWallpaper(const QString& /*path*/, int /*style*/) {}
  virtual void PopUpSettingsMenu(const QPoint&) {}
  virtual void PopUpEffectsMenu(const QPoint&) {}
  virtual void UnloadMenuWindow() {}
};

}  // namespace qv::manager
