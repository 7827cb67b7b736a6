// Thin RAII wrapper over sqlite3_stmt.
#include "platform/database/statement.h"

#include <sqlite3.h>

#include <string_view>

#include "platform/profile/text.h"
#include "platform/system/path_text.h"

namespace qv::db {

namespace {

// Any value that is not null, integer or real is text, so toText() always has a value here.
// SQLITE_TRANSIENT makes SQLite copy the bytes, so the local utf8 buffer may go away once this
// returns.
bool bind(sqlite3_stmt* stmt, int index, const Value& v) {
  if (v.isNull()) return sqlite3_bind_null(stmt, index) == SQLITE_OK;
  if (v.isInt()) return sqlite3_bind_int64(stmt, index, *v.toInt()) == SQLITE_OK;
  if (v.isReal()) return sqlite3_bind_double(stmt, index, *v.toReal()) == SQLITE_OK;
  const QByteArray utf8 = v.toText()->toUtf8();
  return sqlite3_bind_text(stmt, index, utf8.constData(), int(utf8.size()),
                           SQLITE_TRANSIENT) == SQLITE_OK;
}

// Stored text as the program's text. Text that is not UTF-8 (a path an older
// installation stored in the Windows code page) keeps its very bytes, as a
// file name does, so the file it names can still be opened by them.
QString storedText(std::string_view bytes) {
  if (profile::isValidUtf8(bytes)) return QString::fromUtf8(bytes.data(), qsizetype(bytes.size()));
  return sys::pathText(bytes);
}

// Extended result codes keep their primary code in the low byte. For example, SQLITE_BUSY_SNAPSHOT
// masks to SQLITE_BUSY, so every busy or locked variant counts.
bool isBusy(int rc) {
  const int primary = rc & 0xFF;
  return primary == SQLITE_BUSY || primary == SQLITE_LOCKED;
}

}  // namespace

// With a null connection, stmt_ stays null. ok() is then false and busy() is false.
Statement::Statement(sqlite3* conn, const QString& sql, const std::vector<Value>& params) {
  if (!conn) return;
  const QByteArray text = sql.toUtf8();
  const int rc = sqlite3_prepare_v2(conn, text.constData(), int(text.size()), &stmt_, nullptr);
  if (rc != SQLITE_OK || !stmt_) {
    fail(rc);
    return;
  }
  bindAll(params);
}

void Statement::bindAll(const std::vector<Value>& params) {
  if (int(params.size()) != sqlite3_bind_parameter_count(stmt_)) {
    fail(SQLITE_RANGE);
    return;
  }
  for (size_t i = 0; i < params.size(); ++i) {
    if (!bind(stmt_, int(i) + 1, params[i])) {
      fail(SQLITE_RANGE);
      return;
    }
  }
}

// sqlite3_reset keeps the old bindings, but bindAll overwrites every one because the count must
// match. Clearing done_ lets step() run the statement again.
bool Statement::rebind(const std::vector<Value>& params) {
  if (!stmt_) return false;
  sqlite3_reset(stmt_);
  done_ = false;
  bindAll(params);
  return ok();
}

Statement::~Statement() { sqlite3_finalize(stmt_); }

// The done_ guard makes further step() calls after the end keep answering false instead of
// stepping the finished statement again.
bool Statement::step() {
  if (!stmt_ || done_) return false;
  const int rc = sqlite3_step(stmt_);
  if (rc == SQLITE_ROW) return true;
  done_ = rc == SQLITE_DONE;
  if (!done_) fail(rc);  // a finished statement stays prepared for rebind()
  return false;
}

// After this, stmt_ is null, so ok() is false and every later call answers its empty default.
// busy_ describes only this latest failure.
void Statement::fail(int rc) {
  busy_ = isBusy(rc);
  sqlite3_finalize(stmt_);
  stmt_ = nullptr;
}

// Any rows are stepped through and dropped. The result is true only when SQLITE_DONE was reached;
// an error finalizes the statement, leaving done_ false.
bool Statement::run() {
  while (step()) {
  }
  return done_;
}

int Statement::columnCount() const { return stmt_ ? sqlite3_column_count(stmt_) : 0; }

QString Statement::columnName(int i) const {
  return stmt_ ? QString::fromUtf8(sqlite3_column_name(stmt_, i)) : QString();
}

// SQLITE_TEXT and SQLITE_BLOB both fall to the default case and are read as text. The byte count
// is taken after sqlite3_column_text, so it measures the converted text. A null pointer with zero
// bytes gives an empty string.
Value Statement::column(int i) const {
  if (!stmt_) return {};
  switch (sqlite3_column_type(stmt_, i)) {
    case SQLITE_INTEGER:
      return Value(qint64(sqlite3_column_int64(stmt_, i)));
    case SQLITE_FLOAT:
      return Value(sqlite3_column_double(stmt_, i));
    case SQLITE_NULL:
      return {};
    default: {
      const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt_, i));
      return Value(storedText(std::string_view(text ? text : "", size_t(sqlite3_column_bytes(stmt_, i)))));
    }
  }
}

bool execute(sqlite3* conn, const QString& sql, const std::vector<Value>& params) {
  Statement s(conn, sql, params);
  return s.ok() && s.run();
}

// Embedded quotes are doubled. For example, my"col becomes "my""col".
QString quoted(const QString& identifier) {
  QString q = identifier;
  q.replace(QLatin1Char('"'), QLatin1String("\"\""));
  return QLatin1Char('"') + q + QLatin1Char('"');
}

}  // namespace qv::db
