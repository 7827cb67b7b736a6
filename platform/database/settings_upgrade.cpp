// Adding the columns a settings database lacks.
#include "platform/database/settings_upgrade.h"

#include "platform/database/connection.h"
#include "platform/database/database.h"
#include "platform/database/statement.h"
#include "platform/database/transaction.h"

#include <QSet>

namespace qv::db {
namespace {

QSet<QString> columnsOf(sqlite3* conn, const QString& table) {
  QSet<QString> names;
  Statement info(conn, QStringLiteral("SELECT name FROM pragma_table_info(?)"), {table});
  while (info.step()) names.insert(info.column(0).toText().value_or(QString()).toLower());
  return names;
}

}  // namespace

bool UpgradeSettingsDatabase(Database& db) {
  if (!db.isOpen()) return false;
  // The IMMEDIATE transaction holds the write lock from here on, so no other writer can change the
  // table between reading its columns and altering it.
  Transaction transaction(db);
  if (!transaction.active()) return false;
  sqlite3* conn = db.connection()->handle;
  bool added = false;
  for (const AddedColumn& c : kAddedColumns) {
    const QString table = QString::fromLatin1(c.table);
    if (columnsOf(conn, table).contains(QString::fromLatin1(c.name).toLower())) continue;
    const QString sql = QStringLiteral("ALTER TABLE %1 ADD COLUMN %2 %3")
                            .arg(quoted(table), quoted(QString::fromLatin1(c.name)), QString::fromLatin1(c.definition));
    if (!execute(conn, sql)) return false;  // the transaction rolls back what was added
    added = true;
  }
  // When every column was already there, nothing is committed. The destructor then rolls back the
  // empty transaction, and the result is still true.
  return !added || transaction.Commit();
}

}  // namespace qv::db
