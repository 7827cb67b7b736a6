// Loading the logged-on user's active theme from the settings database into
// a ThemeSettings record, with its picture, music and texture lists. The
// database is opened read-only: the screen saver never writes it. Every
// step is tried on its own; without a database or an active theme the
// record keeps its defaults and every list is empty.
#pragma once

#include "saver/shuffle.h"
#include "saver/theme_settings.h"

#include <QSize>
#include <QString>
#include <vector>

namespace qv {

inline const QString kKeyPictures = "FILE";
inline const QString kKeyMusic = "MIDI";
inline const QString kKeyTextures = "TILE";

// The active theme of userName in installFolder + "qvsaver.mdb" (the first
// row when several are active), its pictures shuffled when
// despliegue_aleatorio, its music when Random_Midi; textures keep their order.
ThemeSettings LoadThemeSettings(const QString& installFolder, const QString& userName,
                                Shuffler& shuffler);

// The files of one key name of a theme in ImgID order, shuffled when asked;
// files that no longer exist are dropped, the rest keep their order. The
// database file is opened and closed here.
std::vector<QString> LoadPathList(const QString& databaseFile, qint64 themeId,
                                  const QString& keyName, bool shuffle, Shuffler& shuffler);

// Screen width divided by height (0 for an empty screen).
float ScreenAspect(QSize screen);

}  // namespace qv
