// Another program's connection holding a database file locked for writing,
// so no one else can read it, until it goes.
#pragma once

#include <QString>
#include <sqlite3.h>

namespace qv::test {

class ForeignLock {
 public:
  explicit ForeignLock(const QString& file) {
    sqlite3_open(file.toUtf8().constData(), &handle_);
    locked_ = sqlite3_exec(handle_, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr) == SQLITE_OK;
  }
  ~ForeignLock() { sqlite3_close(handle_); }  // rolls the transaction back
  ForeignLock(const ForeignLock&) = delete;
  ForeignLock& operator=(const ForeignLock&) = delete;
  bool locked() const { return locked_; }

 private:
  sqlite3* handle_ = nullptr;
  bool locked_ = false;
};

}  // namespace qv::test
