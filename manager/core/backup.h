// The undo point of the configuration window: "qvsaver2.mdb", a copy of the
// settings database "qvsaver.mdb" in the install folder.
//
//   no backup --TakeStartBackup/EnsureBackup--> backup
//   backup --RefreshBackup (Apply)--> backup (now the applied state)
//   backup --DeleteBackup (OK)--> no backup
//   backup --RestoreFromBackup (Cancel)--> no backup, database = backup
//
// Copies are written to a temporary file and renamed into place, so a crash
// or a full disk never leaves half a backup, and they are taken under a
// shared lock, so they are consistent while the manager holds the database
// open. A copy that keeps failing is given up after a few attempts.
#pragma once

#include <QString>

namespace qv {

QString SettingsDatabasePath(const QString& installFolder);
QString BackupDatabasePath(const QString& installFolder);

// Manager start, whatever the command: removes the temporary files that
// copies of the database or of its backup killed before their end left
// beside them, each up to the database's size. Only those of processes
// that no longer run, and only under the copies' own temporary names.
void RemoveStaleCopies(const QString& installFolder);

// Manager start: drop any old backup, then copy the database (one attempt;
// an old backup must not outlive a failed copy).
bool TakeStartBackup(const QString& installFolder);
// Launcher "Configurar": copy the database only when no backup exists,
// retrying while it is still missing.
bool EnsureBackup(const QString& installFolder);
// Apply and run-now: copy the database over the backup, retrying while the
// backup is missing. A failed copy leaves the previous backup as it was.
bool RefreshBackup(const QString& installFolder);
// OK: the changes stay; the backup goes.
bool DeleteBackup(const QString& installFolder);
// Cancel, once the window has closed the database: the backup replaces the
// database in one rename. Nothing happens when the backup is missing or is
// not a database, so the folder always keeps a database that opens.
bool RestoreFromBackup(const QString& installFolder);

}  // namespace qv
