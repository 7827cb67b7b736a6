// Test helper: a fresh settings database made from assets/schema.sql in a
// temporary folder, and short ways to add themes and path entries to it.
#pragma once

#include "platform/database/database.h"
#include "platform/database/database_files.h"
#include "platform/database/settings_queries.h"

#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <string>

namespace qv::test {

class SettingsFixture {
 public:
  SettingsFixture() {
    const QString schema = QStringLiteral(QV_SOURCE_DIR "/assets/schema.sql");
    created_ = db::createDatabaseFromSchema(dbPath(), schema);
  }

  bool created() const { return created_; }
  QString folder() const { return dir_.path() + "/"; }
  QString dbPath() const { return folder() + "qvsaver.mdb"; }

  // Adds a theme row; answers its ID (0 on failure).
  qint64 addTheme(const QString& owner, const QString& name, bool active = false) {
    db::Database db;
    if (!db.Open(dbPath())) return 0;
    auto rs = db.OpenRecordset(db::settings::themesOfOwner(owner));
    if (!rs || !rs->AddNew()) return 0;
    const qint64 id = rs->Field("ID")->toInt().value_or(0);
    rs->SetField("Usuario", owner);
    rs->SetField("NomLista", name);
    rs->SetField("actual", db::Value::boolean(active));
    return rs->Update() ? id : 0;
  }

  // Sets one column of a theme row.
  bool setThemeField(qint64 id, const QString& column, const db::Value& value) {
    db::Database db;
    if (!db.Open(dbPath())) return false;
    db::Query byId;
    byId.table = "listas";
    byId.where = "ID=?";
    byId.params = {id};
    auto rs = db.OpenRecordset(byId);
    return rs && rs->Edit() && rs->SetField(column, value) && rs->Update();
  }

  // One column of a theme's path rows of that key name, in ImgID order, as
  // another connection sees them (only what is committed).
  QStringList storedColumn(qint64 themeId, const QString& keyName, const char* column) {
    db::Database other;
    EXPECT_TRUE(other.Open(dbPath(), db::Access::ReadOnly));
    QStringList values;
    auto rs = other.OpenRecordset(db::settings::pathsOfTheme(themeId, keyName));
    for (; rs && !rs->Eof(); rs->MoveNext()) values << rs->Field(column)->toText().value_or(QString());
    return values;
  }

  // Adds a path entry; answers its ImgID (0 on failure).
  qint64 addPath(qint64 themeId, const QString& keyName, const QString& fullPath) {
    db::Database db;
    if (!db.Open(dbPath())) return 0;
    auto rs = db.OpenRecordset(db::settings::allPaths());
    if (!rs || !rs->AddNew()) return 0;
    const qint64 imgId = rs->Field("ImgID")->toInt().value_or(0);
    rs->SetField("ID", themeId);
    rs->SetField("Keyname", keyName);
    rs->SetField("FullPath", fullPath);
    rs->SetField("filename", fullPath.section('/', -1));
    return rs->Update() ? imgId : 0;
  }

  // Adds a path entry stored as these very bytes, UTF-8 or not, as another
  // program may have written it (an older installation writes the Windows
  // code page); answers its ImgID (0 on failure).
  qint64 addPathBytes(qint64 themeId, const QString& keyName, const std::string& fullPath) {
    const std::string sql = "INSERT INTO paths (ID, Keyname, FullPath, filename) VALUES (?1, '" +
                            keyName.toStdString() + "', ?2, ?3)";
    const std::string filename = fullPath.substr(fullPath.rfind('/') + 1);
    return storeBytes(sql, themeId, fullPath, filename) ? lastRowId_ : 0;
  }

  // Sets a text column of a theme row to these very bytes.
  bool setThemeBytes(qint64 id, const QString& column, const std::string& bytes) {
    return storeBytes("UPDATE listas SET " + column.toStdString() + " = ?2 WHERE ID = ?1", id, bytes, {});
  }

 private:
  // Runs sql with ?1 an integer and ?2, ?3 texts bound as the bytes given.
  bool storeBytes(const std::string& sql, qint64 number, const std::string& text, const std::string& more) {
    sqlite3* h = nullptr;
    sqlite3_stmt* s = nullptr;
    bool ok = sqlite3_open(dbPath().toUtf8().constData(), &h) == SQLITE_OK &&
              sqlite3_prepare_v2(h, sql.c_str(), -1, &s, nullptr) == SQLITE_OK;
    if (ok) {
      sqlite3_bind_int64(s, 1, number);
      sqlite3_bind_text(s, 2, text.data(), int(text.size()), SQLITE_TRANSIENT);
      if (sqlite3_bind_parameter_count(s) > 2)
        sqlite3_bind_text(s, 3, more.data(), int(more.size()), SQLITE_TRANSIENT);
      ok = sqlite3_step(s) == SQLITE_DONE;
      lastRowId_ = sqlite3_last_insert_rowid(h);
    }
    sqlite3_finalize(s);
    sqlite3_close(h);
    return ok;
  }

  QTemporaryDir dir_;
  qint64 lastRowId_ = 0;
  bool created_ = false;
};

}  // namespace qv::test
