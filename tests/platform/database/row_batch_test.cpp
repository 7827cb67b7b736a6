// One prepared INSERT or DELETE run once a row: rows land as a Recordset
// would store them, a failure stops the batch, and the caller's transaction
// decides.
#include "platform/database/row_batch.h"

#include "platform/database/database.h"
#include "platform/database/settings_queries.h"
#include "platform/database/transaction.h"
#include "tests/platform/database/settings_fixture.h"

#include <gtest/gtest.h>

namespace qv::db {
namespace {

using test::SettingsFixture;

// These are the columns run takes, in this order. ID holds the theme's ID, so each row is {theme,
// full path, file name, key name}.
const QStringList kColumns{"ID", "FullPath", "filename", "Keyname"};

class RowBatchTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(fx.created());
    // addTheme uses a connection of its own, so the theme is committed before db opens.
    theme = fx.addTheme("ana", "Holidays", true);
    ASSERT_GT(theme, 0);
    ASSERT_TRUE(db.Open(fx.dbPath()));
  }

  // FullPath and filename of the theme's FILE rows in ImgID order, as another
  // connection sees them.
  QStringList storedRows() {
    // storedColumn reads through another read-only connection, so only committed rows show. That
    // is how the tests see what a transaction kept.
    const QStringList paths = fx.storedColumn(theme, "FILE", "FullPath");
    const QStringList names = fx.storedColumn(theme, "FILE", "filename");
    QStringList rows;
    // Paths and names pair up index by index, stopping at the shorter list; for example "/p/a.jpg"
    // and "a.jpg" give "/p/a.jpg|a.jpg".
    for (qsizetype i = 0; i < paths.size() && i < names.size(); ++i) rows << paths[i] + "|" + names[i];
    return rows;
  }

  SettingsFixture fx;
  Database db;
  qint64 theme = 0;
};

TEST_F(RowBatchTest, EachRowIsStoredInOrderWithItsValuesAsGiven) {
  Transaction scope(db);
  RowBatch rows = RowBatch::Insert(db, settings::kPaths, kColumns);
  ASSERT_TRUE(rows.ok());
  // Quotes and SQL in a value stay text: values are bound, never spliced.
  for (const QString& name : QStringList{"a.jpg", "it's.jpg", "x'); DROP TABLE paths; --.jpg"})
    ASSERT_TRUE(rows.run({theme, "/p/" + name, name, "FILE"}));
  ASSERT_TRUE(scope.Commit());
  EXPECT_EQ(storedRows(), (QStringList{"/p/a.jpg|a.jpg", "/p/it's.jpg|it's.jpg",
                                       "/p/x'); DROP TABLE paths; --.jpg|x'); DROP TABLE paths; --.jpg"}));
}

TEST_F(RowBatchTest, RowsGoWithTheTransactionThatHeldThem) {
  {
    Transaction scope(db);
    RowBatch rows = RowBatch::Insert(db, settings::kPaths, kColumns);
    ASSERT_TRUE(rows.run({theme, "/p/a.jpg", "a.jpg", "FILE"}));
  }  // rolled back
  EXPECT_TRUE(storedRows().isEmpty());
}

TEST_F(RowBatchTest, DeleteTakesOnlyTheRowsThatMatchEveryColumn) {
  for (const char* key : {"FILE", "MIDI"})
    for (const char* name : {"a.jpg", "b.jpg"}) ASSERT_GT(fx.addPath(theme, key, QString("/p/") + name), 0);
  Transaction scope(db);
  // A row goes only when FullPath, ID and Keyname all match. run takes the values in this column
  // order.
  RowBatch rows = RowBatch::Delete(db, settings::kPaths, {"FullPath", "ID", "Keyname"});
  ASSERT_TRUE(rows.run({"/p/a.jpg", theme, "file"})) << "Keyname compares without regard to case";
  ASSERT_TRUE(rows.run({"/p/none.jpg", theme, "FILE"})) << "no row to delete is no error";
  ASSERT_TRUE(scope.Commit());
  // storedRows reads only FILE rows, so the MIDI rows are counted separately below.
  EXPECT_EQ(storedRows(), QStringList{"/p/b.jpg|b.jpg"});
  auto midi = db.OpenRecordset(settings::pathsOfTheme(theme, "MIDI"));
  ASSERT_TRUE(midi);
  EXPECT_EQ(midi->RecordCount(), 2) << "the other key name's rows stay";
}

TEST_F(RowBatchTest, AFailedRowStopsTheBatch) {
  // No transaction is open here. The empty check below shows that neither failed run stored a row.
  RowBatch rows = RowBatch::Insert(db, settings::kPaths, kColumns);
  ASSERT_TRUE(rows.ok());
  // Two values for four columns fails the run and leaves ok() false from then on.
  EXPECT_FALSE(rows.run({theme, "/p/a.jpg"})) << "too few values";
  EXPECT_FALSE(rows.ok());
  EXPECT_FALSE(rows.run({theme, "/p/b.jpg", "b.jpg", "FILE"})) << "a stopped batch adds nothing";
  EXPECT_TRUE(storedRows().isEmpty());

  RowBatch constrained = RowBatch::Insert(db, settings::kPaths, kColumns);
  // A null FullPath breaks the column's NOT NULL rule, which stops this second batch in the same
  // way.
  EXPECT_FALSE(constrained.run({theme, Value(), "c.jpg", "FILE"})) << "FullPath is NOT NULL";
  EXPECT_FALSE(constrained.ok());
}

TEST_F(RowBatchTest, AnUnknownTableOrColumnOrAClosedDatabaseIsNotOk) {
  EXPECT_FALSE(RowBatch::Insert(db, "no_such_table", kColumns).ok());
  EXPECT_FALSE(RowBatch::Insert(db, settings::kPaths, {"ID", "NoSuchColumn"}).ok());
  EXPECT_FALSE(RowBatch::Delete(db, settings::kPaths, {"NoSuchColumn"}).ok());
  // An empty column list gives no statement, so the batch is not ok.
  EXPECT_FALSE(RowBatch::Insert(db, settings::kPaths, {}).ok());
  db.Close();
  EXPECT_FALSE(RowBatch::Insert(db, settings::kPaths, kColumns).ok());
}

}  // namespace
}  // namespace qv::db
