// The configuration window's queries against a database holding several
// owners, SaveValue, SQLQuery and LlenarItems.
#include "manager/core/settings_db.h"

#include "platform/database/settings_queries.h"
#include "tests/platform/database/settings_fixture.h"

#include <QApplication>
#include <QComboBox>
#include <QListWidget>
#include <gtest/gtest.h>

namespace qv {
namespace {

namespace q = db::settings;
using db::Value;

// Each test gets a fresh database holding two themes of one owner, neither active, and one active
// theme of "bob", and opens it before the test body runs.
class SettingsDbTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    static int argc = 1;
    static char name[] = "settings_db_test";
    static char* argv[] = {name, nullptr};
    // The combo box and list widget the tests fill need a QApplication. It is made once for the
    // whole suite, and argc and argv are static because QApplication keeps references to them for
    // as long as it lives.
    if (!QApplication::instance()) new QApplication(argc, argv);
  }

  void SetUp() override {
    ASSERT_TRUE(fx.created());
    anaOld = fx.addTheme(ana, "Old");
    anaNew = fx.addTheme(ana, "New");
    bob = fx.addTheme("bob", "Bob's", true);
    ASSERT_TRUE(db.Open(fx.dbPath()));
  }

  // The apostrophe puts a single quote into every owner-filtered query, so each test here also
  // checks that such text reaches SQLite intact.
  const QString ana = "Ana O'Neil";
  test::SettingsFixture fx;
  db::Database db;
  qint64 anaOld = 0, anaNew = 0, bob = 0;
};

TEST_F(SettingsDbTest, EachOwnerSeesOnlyHisThemes) {
  QComboBox selector;
  // LlenarItems puts each theme's name in the item text and its ID in the item data, in the order
  // the themes were added, so Old comes before New.
  ASSERT_TRUE(LlenarItems(&selector, db, q::themeNamesOfOwner(ana)));
  ASSERT_EQ(selector.count(), 2);
  EXPECT_EQ(selector.itemText(0), "Old");
  EXPECT_EQ(selector.itemData(0).toLongLong(), anaOld);
  EXPECT_EQ(selector.itemText(1), "New");
  EXPECT_EQ(selector.itemData(1).toLongLong(), anaNew);

  auto rows = db.OpenRecordset(q::themesOfOwner("bob"));
  ASSERT_TRUE(rows);
  EXPECT_EQ(rows->RecordCount(), 1);
  EXPECT_EQ(rows->Field("ID")->toInt(), bob);
  // Name lookup is limited to the given owner: bob has no "Old". For Ana the lower-case "old"
  // still finds "Old", so the match ignores case.
  EXPECT_EQ(SQLQuery(db, q::themeIdByName("Old", "bob")), "");
  EXPECT_EQ(SQLQuery(db, q::themeIdByName("old", ana)), QString::number(anaOld));
}

TEST_F(SettingsDbTest, TheLastThemeStandsInWhenNoneIsActive) {
  // Neither of Ana's themes was added as active, so only the last-theme query answers for her,
  // with "New", the later of the two. An unknown owner gets empty text from both queries.
  EXPECT_EQ(SQLQuery(db, q::activeThemeName(ana)), "");
  EXPECT_EQ(SQLQuery(db, q::lastThemeName(ana)), "New");
  EXPECT_EQ(SQLQuery(db, q::activeThemeName("bob")), "Bob's");
  EXPECT_EQ(SQLQuery(db, q::lastThemeName("nobody")), "");
}

