// Test helper: a fresh settings database made from assets/schema.sql in a
// temporary folder, and short ways to add themes and path entries to it.
#pragma once

#include "platform/database/database.h"
#include "platform/database/database_files.h"
#include "platform/database/settings_queries.h"

#include <QString>
#include <QTemporaryDir>
#include <gtest/gtest.h>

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

 private:
  QTemporaryDir dir_;
  bool created_ = false;
};

}  // namespace qv::test
