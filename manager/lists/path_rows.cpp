// Reading, adding and deleting path rows through the database layer, with
// every value a bound parameter.
#include "manager/lists/path_rows.h"

#include <algorithm>
#include <iterator>

#include "controls/varios.h"
#include "platform/database/row_batch.h"
#include "platform/database/settings_queries.h"
#include "platform/database/transaction.h"

namespace qv::manager {
namespace {

// The columns rowsOfTheme reads, in their order there.
enum RowColumn { kImgId, kFullPath, kFileName };

db::Query rowsOfTheme(const db::Query& base, qint64 themeId, const QString& keyName) {
  // The copy keeps the caller's table, while the columns, filter, parameters, order and limit are
  // replaced here.
  db::Query q = base;
  // Column order must match RowColumn, which text() and ReadPathRows index by.
  q.columns = QStringLiteral("ImgID, FullPath, filename");  // what a list shows and keeps
  q.where = QStringLiteral("ID=? AND Keyname=?");
  q.params = {themeId, keyName};
  q.orderBy = QStringLiteral("ImgID ASC");
  q.limit = -1;
  return q;
}

QString text(const db::Recordset& rs, RowColumn column) {
  const std::optional<db::Value> v = rs.Field(int(column));
  // A missing field or one that is not text reads as an empty string.
  return v ? v->toText().value_or(QString()) : QString();
}

}  // namespace

QStringList ShownKeyNames(const QString& keyName) {
  // Only "FILE" widens, to the pictures plus the folder entries; every other key name shows just
  // itself.
  if (keyName == QLatin1String("FILE")) return {keyName, kKeyFolder};
  return {keyName};
}

db::Query DefaultPathSelection() {
  db::Query q;
  q.table = db::settings::kPaths;
  return q;
}

// Each key name's rows come in index order, merged by ImgID: a list of
// thousands of pictures is read without a sort.
std::optional<std::vector<PathRow>> ReadPathRows(db::Database& db, const db::Query& base, qint64 themeId,
                                                 const QStringList& keyNames) {
  std::vector<PathRow> rows;
  for (const QString& keyName : keyNames) {
    std::optional<db::Recordset> rs = db.OpenRecordset(rowsOfTheme(base, themeId, keyName));
    // One unreadable key name fails the whole read, even after earlier key names were read.
    if (!rs) return std::nullopt;
    std::vector<PathRow> ofKey;
    ofKey.reserve(size_t(rs->RecordCount()));
    for (; !rs->Eof(); rs->MoveNext()) {
      const std::optional<db::Value> imgId = rs->Field(int(kImgId));
      // A missing ImgID is stored as 0.
      ofKey.push_back({imgId ? imgId->toInt().value_or(0) : 0, text(*rs, kFullPath), text(*rs, kFileName), keyName});
    }
    if (ofKey.empty()) continue;
    // The first key name with rows is taken as it is; later ones are merged into it.
    if (rows.empty()) {
      rows = std::move(ofKey);
      continue;
    }
    std::vector<PathRow> merged;
    merged.reserve(rows.size() + ofKey.size());
    // The merge relies on each key name's rows arriving in ascending ImgID: FILE 1,4,9 and FOLDER
    // 3,5 give 1,3,4,5,9. On equal ImgIDs the earlier key name's row comes first.
    std::merge(std::make_move_iterator(rows.begin()), std::make_move_iterator(rows.end()),
               std::make_move_iterator(ofKey.begin()), std::make_move_iterator(ofKey.end()),
               std::back_inserter(merged), [](const PathRow& a, const PathRow& b) { return a.imgId < b.imgId; });
    rows = std::move(merged);
  }
  return rows;
}

bool AddPathRows(db::Database& db, const db::Query& base, qint64 themeId, const QString& keyName,
                 const QStringList& paths) {
  db::Transaction group(db);
  db::RowBatch rows = db::RowBatch::Insert(db, base.table, {QStringLiteral("ID"), QStringLiteral("FullPath"),
                                                            QStringLiteral("filename"), QStringLiteral("Keyname")});
  // The transaction and the prepared insert are both checked before any row is written.
  if (!group.active() || !rows.ok()) return false;
  for (const QString& path : paths)
    if (!rows.run({themeId, path, LastPathPart(path), keyName})) return false;
  return group.Commit();
}

bool DeletePathRows(db::Database& db, const db::Query& base, qint64 themeId, const QHash<qint64, QString>& doomed) {
  // Nothing to delete counts as success, and no transaction is opened.
  if (doomed.isEmpty()) return true;
  db::Transaction group(db);
  db::RowBatch rows = db::RowBatch::Delete(db, base.table, {QStringLiteral("ImgID"), QStringLiteral("ID"),
                                                            QStringLiteral("Keyname")});
  if (!group.active() || !rows.ok()) return false;
  for (auto row = doomed.cbegin(); row != doomed.cend(); ++row)
    if (!rows.run({row.key(), themeId, row.value()})) return false;
  return group.Commit();
}

bool DeleteThemePaths(db::Database& db, qint64 themeId) {
  db::Transaction group(db);
  db::Query rows = DefaultPathSelection();
  rows.columns = QStringLiteral("ImgID");
  rows.where = QStringLiteral("ID=?");
  rows.params = {themeId};
  std::optional<db::Recordset> rs = db.OpenRecordset(rows);
  // The transaction is checked only after the selection is opened, and both must have succeeded.
  if (!group.active() || !rs) return false;
  for (; !rs->Eof(); rs->MoveNext())
    if (!rs->Delete()) return false;
  return group.Commit();
}

}  // namespace qv::manager
