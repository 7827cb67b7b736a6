// The prepared INSERT run once a row: rows land as a Recordset would store
// them, a failure stops the inserter, and the caller's transaction decides.
#include "platform/database/row_inserter.h"

#include "platform/database/database.h"
#include "platform/database/settings_queries.h"
#include "platform/database/transaction.h"
#include "tests/platform/database/settings_fixture.h"

#include <gtest/gtest.h>

namespace qv::db {
namespace {

using test::SettingsFixture;

const QStringList kColumns{"ID", "FullPath", "filename", "Keyname"};

class RowInserterTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(fx.created());
    theme = fx.addTheme("ana", "Holidays", true);
    ASSERT_GT(theme, 0);
    ASSERT_TRUE(db.Open(fx.dbPath()));
  }

  // FullPath and filename of the theme's FILE rows in ImgID order, as another
  // connection sees them.
  QStringList storedRows() {
    Database other;
    EXPECT_TRUE(other.Open(fx.dbPath(), Access::ReadOnly));
    QStringList rows;
    auto rs = other.OpenRecordset(settings::pathsOfTheme(theme, "FILE"));
    for (; rs && !rs->Eof(); rs->MoveNext())
      rows << *rs->Field("FullPath")->toText() + "|" + *rs->Field("filename")->toText();
    return rows;
  }

  SettingsFixture fx;
  Database db;
  qint64 theme = 0;
};

TEST_F(RowInserterTest, EachRowIsStoredInOrderWithItsValuesAsGiven) {
  Transaction scope(db);
  RowInserter rows(db, settings::kPaths, kColumns);
  ASSERT_TRUE(rows.ok());
  // Quotes and SQL in a value stay text: values are bound, never spliced.
  for (const QString& name : {"a.jpg", "it's.jpg", "x'); DROP TABLE paths; --.jpg"})
    ASSERT_TRUE(rows.insert({theme, "/p/" + name, name, "FILE"}));
  ASSERT_TRUE(scope.Commit());
  EXPECT_EQ(storedRows(), (QStringList{"/p/a.jpg|a.jpg", "/p/it's.jpg|it's.jpg",
                                       "/p/x'); DROP TABLE paths; --.jpg|x'); DROP TABLE paths; --.jpg"}));
}

TEST_F(RowInserterTest, RowsGoWithTheTransactionThatHeldThem) {
  {
    Transaction scope(db);
    RowInserter rows(db, settings::kPaths, kColumns);
    ASSERT_TRUE(rows.insert({theme, "/p/a.jpg", "a.jpg", "FILE"}));
  }  // rolled back
  EXPECT_TRUE(storedRows().isEmpty());
}

TEST_F(RowInserterTest, AFailedRowStopsTheInserter) {
  RowInserter rows(db, settings::kPaths, kColumns);
  ASSERT_TRUE(rows.ok());
  EXPECT_FALSE(rows.insert({theme, "/p/a.jpg"})) << "too few values";
  EXPECT_FALSE(rows.ok());
  EXPECT_FALSE(rows.insert({theme, "/p/b.jpg", "b.jpg", "FILE"})) << "a stopped inserter adds nothing";
  EXPECT_TRUE(storedRows().isEmpty());

  RowInserter constrained(db, settings::kPaths, kColumns);
  EXPECT_FALSE(constrained.insert({theme, Value(), "c.jpg", "FILE"})) << "FullPath is NOT NULL";
  EXPECT_FALSE(constrained.ok());
}

TEST_F(RowInserterTest, AnUnknownTableOrColumnOrAClosedDatabaseIsNotOk) {
  EXPECT_FALSE(RowInserter(db, "no_such_table", kColumns).ok());
  EXPECT_FALSE(RowInserter(db, settings::kPaths, {"ID", "NoSuchColumn"}).ok());
  EXPECT_FALSE(RowInserter(db, settings::kPaths, {}).ok());
  db.Close();
  EXPECT_FALSE(RowInserter(db, settings::kPaths, kColumns).ok());
}

}  // namespace
}  // namespace qv::db
