// One prepared statement, rebound and run once a row.
#include "platform/database/row_batch.h"

#include "platform/database/connection.h"
#include "platform/database/database.h"
#include "platform/database/statement.h"

namespace qv::db {
namespace {

// SQLite takes a double-quoted name that is no column for a string, so a
// misspelt column would compare a constant instead of failing: every name
// must be a column of the table.
bool areColumnsOf(sqlite3* conn, const QString& table, const QStringList& names) {
  Statement info(conn, "SELECT name FROM pragma_table_info(?)", {table});
  QStringList columns;
  while (info.step()) columns << info.column(0).toText().value_or(QString());
  for (const QString& name : names)
    if (!columns.contains(name, Qt::CaseInsensitive)) return false;
  return info.done();
}

QStringList quotedAll(const QStringList& names) {
  QStringList quotedNames;
  for (const QString& name : names) quotedNames << quoted(name);
  return quotedNames;
}

}  // namespace

RowBatch RowBatch::Insert(Database& db, const QString& table, const QStringList& columns) {
  const QString marks = QStringList(columns.size(), QStringLiteral("?")).join(", ");
  return RowBatch(db, table, columns,
                  "INSERT INTO " + quoted(table) + " (" + quotedAll(columns).join(", ") + ") VALUES (" + marks + ")");
}

RowBatch RowBatch::Delete(Database& db, const QString& table, const QStringList& matchColumns) {
  return RowBatch(db, table, matchColumns,
                  "DELETE FROM " + quoted(table) + " WHERE " + quotedAll(matchColumns).join("=? AND ") + "=?");
}

RowBatch::RowBatch(Database& db, const QString& table, const QStringList& columns, const QString& sql)
    : conn_(db.connection()) {
  if (!conn_ || columns.isEmpty() || !areColumnsOf(conn_->handle, table, columns)) return;
  statement_ = std::make_unique<Statement>(conn_->handle, sql, std::vector<Value>(size_t(columns.size())));
  if (!statement_->ok()) statement_.reset();
}

// The statement is finalized before its connection is let go, whatever
// order the members are declared in.
RowBatch::~RowBatch() { statement_.reset(); }

RowBatch::RowBatch(RowBatch&& o) noexcept : conn_(std::move(o.conn_)), statement_(std::move(o.statement_)) {}

RowBatch& RowBatch::operator=(RowBatch&& o) noexcept {
  statement_ = std::move(o.statement_);
  conn_ = std::move(o.conn_);
  return *this;
}

bool RowBatch::ok() const { return statement_ != nullptr; }

bool RowBatch::run(const std::vector<Value>& values) {
  if (!statement_) return false;
  if (!statement_->rebind(values) || !statement_->run()) {
    statement_.reset();
    return false;
  }
  return true;
}

}  // namespace qv::db
