// Creation and copies of whole database files.
#include "platform/database/database_files.h"

#include "platform/database/connection.h"
#include "platform/database/database.h"
#include "platform/database/statement.h"
#include "platform/profile/text_file.h"
#include "platform/system/layout_names.h"

#include <QFile>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <sqlite3.h>

namespace qv::db {

namespace fs = std::filesystem;

namespace {

// Paths are built from the UTF-8 form of the string, so non-ASCII names reach the filesystem as
// UTF-8 bytes.
fs::path toPath(const QString& s) { return fs::path(s.toStdString()); }

// A temporary name beside `target`, unique to this process; one left by a
// writer that was killed goes at the next write beside the same target.
fs::path temporaryBeside(const fs::path& target) {
  // The name is the target's full path followed by the temporary mark and "-" and the process id.
  // For example, with pid 4242 the name ends in the mark then "-4242", in the same directory, so
  // the later link or rename stays on one filesystem.
  fs::path tmp = target;
  tmp += names::kTemporaryMark;
  tmp += std::string("-").append(std::to_string(::getpid()));
  return tmp;
}

void removeWithJournal(const fs::path& file) {
  std::error_code ec;
  // Errors go into `ec` and are ignored, so a file or journal that is already missing is not a
  // failure.
  fs::remove(file, ec);
  fs::path journal = file;
  journal += names::kJournalSuffix;
  fs::remove(journal, ec);
}

// Opens (creating) a fresh database file for writing.
std::unique_ptr<Connection> createFile(const fs::path& file) {
  // The old file and its journal go first, so SQLITE_OPEN_CREATE starts from an empty file and no
  // leftover journal is taken as belonging to it.
  removeWithJournal(file);
  sqlite3* h = nullptr;
  const int rc = sqlite3_open_v2(file.c_str(), &h, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
  // The Connection is built before `rc` is checked, so a handle that sqlite3_open_v2 returned with
  // an error is still closed.
  auto conn = std::make_unique<Connection>(h);
  if (rc != SQLITE_OK) return nullptr;
  sqlite3_busy_timeout(h, int(kDefaultBusyWait.count()));
  return conn;
}

bool applySchema(sqlite3* h, const QByteArray& sql) {
  return sqlite3_exec(h, "PRAGMA journal_mode=DELETE", nullptr, nullptr, nullptr) == SQLITE_OK &&
         sqlite3_exec(h, sql.constData(), nullptr, nullptr, nullptr) == SQLITE_OK;
}

bool backupInto(const fs::path& from, sqlite3* dest) {
  // The source and its journal are checked first, so a FIFO at `from` fails here instead of
  // blocking the open.
  if (!isOpenableFile(QString::fromStdString(from.string()))) return false;
  sqlite3* src = nullptr;
  const int rc = sqlite3_open_v2(from.c_str(), &src, SQLITE_OPEN_READONLY, nullptr);
  // `source` closes `src` on every return below. It is destroyed after sqlite3_backup_finish, as
  // the backup needs.
  Connection source(src);
  if (rc != SQLITE_OK) return false;
  sqlite3_busy_timeout(src, int(kDefaultBusyWait.count()));
  sqlite3_backup* b = sqlite3_backup_init(dest, "main", src, "main");
  if (!b) return false;
  // A step of -1 copies every page in one call. Only SQLITE_DONE means the whole database was
  // copied, and finish can still report an error, so both results are checked.
  const int step = sqlite3_backup_step(b, -1);
  const int finish = sqlite3_backup_finish(b);
  return step == SQLITE_DONE && finish == SQLITE_OK;
}

}  // namespace

bool createDatabaseFromSchema(const QString& path, const QString& schemaSqlPath) {
  const fs::path target = toPath(path);
  std::error_code ec;
  // symlink_status also counts a dangling symlink as existing, so nothing is ever written through
  // a link at `path`.
  if (fs::exists(fs::symlink_status(target, ec))) return false;
  QFile schema(schemaSqlPath);
  if (!schema.open(QIODevice::ReadOnly)) return false;
  const QByteArray sql = schema.readAll();

  profile::removeStaleTemporaries(target);
  const fs::path tmp = temporaryBeside(target);
  bool ok = false;
  // `conn` lives only for this statement, so the new file is closed and complete before it is
  // linked.
  if (auto conn = createFile(tmp)) ok = applySchema(conn->handle, sql);
  // link() refuses to replace a file that appeared meanwhile.
  ok = ok && ::link(tmp.c_str(), target.c_str()) == 0;
  // After a successful link the target keeps the data under its own name. After a failure this
  // removes the partial file, leaving nothing behind.
  removeWithJournal(tmp);
  return ok;
}

bool copyDatabase(const QString& from, const QString& to) {
  const fs::path target = toPath(to);
  profile::removeStaleTemporaries(target);
  const fs::path tmp = temporaryBeside(target);
  bool ok = false;
  if (auto conn = createFile(tmp)) ok = backupInto(toPath(from), conn->handle);
  std::error_code ec;
  // Unlike creation, rename replaces an existing `to` in one step, so readers see either the old
  // file or the complete copy.
  if (ok) fs::rename(tmp, target, ec);
  // `ec` is only set when rename ran, so a failed backup keeps `ok` false.
  ok = ok && !ec;
  removeWithJournal(tmp);
  return ok;
}

bool isOpenableFile(const QString& path) {
  const fs::path file = toPath(path);
  fs::path journal = file;
  journal += names::kJournalSuffix;
  std::error_code ec;
  // A missing journal is accepted. A journal that exists, including a symlink, must itself be a
  // regular file.
  return profile::isRegularFile(file) &&
         (!fs::exists(fs::symlink_status(journal, ec)) || profile::isRegularFile(journal));
}

bool isDatabaseFile(const QString& path) {
  Database db;
  // Opening read-only leaves the journal mode alone, and the local Database closes the file on
  // return.
  return db.Open(path, Access::ReadOnly);
}

}  // namespace qv::db
