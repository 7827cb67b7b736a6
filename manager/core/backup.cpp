// Taking, refreshing, dropping and restoring the settings database backup.
#include "manager/core/backup.h"

#include "platform/database/database_files.h"
#include "platform/profile/text_file.h"
#include "platform/system/layout_names.h"
#include "platform/system/log_categories.h"

#include <chrono>
#include <filesystem>
#include <thread>

namespace qv {

namespace fs = std::filesystem;

namespace {

// With 5 attempts and a 100 ms pause before each retry, a copy that keeps failing costs at most 4
// pauses, about 400 ms.
constexpr int kCopyAttempts = 5;
constexpr auto kRetryPause = std::chrono::milliseconds(100);

fs::path toPath(const QString& s) { return fs::path(s.toStdString()); }

// The error_code overload does not throw: an error counts as missing, and a directory with that
// name does not count as a file.
bool exists(const QString& file) {
  std::error_code ec;
  return fs::is_regular_file(toPath(file), ec);
}

// Copies until the backup exists or the attempts run out; true when this
// call's copy succeeded.
bool copyWhileMissing(const QString& installFolder) {
  const QString from = SettingsDatabasePath(installFolder);
  const QString to = BackupDatabasePath(installFolder);
  for (int attempt = 0; attempt < kCopyAttempts; ++attempt) {
    if (attempt > 0) std::this_thread::sleep_for(kRetryPause);
    if (db::copyDatabase(from, to)) return true;
    // When the copy failed but a backup is present, the loop stops: only a missing backup is worth
    // retrying, so a failed RefreshBackup gives up after one attempt.
    if (exists(to)) break;
  }
  qCWarning(lcManager, "no backup of the settings: %s could not be copied to %s", qUtf8Printable(from),
            qUtf8Printable(to));
  return false;
}

}  // namespace

QString SettingsDatabasePath(const QString& installFolder) {
  return installFolder + QLatin1String(names::kSettingsDatabase);
}

QString BackupDatabasePath(const QString& installFolder) {
  return installFolder + QLatin1String(names::kBackupDatabase);
}

void RemoveStaleCopies(const QString& installFolder) {
  for (const QString& copy : {SettingsDatabasePath(installFolder), BackupDatabasePath(installFolder)})
    profile::removeStaleTemporaries(toPath(copy));
}

bool TakeStartBackup(const QString& installFolder) {
  // The old backup is deleted first, so a failed copy leaves no backup at all.
  DeleteBackup(installFolder);
  return db::copyDatabase(SettingsDatabasePath(installFolder), BackupDatabasePath(installFolder));
}

bool EnsureBackup(const QString& installFolder) {
  // An existing backup is kept as it is, however old, and no copy is made.
  if (exists(BackupDatabasePath(installFolder))) return true;
  return copyWhileMissing(installFolder);
}

bool RefreshBackup(const QString& installFolder) { return copyWhileMissing(installFolder); }

bool DeleteBackup(const QString& installFolder) {
  std::error_code ec;
  const fs::path backup = toPath(BackupDatabasePath(installFolder));
  // A backup that is already missing makes remove return false without an error, so this answers
  // false with no warning.
  const bool removed = fs::remove(backup, ec) && !ec;
  if (ec) qCWarning(lcManager, "the backup %s stays: %s", backup.c_str(), ec.message().c_str());
  return removed;
}

bool RestoreFromBackup(const QString& installFolder) {
  const QString backup = BackupDatabasePath(installFolder);
  if (!exists(backup) || !db::isDatabaseFile(backup)) return false;
  const fs::path database = toPath(SettingsDatabasePath(installFolder));
  std::error_code ec;
  // A journal left by a crash belongs to the file being replaced; kept, it
  // would be played back into the restored one.
  fs::path journal = database;
  // The journal path is the database path with kJournalSuffix appended.
  journal += names::kJournalSuffix;
  fs::remove(journal, ec);
  // The same ec receives both results, so only the rename's error decides the answer; a failed
  // journal removal is not reported.
  fs::rename(toPath(backup), database, ec);
  return !ec;
}

}  // namespace qv
