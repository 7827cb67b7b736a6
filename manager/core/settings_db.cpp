// Single-value reads, one-column writes and list filling on the settings
// database.
#include "manager/core/settings_db.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QListWidget>
#include <QPointer>
#include <functional>

namespace qv {

namespace {

using AddItem = std::function<void(const QString& text, qint64 data)>;

// A missing value or one that cannot be read as text gives "".
QString textOf(const std::optional<db::Value>& v) {
  return v ? v->toText().value_or(QString()) : QString();
}

qint64 intOf(const std::optional<db::Value>& v) { return v ? v->toInt().value_or(0) : 0; }

// Opens the query, then clears and fills through `add` while `list` lives.
bool fillItems(QWidget* list, db::Database& db, const db::Query& query,
               const std::function<void()>& clear, const AddItem& add) {
  if (!list) return false;
  auto rs = db.OpenRecordset(query);
  if (!rs) return false;
  QPointer<QWidget> alive(list);
  clear();
  for (rs->MoveFirst(); !rs->Eof(); rs->MoveNext()) {
    QCoreApplication::processEvents();
    if (!alive) return false;
    add(textOf(rs->Field(0)), intOf(rs->Field(1)));
  }
  return true;
}

}  // namespace

bool SaveValue(db::Recordset& themes, bool loading, const QString& column, const db::Value& value) {
  // While loading is true nothing is written, and the answer is false.
  if (loading) return false;
  if (!themes.Edit()) return false;
  if (!themes.SetField(column, value)) {
    // A failed SetField cancels the edit, so the recordset does not stay in edit mode.
    themes.CancelUpdate();
    return false;
  }
  return themes.Update();
}

// Returns the first column of the first row, or "" when the query fails or the value is missing.
QString SQLQuery(db::Database& db, const db::Query& query) {
  auto rs = db.OpenRecordset(query);
  if (!rs) return {};
  return textOf(rs->Field(0));
}

bool LlenarItems(QComboBox* list, db::Database& db, const db::Query& query) {
  return fillItems(
      list, db, query, [list] { list->clear(); },
      [list](const QString& text, qint64 data) { list->addItem(text, QVariant(data)); });
}

bool LlenarItems(QListWidget* list, db::Database& db, const db::Query& query) {
  return fillItems(
      list, db, query, [list] { list->clear(); },
      [list](const QString& text, qint64 data) {
        // The constructor adds the item to list, which then owns it.
        auto* item = new QListWidgetItem(text, list);
        item->setData(Qt::UserRole, QVariant(data));
      });
}

}  // namespace qv
