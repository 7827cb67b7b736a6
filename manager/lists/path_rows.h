// The rows of table `paths` a path list shows: one theme's entries of one
// key name ("FILE", "MIDI", "TILE") in ImgID order; the picture list shows
// the theme's folders ("FOLDER") among its pictures. Adding and deleting
// many rows is one transaction: all of them are stored, or none.
#pragma once

#include <QHash>
#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

#include "platform/database/database.h"
#include "platform/database/query.h"

namespace qv::manager {

inline const QString kKeyFolder = QStringLiteral("FOLDER");  // a folder of pictures, with its subfolders

struct PathRow {
  qint64 imgId = 0;
  QString fullPath;
  QString fileName;
  QString keyName;
};

// The key names a list of that key name shows: the picture list ("FILE")
// shows the folder entries too.
QStringList ShownKeyNames(const QString& keyName);

// The base selection the rows come from: every column of `paths`.
db::Query DefaultPathSelection();

// The theme's rows of those key names in ImgID order; nullopt when they
// cannot be read.
std::optional<std::vector<PathRow>> ReadPathRows(db::Database& db, const db::Query& base, qint64 themeId,
                                                 const QStringList& keyNames);

// One new row per path, in order, each with its last path part as file
// name. False (and nothing stored) when any row fails.
bool AddPathRows(db::Database& db, const db::Query& base, qint64 themeId, const QString& keyName,
                 const QStringList& paths);

// Deletes the theme's rows listed by ImgID, each with its key name. False
// (and nothing deleted) when any deletion fails.
bool DeletePathRows(db::Database& db, const db::Query& base, qint64 themeId, const QHash<qint64, QString>& rows);

// Deletes every row of the theme, whatever its key name (a theme that goes
// leaves no entries behind). False (and nothing deleted) on a failure.
bool DeleteThemePaths(db::Database& db, qint64 themeId);

}  // namespace qv::manager
