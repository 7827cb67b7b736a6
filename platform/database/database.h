// The settings database file: opened shared for reading and writing (or
// read-only), never created by opening. Rollback-journal mode, never WAL, so
// the file is always complete on its own and can be copied and renamed; a
// busy timeout lets a reader wait out a writer's commit.
//
//   Closed --Open()--> Open --Close()/destructor--> Closed
//
// Recordsets opened on a database fail their operations once it is closed.
#pragma once

#include "platform/database/query.h"
#include "platform/database/recordset.h"

#include <QString>
#include <memory>
#include <optional>

namespace qv::db {

struct Connection;

enum class Access { ReadWrite, ReadOnly };

class Database {
 public:
  Database() = default;
  ~Database();
  Database(Database&&) noexcept;
  Database& operator=(Database&&) noexcept;

  // Opens an existing database file. A missing file, a file that is not a
  // database or a damaged header fail, and the file is left as it was.
  bool Open(const QString& file, Access access = Access::ReadWrite);
  void Close();
  bool isOpen() const { return conn_ != nullptr; }

  // A dynaset on the query, already run (Requery); std::nullopt when the
  // database is closed or the query fails.
  std::optional<Recordset> OpenRecordset(const Query& query);

 private:
  friend class Transaction;
  std::shared_ptr<Connection> connection() const { return conn_; }

  std::shared_ptr<Connection> conn_;
};

}  // namespace qv::db
