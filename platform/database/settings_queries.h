// Every statement the programs run on the settings file (tables `listas` and
// `paths`), each one fixed text with bound values. Booleans are stored as
// -1/0, so "is true" reads `<>0`. The saver and the manager share these.
#pragma once

#include "platform/database/query.h"

#include <QString>

namespace qv::db::settings {

inline const QString kThemes = "listas";
inline const QString kPaths = "paths";

// All rows of one owner: the rows the configuration window edits.
Query themesOfOwner(const QString& owner);
// Name and ID of each theme of the owner, for the theme selector.
Query themeNamesOfOwner(const QString& owner);
// The name of the owner's active theme.
Query activeThemeName(const QString& owner);
// The name of the owner's last theme (highest ID), when none is active.
Query lastThemeName(const QString& owner);
// The ID of the owner's active theme, and of his last theme (highest ID).
Query activeThemeId(const QString& owner);
Query lastThemeId(const QString& owner);
// The ID of the owner's theme of that name, if any.
Query themeIdByName(const QString& name, const QString& owner);
// The owner's active theme, every column (the screen saver's read).
Query activeThemeOfUser(const QString& user);

Criteria themeNamed(const QString& name, const QString& owner);
Criteria themeWithId(qint64 id);

// Entries of one theme and key name ("FILE", "MIDI", "TILE") in ImgID order.
Query pathsOfTheme(qint64 themeId, const QString& keyName);
// The one entry with that ImgID.
Query pathWithImgId(qint64 imgId);
// The table where new entries are added (no rows are read).
Query allPaths();
Criteria pathImgId(qint64 imgId);

}  // namespace qv::db::settings
