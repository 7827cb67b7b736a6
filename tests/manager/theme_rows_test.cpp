// The current theme of the configuration window's theme rows: it changes
// only by MakeCurrent, survives adding a row and reading the rows again,
// and a deleted or unknown theme leaves none current, so no write reaches
// another theme's row.
#include "manager/core/theme_rows.h"

#include <gtest/gtest.h>

#include "tests/platform/database/settings_fixture.h"

namespace qv::manager {
namespace {

// Each test adds two themes for ana, neither active, opens the database and reads the rows once
// before the body runs.
class ThemeRowsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(fx.created());
    first = fx.addTheme(owner, "First");
    second = fx.addTheme(owner, "Second");
    ASSERT_TRUE(db.Open(fx.dbPath()));
    ASSERT_TRUE(rows.Refresh());
  }
  // The stored name of theme `id`.
  QString nameOf(qint64 id) {
    // A separate read-only connection sees only what was written to the file, so nameOf checks
    // real writes. It returns an empty QString when the row is not found.
    db::Database reader;
    reader.Open(fx.dbPath(), db::Access::ReadOnly);
    auto rs = reader.OpenRecordset(db::settings::themesOfOwner(owner));
    return rs && rs->FindFirst(db::settings::themeWithId(id)) ? *rs->Field("NomLista")->toText() : QString();
  }

  const QString owner = "ana";
  test::SettingsFixture fx;
  db::Database db;
  // Members are built in declaration order, so db exists before ThemeRows takes it by reference.
  ThemeRows rows{db, owner};
  qint64 first = 0, second = 0;
};

TEST_F(ThemeRowsTest, NoThemeIsCurrentUntilOneIsMadeCurrent) {
  EXPECT_EQ(rows.CurrentId(), 0);
  // With no current theme, Field gives nothing and SaveValue returns false.
  EXPECT_FALSE(rows.Field("NomLista"));
  EXPECT_FALSE(rows.SaveValue(false, "NomLista", QString("Renamed")));
  EXPECT_EQ(nameOf(first), "First") << "no write to the first row";
  ASSERT_TRUE(rows.MakeCurrent(second));
  EXPECT_EQ(rows.CurrentId(), second);
  EXPECT_EQ(rows.Field("NomLista")->toText(), "Second");
}

TEST_F(ThemeRowsTest, AddingAndReadingAgainKeepTheCurrentTheme) {
  ASSERT_TRUE(rows.MakeCurrent(first));
  // Add returns the new row's id. The current theme stays on first, so the rename that follows
  // reaches only first.
  const std::optional<qint64> added = rows.Add("Third", false);
  ASSERT_TRUE(added);
  EXPECT_EQ(nameOf(*added), "Third");
  EXPECT_EQ(rows.Count(), 3);
  EXPECT_EQ(rows.CurrentId(), first);
  ASSERT_TRUE(rows.SaveValue(false, "NomLista", QString("Renamed")));
  EXPECT_EQ(nameOf(first), "Renamed");
  EXPECT_EQ(nameOf(*added), "Third");
  ASSERT_TRUE(rows.Refresh());
  EXPECT_EQ(rows.CurrentId(), first);
}

TEST_F(ThemeRowsTest, ADeletedOrUnknownThemeLeavesNoneCurrent) {
  ASSERT_TRUE(rows.MakeCurrent(first));
  // A failed MakeCurrent clears the current theme instead of keeping first.
  EXPECT_FALSE(rows.MakeCurrent(second + 100));
  EXPECT_EQ(rows.CurrentId(), 0);
  EXPECT_FALSE(rows.SaveValue(false, "NomLista", QString("Renamed")));

  ASSERT_TRUE(rows.MakeCurrent(first));
  ASSERT_TRUE(rows.DeleteCurrent());
  EXPECT_EQ(rows.CurrentId(), 0);
  EXPECT_FALSE(rows.DeleteCurrent()) << "nothing current to delete";
  ASSERT_TRUE(rows.Refresh());
  EXPECT_EQ(rows.Count(), 1);
  // After Refresh, one row remains and none is current; the later SaveValue fails and second keeps
  // its name.
  EXPECT_EQ(rows.CurrentId(), 0) << "reading again does not stand on the first row";
  EXPECT_FALSE(rows.SaveValue(false, "NomLista", QString("Renamed")));
  EXPECT_EQ(nameOf(second), "Second");
}

}  // namespace
}  // namespace qv::manager
