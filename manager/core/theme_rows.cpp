// The theme rows of one owner over the database layer.
#include "manager/core/theme_rows.h"

#include "manager/core/settings_db.h"
#include "platform/database/settings_queries.h"

namespace qv::manager {

namespace q = db::settings;

ThemeRows::ThemeRows(db::Database& db, QString owner) : db_(db), owner_(std::move(owner)) {}

// Refresh reads the current ID before reopening the recordset, because the new recordset starts on
// a row of its own. It then finds that theme again, so the current theme survives the reread, or
// becomes none when its row is gone. An ID of 0 means none was current, and nothing is looked up.
bool ThemeRows::Refresh() {
  const qint64 current = CurrentId();
  rows_ = db_.OpenRecordset(q::themesOfOwner(owner_));
  onCurrent_ = false;
  if (current != 0) MakeCurrent(current);
  return rows_.has_value();
}

int ThemeRows::Count() const { return rows_ ? rows_->RecordCount() : 0; }

bool ThemeRows::MakeCurrent(qint64 id) {
  // The flag is false when there is no recordset or FindFirst finds no row, so an unknown ID
  // leaves no theme current.
  onCurrent_ = rows_ && rows_->FindFirst(q::themeWithId(id));
  return onCurrent_;
}

qint64 ThemeRows::CurrentId() const {
  const std::optional<db::Value> id = Field("ID");
  // A null or non-integer ID reads as 0, which callers take as no current theme.
  return id ? id->toInt().value_or(0) : 0;
}

std::optional<db::Value> ThemeRows::Field(const QString& column) const {
  // A recordset standing past its last row is treated as having no current row.
  if (!onCurrent_ || !rows_ || rows_->Eof()) return std::nullopt;
  std::optional<db::Value> v = rows_->Field(column);
  if (!v || v->isNull()) return std::nullopt;
  return v;
}

bool ThemeRows::SaveValue(bool loading, const QString& column, const db::Value& value) {
  return onCurrent_ && rows_ && !rows_->Eof() && qv::SaveValue(*rows_, loading, column, value);
}

std::optional<qint64> ThemeRows::Add(const QString& name, bool active) {
  // The rows are opened on demand; when they cannot be read, nothing is added.
  if (!rows_ && !Refresh()) return std::nullopt;
  if (!rows_->AddNew()) return std::nullopt;
  // The ID is read right after AddNew, before Update. A missing or non-integer value gives 0.
  const qint64 id = rows_->Field("ID").value_or(db::Value()).toInt().value_or(0);
  const bool filled = rows_->SetField("Usuario", owner_) && rows_->SetField("NomLista", name) &&
                      rows_->SetField("actual", db::Value::boolean(active));
  // If any SetField or the Update fails, the new row is cancelled so the recordset does not stay
  // in add mode.
  if (!filled || !rows_->Update()) {
    rows_->CancelUpdate();
    return std::nullopt;
  }
  Refresh();
  return id;
}

bool ThemeRows::DeleteCurrent() {
  // Deleting needs a current row. On success the flag clears, so Field and SaveValue stop using
  // the deleted row.
  const bool deleted = onCurrent_ && rows_ && rows_->Delete();
  if (deleted) onCurrent_ = false;
  return deleted;
}

}  // namespace qv::manager
