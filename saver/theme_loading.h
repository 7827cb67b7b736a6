// Loading the logged-on user's active theme from the settings database into
// a ThemeSettings record, with its picture, music and texture lists. The
// database is opened read-only: the screen saver never writes it. Every
// step is tried on its own; without a database or an active theme the
// record keeps its defaults and every list is empty. A database that another
// program keeps locked is not an empty one: the load then gives nothing, to
// be tried again.
#pragma once

#include "platform/database/database.h"
#include "saver/shuffle.h"
#include "saver/theme_settings.h"

#include <QSize>
#include <QString>
#include <chrono>
#include <optional>
#include <vector>

namespace qv {

inline const QString kKeyPictures = "FILE";
inline const QString kKeyMusic = "MIDI";
inline const QString kKeyTextures = "TILE";
inline const QString kKeyFolders = "FOLDER";  // a folder of pictures, with its subfolders

// The active theme of userName in installFolder + "qvsaver.mdb" (the first
// row when several are active), its pictures shuffled when
// despliegue_aleatorio, its music when Random_Midi; textures keep their order;
// files that no longer exist are dropped from the lists; the picture folders
// are listed for the walk, which finds their pictures. std::nullopt when
// another program held the database locked for longer than busyWait.
std::optional<ThemeSettings> LoadThemeSettings(const QString& installFolder, const QString& userName,
                                               Shuffler& shuffler,
                                               std::chrono::milliseconds busyWait = db::kDefaultBusyWait);

// Screen width divided by height (0 for an empty screen).
float ScreenAspect(QSize screen);

}  // namespace qv
