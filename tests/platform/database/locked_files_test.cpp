// Database files that another program holds locked, that are no regular
// files, or that a killed copy left half written.
#include "platform/database/database.h"
#include "platform/database/database_files.h"
#include "platform/database/settings_queries.h"
#include "tests/platform/database/foreign_lock.h"
#include "tests/platform/database/settings_fixture.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>

namespace qv::db {
namespace {

using test::ForeignLock;
using test::SettingsFixture;
using namespace std::chrono_literals;

TEST(LockedDatabaseTest, ALockedFileIsBusyNotEmptyNorFailed) {
  SettingsFixture fx;
  ASSERT_TRUE(fx.created());
  fx.addTheme("ana", "Quorvane", true);
  Database before;
  ASSERT_TRUE(before.Open(fx.dbPath(), Access::ReadOnly, 50ms));
  {
    ForeignLock lock(fx.dbPath());
    ASSERT_TRUE(lock.locked());
    Database db;
    EXPECT_FALSE(db.Open(fx.dbPath(), Access::ReadOnly, 50ms));
    EXPECT_EQ(db.lastOutcome(), Outcome::Busy);
    EXPECT_FALSE(before.OpenRecordset(settings::activeThemeOfUser("ana")));
    EXPECT_EQ(before.lastOutcome(), Outcome::Busy);
  }
  auto rs = before.OpenRecordset(settings::activeThemeOfUser("ana"));
  ASSERT_TRUE(rs);
  EXPECT_EQ(before.lastOutcome(), Outcome::Ok);
  EXPECT_EQ(rs->RecordCount(), 1);

  Query unknownTable;
  unknownTable.table = "no_such_table";
  EXPECT_FALSE(before.OpenRecordset(unknownTable));
  EXPECT_EQ(before.lastOutcome(), Outcome::Failed);
}

// Missing files, foreign files and files that are no regular files fail at
// once (a FIFO would make SQLite's own open wait for a writer for ever), and
// none of them counts as busy.
TEST(LockedDatabaseTest, WhatIsNoDatabaseFailsAtOnce) {
  SettingsFixture fx;
  ASSERT_TRUE(fx.created());
  const QString folder = fx.folder();
  const auto fifo = [](const QString& path) { return ::mkfifo(QFile::encodeName(path).constData(), 0600) == 0; };
  ASSERT_TRUE(fifo(folder + "fifo.mdb"));
  ASSERT_TRUE(QFile::copy(fx.dbPath(), folder + "with-fifo-journal.mdb"));
  ASSERT_TRUE(fifo(folder + "with-fifo-journal.mdb-journal"));
  QFile foreign(folder + "foreign.mdb");
  ASSERT_TRUE(foreign.open(QIODevice::WriteOnly));
  foreign.write(QByteArray(4096, 'x'));
  foreign.close();
  ASSERT_TRUE(QDir().mkdir(folder + "folder.mdb"));

  ::alarm(20);  // a blocking open would hang; the alarm ends the test instead
  for (const char* name : {"missing.mdb", "fifo.mdb", "with-fifo-journal.mdb", "foreign.mdb", "folder.mdb"}) {
    for (const Access access : {Access::ReadOnly, Access::ReadWrite}) {
      Database db;
      EXPECT_FALSE(db.Open(folder + name, access)) << name;
      EXPECT_EQ(db.lastOutcome(), Outcome::Failed) << name;
    }
    EXPECT_FALSE(copyDatabase(folder + name, folder + "copy.mdb")) << name;
  }
  ::alarm(0);
  EXPECT_FALSE(QFile::exists(folder + "copy.mdb"));
}

TEST(LockedDatabaseTest, CopiesLeftByKilledWritersGoAtTheNextCopy) {
  SettingsFixture fx;
  ASSERT_TRUE(fx.created());
  const pid_t dead = ::fork();
  ASSERT_GE(dead, 0);
  if (dead == 0) ::_exit(0);
  ASSERT_EQ(::waitpid(dead, nullptr, 0), dead);
  const QString backup = fx.folder() + "qvsaver2.mdb";
  const QString stale = backup + ".tmp-" + QString::number(dead);
  const QString live = backup + ".tmp-" + QString::number(::getppid());
  for (const QString& file : {stale, stale + "-journal", live}) {
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("partial");
  }
  ASSERT_TRUE(copyDatabase(fx.dbPath(), backup));
  EXPECT_FALSE(QFile::exists(stale));
  EXPECT_FALSE(QFile::exists(stale + "-journal"));
  EXPECT_TRUE(QFile::exists(live));
}

}  // namespace
}  // namespace qv::db
