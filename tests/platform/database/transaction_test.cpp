// Transaction scopes: rows added and deleted inside one become visible on
// Commit and vanish on rollback, with recordsets' own AddNew/Update nested.
#include "platform/database/transaction.h"

#include "platform/database/database.h"
#include "platform/database/settings_queries.h"
#include "tests/platform/database/settings_fixture.h"

#include <gtest/gtest.h>

namespace qv::db {
namespace {

using test::SettingsFixture;

class TransactionTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(fx.created());
    theme = fx.addTheme("ana", "Holidays", true);
    ASSERT_GT(theme, 0);
    ASSERT_GT(fx.addPath(theme, "FILE", "/p/kept.jpg"), 0);
    ASSERT_TRUE(db.Open(fx.dbPath()));
  }

  // Adds `n` rows and deletes the first existing one, all inside `scope`.
  void changeRows(int n) {
    auto rs = db.OpenRecordset(settings::pathsOfTheme(theme, "FILE"));
    ASSERT_TRUE(rs);
    ASSERT_TRUE(rs->Delete());
    for (int i = 0; i < n; ++i) {
      ASSERT_TRUE(rs->AddNew());
      rs->SetField("ID", theme);
      rs->SetField("Keyname", "FILE");
      rs->SetField("FullPath", QString("/p/%1.jpg").arg(i));
      ASSERT_TRUE(rs->Update());
    }
  }

  // The paths of the theme as another connection sees them.
  QStringList storedPaths() { return fx.storedColumn(theme, "FILE", "FullPath"); }

  SettingsFixture fx;
  Database db;
  qint64 theme = 0;
};

TEST_F(TransactionTest, CommitKeepsEveryChangeOfTheGroup) {
  Transaction scope(db);
  ASSERT_TRUE(scope.active());
  changeRows(3);
  EXPECT_EQ(storedPaths(), QStringList{"/p/kept.jpg"}) << "nothing shows before the commit";
  ASSERT_TRUE(scope.Commit());
  EXPECT_EQ(storedPaths(), (QStringList{"/p/0.jpg", "/p/1.jpg", "/p/2.jpg"}));
}

TEST_F(TransactionTest, LeavingWithoutCommitRollsEverythingBack) {
  {
    Transaction scope(db);
    ASSERT_TRUE(scope.active());
    changeRows(3);
  }
  EXPECT_EQ(storedPaths(), QStringList{"/p/kept.jpg"});
  // The connection is usable again, and a row added alone commits itself.
  changeRows(1);
  EXPECT_EQ(storedPaths(), QStringList{"/p/0.jpg"});
}

TEST_F(TransactionTest, ACancelledRowInsideTheScopeLeavesTheOthers) {
  Transaction scope(db);
  auto rs = db.OpenRecordset(settings::allPaths());
  ASSERT_TRUE(rs && rs->AddNew());
  rs->CancelUpdate();
  changeRows(1);
  ASSERT_TRUE(scope.Commit());
  EXPECT_EQ(storedPaths(), QStringList{"/p/0.jpg"});
}

TEST_F(TransactionTest, NoScopeOnAClosedDatabaseOrInsideAnother) {
  Transaction outer(db);
  ASSERT_TRUE(outer.active());
  Transaction inner(db);
  EXPECT_FALSE(inner.active());
  EXPECT_FALSE(inner.Commit());
  EXPECT_TRUE(outer.Commit());
  Database closed;
  Transaction none(closed);
  EXPECT_FALSE(none.active());
}

}  // namespace
}  // namespace qv::db
