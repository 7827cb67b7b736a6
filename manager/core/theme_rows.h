// The owner's theme rows and the current one: what the configuration
// window edits. Moving to another row, adding one (the new row becomes
// current, found again by its ID) and deleting the current one; SaveValue
// writes one column of the current row.
//
//   no row --Refresh() with rows / Add()--> on a row --FindById()--> on a row
//   on a row --DeleteCurrent()--> no row (Refresh() stands on the first again)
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

  // Reads the owner's rows again and stands on the first; false when they
  // cannot be read.
  bool Refresh();
  int Count() const;
  bool FindById(qint64 id);
  // The current row's ID, 0 without one.
  qint64 CurrentId() const;
  // A column of the current row; nullopt when it cannot be read or is null.
  std::optional<db::Value> Field(const QString& column) const;
  // Writes one column of the current row; nothing while `loading`.
  bool SaveValue(bool loading, const QString& column, const db::Value& value);
  // Adds the owner's theme `name`; it becomes the current row. Its ID, or
  // nullopt when it could not be stored.
  std::optional<qint64> Add(const QString& name, bool active);
  bool DeleteCurrent();

 private:
  db::Database& db_;
  QString owner_;
  std::optional<db::Recordset> rows_;
};

}  // namespace qv::manager
