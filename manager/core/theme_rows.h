// The owner's theme rows and the current theme: what the configuration
// window edits, and the one place that knows which theme that is. Field and
// SaveValue read and write the current row; adding a row leaves the current
// theme as it was, and the current one can only be changed by MakeCurrent
// or deleted.
//
//   none --MakeCurrent(id of a row)--> current --MakeCurrent(another id)--> current
//   current --MakeCurrent(an id no row has)--> none
//   current --DeleteCurrent()--> none
//   Refresh() and Add() keep the current theme (none when its row is gone)
#pragma once

#include <QString>

#include <optional>

#include "platform/database/database.h"
#include "platform/database/recordset.h"
#include "platform/database/value.h"

namespace qv::manager {

class ThemeRows {
 public:
  ThemeRows(db::Database& db, QString owner);

  // Reads the owner's rows again; false when they cannot be read.
  bool Refresh();
  int Count() const;
  // Makes the theme `id` current; false, and none current, when no row has it.
  bool MakeCurrent(qint64 id);
  // The current theme's ID, 0 while none is current.
  qint64 CurrentId() const;
  // A column of the current row; nullopt without one, when it cannot be
  // read or is null.
  std::optional<db::Value> Field(const QString& column) const;
  // Writes one column of the current row; nothing while `loading`.
  bool SaveValue(bool loading, const QString& column, const db::Value& value);
  // Adds the owner's theme `name`. Its ID, or nullopt when it could not be
  // stored.
  std::optional<qint64> Add(const QString& name, bool active);
  // Deletes the current row; none is current afterwards.
  bool DeleteCurrent();

 private:
  db::Database& db_;
  QString owner_;
  std::optional<db::Recordset> rows_;
  bool onCurrent_ = false;  // rows_ stands on the current theme's row
};

}  // namespace qv::manager
