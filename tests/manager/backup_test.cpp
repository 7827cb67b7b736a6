// The undo point: Apply then Cancel, Cancel after adding a theme, OK, and
// copies that fail.
#include "manager/core/backup.h"

#include "platform/database/database.h"
#include "platform/database/settings_queries.h"
#include "tests/platform/database/settings_fixture.h"

#include <QFile>
#include <gtest/gtest.h>

namespace qv {
namespace {

namespace q = db::settings;

// Checks the settings database's undo point, a backup file kept in the fixture's folder. Each test
// starts from a created settings database holding one theme, Start, for owner ana.
// TakeStartBackup, RefreshBackup and EnsureBackup write the backup, RestoreFromBackup puts it back
// over the database and deletes it, and DeleteBackup drops it. themes() reopens the database
// read-only to list the owner's theme names, and damageDatabase overwrites the file with filler
// bytes so that copies made from it fail.
class BackupTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(fx.created());
    fx.addTheme("ana", "Start", true);
  }

  QStringList themes() {
    db::Database db;
    QStringList names;
    // A marker entry instead of an empty list makes a database that cannot be opened fail every
    // comparison visibly.
    if (!db.Open(fx.dbPath(), db::Access::ReadOnly)) return {"<no database>"};
    auto rs = db.OpenRecordset(q::themesOfOwner("ana"));
    for (; rs && !rs->Eof(); rs->MoveNext()) names << *rs->Field("NomLista")->toText();
    return names;
  }

  QByteArray read(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
  }

  void damageDatabase() {
    QFile f(fx.dbPath());
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(QByteArray(4096, 'z'));
  }

  QString folder() { return fx.folder(); }
  QString backup() { return BackupDatabasePath(folder()); }

  test::SettingsFixture fx;
};

TEST_F(BackupTest, CancelAfterApplyKeepsTheAppliedState) {
  ASSERT_TRUE(TakeStartBackup(folder()));
  {
    // The handle stays open across the refresh and the later insert, so the backup is taken while
    // another connection holds the file.
    db::Database db;  // the configuration window holds the database open
    ASSERT_TRUE(db.Open(fx.dbPath()));
    const qint64 applied = fx.addTheme("ana", "Applied");
    fx.addPath(applied, "FILE", "/p/a.jpg");
    ASSERT_TRUE(RefreshBackup(folder()));
    // Discarded comes after the refresh, so restoring returns to Start and Applied only.
    fx.addTheme("ana", "Discarded");
  }
  ASSERT_TRUE(RestoreFromBackup(folder()));
  EXPECT_EQ(themes(), (QStringList{"Start", "Applied"}));
  EXPECT_FALSE(QFile::exists(backup()));
}

TEST_F(BackupTest, CancelRemovesAThemeAddedSinceTheStart) {
  ASSERT_TRUE(TakeStartBackup(folder()));
  const qint64 id = fx.addTheme("ana", "Added");
  fx.addPath(id, "FILE", "/p/a.jpg");
  ASSERT_TRUE(RestoreFromBackup(folder()));
  EXPECT_EQ(themes(), QStringList{"Start"});
  db::Database db;
  ASSERT_TRUE(db.Open(fx.dbPath()));
  // The restored file must hold no path rows for the removed theme's id either, not only no theme
  // row.
  auto paths = db.OpenRecordset(q::pathsOfTheme(id, "FILE"));
  ASSERT_TRUE(paths);
  EXPECT_EQ(paths->RecordCount(), 0);
}

TEST_F(BackupTest, OkKeepsTheChangesAndDropsTheBackup) {
  ASSERT_TRUE(TakeStartBackup(folder()));
  fx.addTheme("ana", "Kept");
  ASSERT_TRUE(DeleteBackup(folder()));
  EXPECT_FALSE(QFile::exists(backup()));
  EXPECT_EQ(themes(), (QStringList{"Start", "Kept"}));
  // Without a backup, Cancel leaves the database as it is.
  EXPECT_FALSE(RestoreFromBackup(folder()));
  EXPECT_EQ(themes(), (QStringList{"Start", "Kept"}));
}

TEST_F(BackupTest, EnsureBackupCopiesOnlyWhenMissing) {
  ASSERT_TRUE(EnsureBackup(folder()));
  fx.addTheme("ana", "Later");
  // The second call leaves the first copy alone, so the restore brings back the state from before
  // Later.
  ASSERT_TRUE(EnsureBackup(folder()));  // the existing backup stays
  ASSERT_TRUE(RestoreFromBackup(folder()));
  EXPECT_EQ(themes(), QStringList{"Start"});
}

TEST_F(BackupTest, AFailingCopyGivesUpAndKeepsThePreviousBackup) {
  ASSERT_TRUE(TakeStartBackup(folder()));
  const QByteArray previous = read(backup());
  damageDatabase();
  EXPECT_FALSE(RefreshBackup(folder()));
  // The failed refresh leaves the earlier backup byte for byte.
  EXPECT_EQ(read(backup()), previous);

  // No backup and a copy that cannot succeed: the attempts end.
  ASSERT_TRUE(DeleteBackup(folder()));
  EXPECT_FALSE(EnsureBackup(folder()));
  EXPECT_FALSE(QFile::exists(backup()));
}

TEST_F(BackupTest, AFailedStartCopyLeavesNoStaleBackup) {
  ASSERT_TRUE(TakeStartBackup(folder()));
  damageDatabase();
  // A failed start copy removes the previous backup as well, so no backup is left behind.
  EXPECT_FALSE(TakeStartBackup(folder()));
  EXPECT_FALSE(QFile::exists(backup()));
}

// A backup of filler bytes is refused, and the database keeps its current themes.
TEST_F(BackupTest, ABackupThatIsNotADatabaseIsNotRestored) {
  {
    QFile f(backup());
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(QByteArray(4096, 'b'));
  }
  EXPECT_FALSE(RestoreFromBackup(folder()));
  EXPECT_EQ(themes(), QStringList{"Start"});
}

TEST_F(BackupTest, RestoringDropsAJournalOfTheReplacedFile) {
  ASSERT_TRUE(TakeStartBackup(folder()));
  {
    QFile journal(fx.dbPath() + "-journal");
    ASSERT_TRUE(journal.open(QIODevice::WriteOnly));
    journal.write(QByteArray(1024, 'j'));
  }
  ASSERT_TRUE(RestoreFromBackup(folder()));
  // A leftover -journal file beside the database must be gone after restoring.
  EXPECT_FALSE(QFile::exists(fx.dbPath() + "-journal"));
  EXPECT_EQ(themes(), QStringList{"Start"});
}

}  // namespace
}  // namespace qv
