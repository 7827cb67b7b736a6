// An older settings database gains the newer columns with their defaults
// and keeps everything it held; a database it cannot write stays as it was.
#include "platform/database/settings_upgrade.h"

#include "foreign_lock.h"
#include "platform/database/database.h"
#include "settings_fixture.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <chrono>

namespace qv::db {
namespace {

using namespace std::chrono_literals;

// The database as the first release made it: the fixture's, without the
// columns added since.
class OlderDatabase : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(settings_.created());
    themeId_ = settings_.addTheme("ana", "Playa", true);
    ASSERT_NE(themeId_, 0);
    ASSERT_TRUE(settings_.setThemeField(themeId_, "intervalo", QStringLiteral("7")));
    for (const AddedColumn& c : kAddedColumns) ASSERT_TRUE(sql(QString("ALTER TABLE %1 DROP COLUMN %2").arg(c.table, c.name)));
  }

  bool sql(const QString& statement) {
    sqlite3* h = nullptr;
    const bool ok = sqlite3_open(settings_.dbPath().toUtf8().constData(), &h) == SQLITE_OK &&
                    sqlite3_exec(h, statement.toUtf8().constData(), nullptr, nullptr, nullptr) == SQLITE_OK;
    sqlite3_close(h);
    return ok;
  }

  // The theme row's value in `column`, read by another connection; empty
  // when the column is missing.
  QString stored(const char* column) {
    Database db;
    EXPECT_TRUE(db.Open(settings_.dbPath(), Access::ReadOnly));
    Query byId;
    byId.table = "listas";
    byId.where = "ID=?";
    byId.params = {themeId_};
    auto rs = db.OpenRecordset(byId);
    if (!rs) return QString();
    auto v = rs->Field(column);
    return v ? v->toText().value_or(QString()) : QString();
  }

  test::SettingsFixture settings_;
  qint64 themeId_ = 0;
};

TEST_F(OlderDatabase, GainsTheNewColumnsWithTheirDefaultsAndKeepsItsValues) {
  ASSERT_TRUE(stored("Mostrar_Fecha").isEmpty());
  Database db;
  ASSERT_TRUE(db.Open(settings_.dbPath()));
  EXPECT_TRUE(UpgradeSettingsDatabase(db));
  EXPECT_TRUE(UpgradeSettingsDatabase(db)) << "a second upgrade finds nothing to add";
  db.Close();
  for (const AddedColumn& c : kAddedColumns) EXPECT_EQ(stored(c.name), "0") << c.name;
  EXPECT_EQ(stored("intervalo"), "7");
  EXPECT_EQ(stored("NomLista"), "Playa");
}

TEST_F(OlderDatabase, ThatCannotBeWrittenStaysAsItWas) {
  {
    Database readOnly;
    ASSERT_TRUE(readOnly.Open(settings_.dbPath(), Access::ReadOnly));
    EXPECT_FALSE(UpgradeSettingsDatabase(readOnly));
  }
  {
    Database db;
    ASSERT_TRUE(db.Open(settings_.dbPath(), Access::ReadWrite, 50ms));
    test::ForeignLock lock(settings_.dbPath());
    ASSERT_TRUE(lock.locked());
    EXPECT_FALSE(UpgradeSettingsDatabase(db));
  }
  Database closed;
  EXPECT_FALSE(UpgradeSettingsDatabase(closed));
  EXPECT_TRUE(stored("Mostrar_Fecha").isEmpty());
  EXPECT_TRUE(stored("Paneo").isEmpty());
}

TEST(NewDatabase, AlreadyHasEveryAddedColumn) {
  test::SettingsFixture settings;
  ASSERT_TRUE(settings.created());
  Database db;
  ASSERT_TRUE(db.Open(settings.dbPath(), Access::ReadOnly));
  EXPECT_TRUE(UpgradeSettingsDatabase(db)) << "schema.sql lacks a column the upgrade adds";
}

}  // namespace
}  // namespace qv::db
