// Many rows of one table added or deleted through one statement, prepared
// once: each row's values are bound to it and it runs again. Inside a
// caller's Transaction this costs what SQLite itself does (one step a row),
// where a Recordset's AddNew/Update pair or Delete compiles and runs
// statements for every row and reads rows back.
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

class RowBatch {
 public:
  // INSERT INTO table (columns...) VALUES (?, ...): run() adds a row, the
  // values in the columns' order.
  static RowBatch Insert(Database& db, const QString& table, const QStringList& columns);
  // DELETE FROM table WHERE column1=? AND ...: run() deletes the rows whose
  // columns hold the values given, in the columns' order (none is no error).
  static RowBatch Delete(Database& db, const QString& table, const QStringList& matchColumns);

  ~RowBatch();
  RowBatch(RowBatch&&) noexcept;
  RowBatch& operator=(RowBatch&&) noexcept;

  // The database is open and the statement compiled.
  bool ok() const;
  // Runs the statement once with these values; false when it fails (a wrong
  // count of values, a constraint, the database gone), after which ok() is
  // false and every later run fails too.
  bool run(const std::vector<Value>& values);

 private:
  // Prepares sql, one placeholder a column, once every column is the table's.
  RowBatch(Database& db, const QString& table, const QStringList& columns, const QString& sql);

  std::shared_ptr<Connection> conn_;  // kept alive while the statement lives
  std::unique_ptr<Statement> statement_;
};

}  // namespace qv::db
