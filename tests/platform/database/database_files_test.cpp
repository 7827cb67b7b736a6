// Opening, creating and copying whole database files.
#include "platform/database/database.h"
#include "platform/database/database_files.h"
#include "platform/database/settings_queries.h"
#include "tests/platform/database/settings_fixture.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace qv::db {
namespace {

using test::SettingsFixture;

// Returns an empty array when the file cannot be opened, so a missing file reads the same as an
// empty one.
QByteArray contents(const QString& path) {
  QFile f(path);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

void write(const QString& path, const QByteArray& bytes) {
  QFile f(path);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.write(bytes);
}

TEST(DatabaseOpenTest, MissingOrForeignFilesFailAndStayAsTheyWere) {
  QTemporaryDir dir;
  Database db;
  const QString missing = dir.path() + "/qvsaver.mdb";
  // Opening a missing path fails and does not create the file.
  EXPECT_FALSE(db.Open(missing));
  EXPECT_FALSE(QFile::exists(missing));

  const QByteArray text(4096, 'x');
  const QString foreign = dir.path() + "/text.mdb";
  write(foreign, text);
  // 4096 bytes of text are refused for read-write and read-only opening alike, not recognised as a
  // database, and left byte-for-byte unchanged.
  EXPECT_FALSE(db.Open(foreign));
  EXPECT_FALSE(db.Open(foreign, Access::ReadOnly));
  EXPECT_FALSE(isDatabaseFile(foreign));
  EXPECT_EQ(contents(foreign), text);
}

TEST(DatabaseOpenTest, ADamagedDatabaseIsNeverRewritten) {
  SettingsFixture fx;
  ASSERT_TRUE(fx.created());
  fx.addTheme("ana", "A", true);
  QByteArray bytes = contents(fx.dbPath());
  // With the first 16 bytes zeroed, Open fails, and the damaged bytes are still exactly what is on
  // disk afterwards.
  bytes.replace(0, 16, QByteArray(16, '\0'));  // the header's magic text
  write(fx.dbPath(), bytes);
  Database db;
  EXPECT_FALSE(db.Open(fx.dbPath()));
  EXPECT_EQ(contents(fx.dbPath()), bytes);
}

TEST(CreateDatabaseTest, CreatesOnceInRollbackJournalMode) {
  SettingsFixture fx;
  ASSERT_TRUE(fx.created());
  const QString schema = QStringLiteral(QV_SOURCE_DIR "/assets/schema.sql");
  const qint64 id = fx.addTheme("ana", "A");
  const QByteArray before = contents(fx.dbPath());
  // createDatabaseFromSchema refuses a file that already exists and leaves its contents unchanged.
  EXPECT_FALSE(createDatabaseFromSchema(fx.dbPath(), schema));
  EXPECT_EQ(contents(fx.dbPath()), before);

  // SQLite's header: bytes 18 and 19 are 1 in rollback-journal mode, 2 in WAL.
  EXPECT_EQ(before.at(18), 1);
  EXPECT_EQ(before.at(19), 1);

  // A fresh row takes the schema's defaults, inside the ranges.
  Database db;
  ASSERT_TRUE(db.Open(fx.dbPath()));
  auto rs = db.OpenRecordset(settings::themesOfOwner("ana"));
  ASSERT_TRUE(rs);
  EXPECT_EQ(rs->Field("ID")->toInt(), id);
  // The fixture's addTheme sets none of these columns, so these values come from the schema's
  // defaults: Efectos is 128 '1' characters.
  EXPECT_EQ(rs->Field("Efectos")->toText(), QString(128, '1'));
  EXPECT_EQ(rs->Field("intervalo")->toText(), "5");
  EXPECT_EQ(rs->Field("despliegue")->toInt(), 2);
}

TEST(CreateDatabaseTest, ABadSchemaLeavesNothing) {
  QTemporaryDir dir;
  const QString schema = dir.path() + "/bad.sql";
  // The first statement is valid and the second is not. The folder then holds only bad.sql, so the
  // partly built target is removed, and a missing schema file also leaves nothing behind.
  write(schema, "CREATE TABLE listas (ID INTEGER PRIMARY KEY); THIS IS NOT SQL;");
  const QString target = dir.path() + "/qvsaver.mdb";
  EXPECT_FALSE(createDatabaseFromSchema(target, schema));
  EXPECT_FALSE(createDatabaseFromSchema(target, dir.path() + "/missing.sql"));
  EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{"bad.sql"});
}

TEST(CopyDatabaseTest, CopiesTheCommittedStateWhileTheFileIsInUse) {
  SettingsFixture fx;
  ASSERT_TRUE(fx.created());
  fx.addTheme("ana", "Committed");
  Database db;
  ASSERT_TRUE(db.Open(fx.dbPath()));
  auto pending = db.OpenRecordset(settings::themesOfOwner("ana"));
  // AddNew starts an insertion that stays uncommitted until Update. The copy below is taken in
  // between.
  ASSERT_TRUE(pending && pending->AddNew());  // an insertion not yet committed
  pending->SetField("Usuario", "ana");

  const QString copy = fx.folder() + "copy.mdb";
  ASSERT_TRUE(copyDatabase(fx.dbPath(), copy));
  // The pending row is committed only after the copy, so the copy holds just the one committed
  // theme.
  ASSERT_TRUE(pending->Update());

  Database copied;
  ASSERT_TRUE(copied.Open(copy, Access::ReadOnly));
  auto rs = copied.OpenRecordset(settings::themesOfOwner("ana"));
  ASSERT_TRUE(rs);
  EXPECT_EQ(rs->RecordCount(), 1);
  EXPECT_EQ(rs->Field("NomLista")->toText(), "Committed");
}

TEST(CopyDatabaseTest, AFailedCopyLeavesTheTargetIntact) {
  QTemporaryDir dir;
  const QString target = dir.path() + "/qvsaver2.mdb";
  write(target, "previous");
  write(dir.path() + "/foreign.mdb", QByteArray(4096, 'x'));
  // Both a foreign source and a missing source fail. The target keeps its old bytes, and the
  // folder still holds only its two files, so no temporary file is left.
  EXPECT_FALSE(copyDatabase(dir.path() + "/foreign.mdb", target));
  EXPECT_FALSE(copyDatabase(dir.path() + "/missing.mdb", target));
  EXPECT_EQ(contents(target), "previous");
  EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files).size(), 2);
}

}  // namespace
}  // namespace qv::db
