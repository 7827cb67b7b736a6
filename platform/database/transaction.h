// A transaction scope on an open database: every row added, changed or
// deleted while it is open becomes visible together on Commit(), or not at
// all. Leaving the scope without Commit() rolls everything back, so a step
// that fails half way leaves the tables as they were.
//
//   Open (constructor: BEGIN IMMEDIATE) --Commit()--> Done (changes kept)
//        \--destructor / a failed Commit()--> Done (changes rolled back)
//
// Recordsets opened on the same database work inside the scope; their own
// AddNew/Update pairs nest in it instead of committing on their own.
#pragma once

#include <memory>

namespace qv::db {

class Database;
struct Connection;

class Transaction {
 public:
  explicit Transaction(Database& db);
  ~Transaction();
  Transaction(const Transaction&) = delete;
  Transaction& operator=(const Transaction&) = delete;

  // The scope could be opened (database open, no other transaction running).
  bool active() const { return conn_ != nullptr; }
  // Makes the changes permanent; false (and everything rolled back) when the
  // scope is not active or the commit fails.
  bool Commit();

 private:
  void rollBack();

  std::shared_ptr<Connection> conn_;
};

}  // namespace qv::db
