// The open SQLite handle shared by a Database and its recordsets. Closing
// the database drops its reference; recordsets then find it gone.
#pragma once

#include <sqlite3.h>

namespace qv::db {

struct Connection {
  explicit Connection(sqlite3* h) : handle(h) {}
  ~Connection() { sqlite3_close_v2(handle); }
  Connection(const Connection&) = delete;
  Connection& operator=(const Connection&) = delete;
  sqlite3* handle;
};

}  // namespace qv::db
