// A prepared SQLite statement that finalizes itself: prepare, bind values,
// step through the rows, read typed columns. Used inside the database layer
// only; every value reaches SQLite as a bound parameter.
#pragma once

#include "platform/database/value.h"

#include <QString>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace qv::db {

class Statement {
 public:
  // Prepares sql on conn and binds params to its ? placeholders in order.
  // ok() tells whether both worked.
  Statement(sqlite3* conn, const QString& sql, const std::vector<Value>& params = {});
  ~Statement();
  Statement(const Statement&) = delete;
  Statement& operator=(const Statement&) = delete;

  bool ok() const { return stmt_ != nullptr; }
  // Whether preparing or the last step failed because another connection
  // held the file locked (after the busy timeout's retries).
  bool busy() const { return busy_; }
  // Advances to the next row: true while a row is there. done() tells
  // whether the statement ran to its end without an error.
  bool step();
  bool done() const { return done_; }
  // Runs a statement that returns no rows; true when it succeeded.
  bool run();
  // Makes the statement ready to run again with these values bound to its
  // placeholders; false (and the statement unusable) when they do not fit.
  bool rebind(const std::vector<Value>& params);

  int columnCount() const;
  QString columnName(int i) const;
  Value column(int i) const;

 private:
  void bindAll(const std::vector<Value>& params);
  void fail(int rc);

  sqlite3_stmt* stmt_ = nullptr;
  bool done_ = false;
  bool busy_ = false;
};

// Runs one statement without rows on conn; true when it succeeded.
bool execute(sqlite3* conn, const QString& sql, const std::vector<Value>& params = {});

// Quotes an identifier (table or column name) for SQL text.
QString quoted(const QString& identifier);

}  // namespace qv::db
