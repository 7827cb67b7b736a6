// The theme rows of one owner over the database layer.
#include "manager/core/theme_rows.h"

#include "manager/core/settings_db.h"
#include "platform/database/settings_queries.h"

namespace qv::manager {

namespace q = db::settings;

ThemeRows::ThemeRows(db::Database& db, QString owner) : db_(db), owner_(std::move(owner)) {}

bool ThemeRows::Refresh() {
  rows_ = db_.OpenRecordset(q::themesOfOwner(owner_));
  return rows_.has_value();
}

int ThemeRows::Count() const { return rows_ ? rows_->RecordCount() : 0; }

bool ThemeRows::FindById(qint64 id) { return rows_ && rows_->FindFirst(q::themeWithId(id)); }

qint64 ThemeRows::CurrentId() const {
  const std::optional<db::Value> id = Field("ID");
  return id ? id->toInt().value_or(0) : 0;
}

std::optional<db::Value> ThemeRows::Field(const QString& column) const {
  if (!rows_ || rows_->Eof()) return std::nullopt;
  std::optional<db::Value> v = rows_->Field(column);
  if (!v || v->isNull()) return std::nullopt;
  return v;
}

bool ThemeRows::SaveValue(bool loading, const QString& column, const db::Value& value) {
  return rows_ && !rows_->Eof() && qv::SaveValue(*rows_, loading, column, value);
}

std::optional<qint64> ThemeRows::Add(const QString& name, bool active) {
  if (!rows_ && !Refresh()) return std::nullopt;
  if (!rows_->AddNew()) return std::nullopt;
  const qint64 id = rows_->Field("ID").value_or(db::Value()).toInt().value_or(0);
  const bool filled = rows_->SetField("Usuario", owner_) && rows_->SetField("NomLista", name) &&
                      rows_->SetField("actual", db::Value::boolean(active));
  if (!filled || !rows_->Update()) {
    rows_->CancelUpdate();
    return std::nullopt;
  }
  Refresh();
  FindById(id);
  return id;
}

bool ThemeRows::DeleteCurrent() { return rows_ && rows_->Delete(); }

}  // namespace qv::manager
