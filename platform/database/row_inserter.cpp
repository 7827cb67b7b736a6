// One prepared INSERT, rebound and run once a row.
#include "platform/database/row_inserter.h"

#include "platform/database/connection.h"
#include "platform/database/database.h"
#include "platform/database/statement.h"

namespace qv::db {

RowInserter::RowInserter(Database& db, const QString& table, const QStringList& columns)
    : conn_(db.connection()) {
  // An empty column list leaves the statement null, so ok() is false. This also keeps repeated()
  // below from getting -1.
  if (!conn_ || columns.isEmpty()) return;
  QStringList names;
  for (const QString& column : columns) names << quoted(column);
  // For 3 columns: "?, " repeated twice plus "?" gives "?, ?, ?".
  const QString marks = QStringLiteral("?, ").repeated(columns.size() - 1) + QLatin1Char('?');
  const QString sql = "INSERT INTO " + quoted(table) + " (" + names.join(", ") + ") VALUES (" + marks + ")";
  // It is prepared with default values, one for each column, and insert() rebinds them for each
  // row.
  statement_ = std::make_unique<Statement>(conn_->handle, sql, std::vector<Value>(size_t(columns.size())));
  if (!statement_->ok()) statement_.reset();
}

// Members are destroyed in reverse order of declaration, so statement_ goes before conn_ releases
// the connection.
RowInserter::~RowInserter() = default;

bool RowInserter::ok() const { return statement_ != nullptr; }

bool RowInserter::insert(const std::vector<Value>& values) {
  if (!statement_) return false;
  if (!statement_->rebind(values) || !statement_->run()) {
    // Dropping the statement makes ok() false and every later insert fail.
    statement_.reset();
    return false;
  }
  return true;
}

}  // namespace qv::db
