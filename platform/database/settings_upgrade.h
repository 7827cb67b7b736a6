// The settings database's upgrade: columns that later versions added to a
// table are added to a database made before them, with their defaults, the
// first time the manager opens it. Nothing else in the file changes, so the
// older programs still read it (SQLite hands them the columns they ask for
// and they never ask for the new ones).
#pragma once

namespace qv::db {

class Database;

// The columns added since the first release, in the order they came. The
// definitions are those of schema.sql, which a new database is made from.
struct AddedColumn {
  const char* table;
  const char* name;
  const char* definition;  // type, constraint and default, as in ALTER TABLE ADD COLUMN
};
inline constexpr AddedColumn kAddedColumns[] = {
    {"listas", "Mostrar_Fecha", "INTEGER NOT NULL DEFAULT 0"},  // the date the photo was taken, drawn on it
    {"listas", "Paneo", "INTEGER NOT NULL DEFAULT 0"},          // pan and zoom between transitions
};

// Adds every column of kAddedColumns the open database lacks, in one
// transaction. True when the database has them all afterwards (also when
// it had them before); false when it is closed, read-only or locked, or an
// addition failed, and then nothing is added.
bool UpgradeSettingsDatabase(Database& db);

}  // namespace qv::db