TEST_F(SettingsDbTest, SaveValueWritesTheCurrentRowUnlessLoading) {
  auto themes = db.OpenRecordset(q::themesOfOwner(ana));
  ASSERT_TRUE(themes);
  ASSERT_TRUE(themes->FindFirst(q::themeWithId(anaOld)));

  // While loading is true, SaveValue writes nothing and returns false. That is why the active name
  // is still empty afterwards.
  EXPECT_FALSE(SaveValue(*themes, true, "actual", Value::boolean(true)));
  EXPECT_EQ(SQLQuery(db, q::activeThemeName(ana)), "");

  EXPECT_TRUE(SaveValue(*themes, false, "actual", Value::boolean(true)));
  EXPECT_TRUE(SaveValue(*themes, false, "wav1", "/music/it's.wav"));
  // An unknown column makes only this call fail. The two writes before it stay, and the active
  // name is now "Old".
  EXPECT_FALSE(SaveValue(*themes, false, "no_such_column", 1));
  EXPECT_EQ(SQLQuery(db, q::activeThemeName(ana)), "Old");

  // The write reached the file, not just this set.
  db::Database other;
  // A second connection, opened read-only on the same file, sees the wav1 text, so SaveValue
  // committed the change to the file.
  ASSERT_TRUE(other.Open(fx.dbPath(), db::Access::ReadOnly));
  auto active = other.OpenRecordset(q::activeThemeOfUser(ana));
  ASSERT_TRUE(active);
  EXPECT_EQ(active->Field("wav1")->toText(), "/music/it's.wav");
}

TEST_F(SettingsDbTest, SQLQueryAnswersEmptyTextOnNullOrFailure) {
  db::Query wav = q::themesOfOwner(ana);
  wav.columns = "wav1";
  // wav1 is never set in this database, so the first row's value is null, and SQLQuery turns that
  // into empty text.
  EXPECT_EQ(SQLQuery(db, wav), "");  // null
  db::Query bad = wav;
  bad.columns = "no_such_column";
  EXPECT_EQ(SQLQuery(db, bad), "");
  // Once the database is closed, every query fails, and SQLQuery answers with empty text rather
  // than reporting an error.
  db.Close();
  EXPECT_EQ(SQLQuery(db, q::lastThemeName(ana)), "");
}

TEST_F(SettingsDbTest, AFailingFillKeepsTheListItems) {
  QListWidget list;
  ASSERT_TRUE(LlenarItems(&list, db, q::themeNamesOfOwner("bob")));
  ASSERT_EQ(list.count(), 1);
  EXPECT_EQ(list.item(0)->text(), "Bob's");
  EXPECT_EQ(list.item(0)->data(Qt::UserRole).toLongLong(), bob);

  db::Query bad = q::themeNamesOfOwner(ana);
  bad.columns = "missing, ID";
  // The bad column makes the fill fail. The list keeps its one earlier item, so a failed read does
  // not clear the widget first.
  EXPECT_FALSE(LlenarItems(&list, db, bad));
  EXPECT_EQ(list.count(), 1);
}

TEST_F(SettingsDbTest, PathQueriesKeepToTheirThemeAndKey) {
  const qint64 first = fx.addPath(anaOld, "FILE", "/p/1.jpg");
  fx.addPath(anaOld, "MIDI", "/p/song.mid");
  fx.addPath(anaNew, "FILE", "/p/other.jpg");
  const qint64 second = fx.addPath(anaOld, "FILE", "/p/2.jpg");

  // Only Ana's Old theme with key FILE matches, which excludes the MIDI row and the New theme's
  // row. The two matches come in insertion order, first then second.
  auto rs = db.OpenRecordset(q::pathsOfTheme(anaOld, "FILE"));
  ASSERT_TRUE(rs);
  ASSERT_EQ(rs->RecordCount(), 2);
  EXPECT_EQ(rs->Field("ImgID")->toInt(), first);
  rs->MoveNext();
  EXPECT_EQ(rs->Field("ImgID")->toInt(), second);

  ASSERT_TRUE(rs->FindFirst(q::pathImgId(first)));
  // Deleting the found row removes only that path: the second row is still found, and the first
  // now yields empty text.
  ASSERT_TRUE(rs->Delete());
  auto single = db.OpenRecordset(q::pathWithImgId(second));
  ASSERT_TRUE(single);
  EXPECT_EQ(single->Field("FullPath")->toText(), "/p/2.jpg");
  EXPECT_EQ(SQLQuery(db, q::pathWithImgId(first)), "");
}

}  // namespace
}  // namespace qv
