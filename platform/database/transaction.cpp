// BEGIN IMMEDIATE / COMMIT / ROLLBACK around a group of changes.
#include "platform/database/transaction.h"

#include "platform/database/connection.h"
#include "platform/database/database.h"
#include "platform/database/statement.h"

namespace qv::db {

Transaction::Transaction(Database& db) {
  std::shared_ptr<Connection> conn = db.connection();
  // IMMEDIATE takes the write lock now, so no other writer can slip in
  // between the reads and the writes of the group.
  if (conn && execute(conn->handle, "BEGIN IMMEDIATE")) conn_ = std::move(conn);
}

Transaction::~Transaction() { rollBack(); }

bool Transaction::Commit() {
  if (!conn_) return false;
  if (!execute(conn_->handle, "COMMIT")) {
    rollBack();
    return false;
  }
  conn_.reset();
  return true;
}

void Transaction::rollBack() {
  if (!conn_) return;
  execute(conn_->handle, "ROLLBACK");
  conn_.reset();
}

}  // namespace qv::db
