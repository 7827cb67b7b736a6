// Many new rows for one table through one INSERT, prepared once: each row's
// values are bound to it and it runs again. Inside a caller's Transaction
// this is what a batch of rows costs SQLite itself (one step a row), where a
// Recordset's AddNew/Update pair compiles and runs several statements a row
// and reads each row back.
#pragma once

#include <QString>
#include <QStringList>

#include <memory>
#include <vector>

#include "platform/database/value.h"

namespace qv::db {

class Database;
class Statement;
struct Connection;

class RowInserter {
 public:
  // Prepares INSERT INTO table (columns...) VALUES (?, ...) on db; ok()
  // tells whether the database is open and the statement compiled.
  RowInserter(Database& db, const QString& table, const QStringList& columns);
  ~RowInserter();
  RowInserter(const RowInserter&) = delete;
  RowInserter& operator=(const RowInserter&) = delete;

  bool ok() const;
  // Adds one row, the values in the columns' order; false when it fails
  // (a wrong count of values, a constraint, the database gone), after which
  // ok() is false and every later insert fails too.
  bool insert(const std::vector<Value>& values);

 private:
  std::shared_ptr<Connection> conn_;  // kept alive while the statement lives
  std::unique_ptr<Statement> statement_;
};

}  // namespace qv::db
