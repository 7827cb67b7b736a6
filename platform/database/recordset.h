// A dynaset: the rows of one query over one table, walked in the query's
// order, each field readable and writable by name (without regard to case)
// or by index. Rows are added, changed and deleted in the table at once.
//
// Editing states:
//   Idle --AddNew()--> Adding --Update()--> Idle (row stored, appended)
//                             \-CancelUpdate()/Close()--> Idle (row dropped)
//   Idle --Edit()--> Editing --Update()--> Idle (changes stored)
//                            \-CancelUpdate()/Close()--> Idle
// While Adding, the new row holds the table's defaults and its engine-given
// identity (ID / ImgID) can be read before Update; its insertion is held in
// a transaction that Update commits (a savepoint released by Update when a
// caller's transaction is already open).
#pragma once

#include "platform/database/query.h"
#include "platform/database/value.h"

#include <QString>
#include <QStringList>
#include <memory>
#include <optional>
#include <vector>

struct sqlite3;

namespace qv::db {

struct Connection;

class Recordset {
 public:
  Recordset(std::weak_ptr<Connection> conn, Query query);
  ~Recordset();
  Recordset(Recordset&&) noexcept;
  Recordset& operator=(Recordset&&) noexcept;

  // Runs the query again and stands on the first row. False when the query
  // fails; Busy() then tells whether another connection held the file
  // locked past the busy timeout (the rows may well be there).
  bool Requery();
  bool Busy() const { return busy_; }

  void MoveFirst();
  void MoveNext();
  // True past the last row (also when there is none). Named Eof because EOF
  // is a macro of the C library.
  bool Eof() const;
  int RecordCount() const;

  // The field of the current row (or of the row being added/edited).
  std::optional<Value> Field(const QString& name) const;
  std::optional<Value> Field(int index) const;
  QStringList FieldNames() const { return names_; }

  // Writes a field of the row being added or edited; false outside
  // AddNew/Edit or for a name that is not a column of the table.
  bool SetField(const QString& name, const Value& value);
  bool SetField(int index, const Value& value);

  bool AddNew();
  bool Edit();
  bool Update();
  void CancelUpdate();
  // Deletes the current row; MoveNext then goes to the row after it.
  bool Delete();

  // Moves to the first row that meets every condition; false (position kept)
  // when none does.
  bool FindFirst(const Criteria& criteria);

  void Close();

 private:
  enum class Mode { Idle, Adding, Editing };
  struct Row {
    qint64 rowid = 0;
    std::vector<Value> values;
    bool deleted = false;
  };

  QString selectSql() const;
  std::optional<Row> fetchRow(qint64 rowid) const;
  int fieldIndex(const QString& name) const;
  std::optional<QString> tableColumn(const QString& name) const;
  bool storeEdits(qint64 rowid);
  void skipDeleted();
  void rollBackAdd(sqlite3* handle);

  std::weak_ptr<Connection> conn_;
  Query query_;
  QStringList names_;         // result columns
  QStringList tableColumns_;  // columns of query_.table
  std::vector<Row> rows_;
  size_t pos_ = 0;
  Mode mode_ = Mode::Idle;
  bool nestedAdd_ = false;    // the row being added is a savepoint of an open transaction
  Row buffer_;                // the row being added or edited
  std::vector<int> dirty_;    // fields of buffer_ written since AddNew/Edit
  bool busy_ = false;         // the last Requery failed on a locked file
};

}  // namespace qv::db
