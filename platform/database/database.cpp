// Opening and closing the settings database file.
#include "platform/database/database.h"

#include "platform/database/connection.h"
#include "platform/database/database_files.h"
#include "platform/database/statement.h"

#include <sqlite3.h>

namespace qv::db {

namespace {

// A file SQLite cannot read as a database fails here, before anything can
// be written to it.
Outcome readsAsDatabase(sqlite3* h) {
  Statement s(h, "SELECT count(*) FROM sqlite_master");
  if (s.ok() && s.step()) return Outcome::Ok;
  return s.busy() ? Outcome::Busy : Outcome::Failed;
}



// Files written elsewhere in WAL mode are put back to a rollback journal, so
// the database stays one self-contained file.
bool ensureRollbackJournal(sqlite3* h) {
  std::optional<QString> mode;
  {
    Statement s(h, "PRAGMA journal_mode");
    if (s.step()) mode = s.column(0).toText();
  }
  if (!mode) return false;
  if (mode->compare("wal", Qt::CaseInsensitive) != 0) return true;
  return execute(h, "PRAGMA journal_mode=DELETE");
}

}  // namespace

Database::~Database() = default;
Database::Database(Database&&) noexcept = default;
Database& Database::operator=(Database&&) noexcept = default;

bool Database::Open(const QString& file, Access access, std::chrono::milliseconds busyWait) {
  Close();
  outcome_ = Outcome::Failed;
  const QByteArray name = file.toUtf8();
  if (!isOpenableFile(file)) return false;
  // A connection belongs to one thread, so SQLite need not lock around each call.
  const int flags = (access == Access::ReadOnly ? SQLITE_OPEN_READONLY : SQLITE_OPEN_READWRITE) | SQLITE_OPEN_NOMUTEX;
  sqlite3* h = nullptr;
  const int rc = sqlite3_open_v2(name.constData(), &h, flags, nullptr);
  auto conn = std::make_shared<Connection>(h);  // closes h on every failure path
  if (rc != SQLITE_OK) return false;
  sqlite3_busy_timeout(h, int(busyWait.count()));
  outcome_ = readsAsDatabase(h);
  if (outcome_ != Outcome::Ok) return false;
  if (access == Access::ReadWrite && !ensureRollbackJournal(h)) {
    outcome_ = Outcome::Failed;
    return false;
  }
  conn_ = std::move(conn);
  return true;
}

void Database::Close() { conn_.reset(); }

std::optional<Recordset> Database::OpenRecordset(const Query& query) {
  outcome_ = Outcome::Failed;
  if (!conn_) return std::nullopt;
  Recordset rs(conn_, query);
  if (!rs.Requery()) {
    if (rs.Busy()) outcome_ = Outcome::Busy;
    return std::nullopt;
  }
  outcome_ = Outcome::Ok;
  return rs;
}

}  // namespace qv::db
