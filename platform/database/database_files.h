// Whole-file operations on database files: creating one from a schema,
// taking a consistent copy, and telling whether a file reads as a database.
// Files appear under their final name only when complete (written to a
// temporary file beside them, then renamed).
#pragma once

#include <QString>

namespace qv::db {

// Creates `path` from the SQL statements in `schemaSqlPath`, only when `path`
// does not exist. True when a new database was written; false when `path`
// already existed (it is left untouched) or the schema could not be applied
// (nothing is left behind).
bool createDatabaseFromSchema(const QString& path, const QString& schemaSqlPath);

// Copies the database `from` to `to`, replacing `to` only once the copy is
// complete. The copy is read under a shared lock (SQLite's online backup),
// so it is consistent even while another connection holds the file open.
// False, with `to` unchanged, when `from` is missing or not a database.
bool copyDatabase(const QString& from, const QString& to);

// True when `path` and, when there is one, its journal are regular files,
// found without blocking. SQLite opens both with calls that would wait for
// a FIFO's writer for ever, so every open checks this first.
bool isOpenableFile(const QString& path);

// True when `path` opens as a database and its schema can be read.
bool isDatabaseFile(const QString& path);

}  // namespace qv::db
