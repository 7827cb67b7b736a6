// The configuration window's access to the settings database: writing one
// column of the current theme row, reading a single value, and filling a
// list or combo box from a query of (text, integer) rows.
#pragma once

#include "platform/database/database.h"
#include "platform/database/query.h"
#include "platform/database/recordset.h"
#include "platform/database/value.h"

#include <QString>

class QComboBox;
class QListWidget;

namespace qv {

// Writes `value` into `column` of the current row of `themes` (Edit, set,
// Update). Writes nothing while `loading` is set, the window's flag for
// filling its controls. True when the row was stored.
bool SaveValue(db::Recordset& themes, bool loading, const QString& column, const db::Value& value);

// The first column of the first row of the query as text; "" when the query
// fails, gives no row or gives null.
QString SQLQuery(db::Database& db, const db::Query& query);

// Replaces the items of `list` with the rows of the query: column 0 is an
// item's text, column 1 its data (a qint64 under Qt::UserRole). Pending
// window events run between rows; filling stops if the list is destroyed
// meanwhile. When the query fails the list keeps its items and the answer is
// false.
bool LlenarItems(QComboBox* list, db::Database& db, const db::Query& query);
bool LlenarItems(QListWidget* list, db::Database& db, const db::Query& query);

}  // namespace qv
