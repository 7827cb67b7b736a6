// The settings database file: opened shared for reading and writing (or
// read-only), never created by opening. Rollback-journal mode, never WAL, so
// the file is always complete on its own and can be copied and renamed. Only
// a regular file is opened (checked without blocking, its journal too), so a
// FIFO in its place fails instead of hanging. While another program holds
// the file locked, SQLite retries for the busy wait given to Open; past it
// the failure is reported as Busy, apart from every other failure, so a
// caller never takes a locked file for an empty one.
//
//   Closed --Open()--> Open --Close()/destructor--> Closed
//
// Recordsets opened on a database fail their operations once it is closed.
#pragma once

#include "platform/database/query.h"
#include "platform/database/recordset.h"

#include <QString>
#include <chrono>
#include <memory>
#include <optional>

namespace qv::db {

struct Connection;

enum class Access { ReadWrite, ReadOnly };

// How the last Open or OpenRecordset ended.
enum class Outcome {
  Ok,
  Failed,  // missing, not a database, not a regular file, a bad query, ...
  Busy,    // another program kept the file locked past the busy wait: try again later
};

inline constexpr std::chrono::milliseconds kDefaultBusyWait{5000};

class Database {
 public:
  Database() = default;
  ~Database();
  Database(Database&&) noexcept;
  Database& operator=(Database&&) noexcept;

  // Opens an existing database file. A missing file, a file that is not a
  // database or a damaged header fail, and the file is left as it was.
  bool Open(const QString& file, Access access = Access::ReadWrite,
            std::chrono::milliseconds busyWait = kDefaultBusyWait);
  void Close();
  bool isOpen() const { return conn_ != nullptr; }

  // A dynaset on the query, already run (Requery); std::nullopt when the
  // database is closed or the query fails.
  std::optional<Recordset> OpenRecordset(const Query& query);

  Outcome lastOutcome() const { return outcome_; }

 private:
  friend class Transaction;
  friend class RowBatch;
  friend bool UpgradeSettingsDatabase(Database& db);
  std::shared_ptr<Connection> connection() const { return conn_; }

  std::shared_ptr<Connection> conn_;
  Outcome outcome_ = Outcome::Failed;
};

}  // namespace qv::db
