// What the configuration window asks of windows and controls that other
// parts of the manager provide: the image browser, the wallpaper setter, the
// settings menu, the texture selector and its taster. Until one of them exists its stand-in here does nothing visible
// (the image browser is then always cancelled, so nothing is added).
#pragma once

#include <QPoint>
#include <QString>
#include <QStringList>

#include <optional>

#include "manager/core/program_state.h"

namespace qv::manager {

class ConfigServices {
 public:
  virtual ~ConfigServices() = default;

  // The image browser: the chosen files, nullopt when cancelled. It opens at
  // and updates state.lastPictureFolder.
  virtual std::optional<QStringList> ImportarImagenes(ProgramState&) { return std::nullopt; }
  virtual void SetAsWallpaper(const QString& /*path*/, int /*style*/) {}
  virtual void PopUpSettingsMenu(const QPoint&) {}
  virtual void PopUpEffectsMenu(const QPoint&) {}
  virtual void UnloadMenuWindow() {}
  virtual void UnloadTextureTaster() {}

  // The texture selector for the current theme.
  virtual void TexturesReload(qint64 /*themeId*/, int /*tileStyle*/) {}
  virtual void TexturesEmptyList() {}
};

}  // namespace qv::manager
