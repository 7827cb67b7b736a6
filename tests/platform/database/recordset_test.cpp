// The dynaset over SQLite: bound values, field names, identities, finding,
// editing states and a closed database.
#include "platform/database/database.h"
#include "platform/database/settings_queries.h"
#include "tests/platform/database/settings_fixture.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/system/path_text.h"

namespace qv::db {
namespace {

using test::SettingsFixture;

// Each test gets a fresh settings database and one connection to it. A fatal failure in SetUp
// skips the test body, so no test runs against a missing file or a closed connection.
class RecordsetTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(fx.created());
    ASSERT_TRUE(db.Open(fx.dbPath()));
  }
  // Members are built in declaration order and destroyed in reverse, so the fixture's temporary
  // folder exists before db opens its file and outlives db's close.
  SettingsFixture fx;
  Database db;
};

TEST_F(RecordsetTest, ValuesWithApostrophesAndQuotesRoundTrip) {
  // The owner and name mix apostrophes, double quotes and SQL text. Reading them back unchanged
  // shows they reach SQLite as bound values and never as part of a statement.
  const QString owner = "O'Brien \"the\" user; DROP TABLE listas;--";
  const QString name = "It's \"mine\"";
  const qint64 id = fx.addTheme(owner, name, true);
  ASSERT_GT(id, 0);
  const qint64 imgId = fx.addPath(id, "FILE", "/home/o'brien/my \"best\" pic's.jpg");
  ASSERT_GT(imgId, 0);

  auto themes = db.OpenRecordset(settings::activeThemeOfUser(owner));
  ASSERT_TRUE(themes);
  ASSERT_EQ(themes->RecordCount(), 1);
  EXPECT_EQ(themes->Field("NomLista")->toText(), name);
  auto paths = db.OpenRecordset(settings::pathsOfTheme(id, "FILE"));
  ASSERT_TRUE(paths);
  ASSERT_EQ(paths->RecordCount(), 1);
  EXPECT_EQ(paths->Field("FullPath")->toText(), "/home/o'brien/my \"best\" pic's.jpg");
  // addPath stores the part after the last '/' as filename, so this path gives "my \"best\"
  // pic's.jpg".
  EXPECT_EQ(paths->Field("filename")->toText(), "my \"best\" pic's.jpg");
}

TEST_F(RecordsetTest, FieldNamesMatchWithoutRegardToCase) {
  const qint64 id = fx.addTheme("ana", "Uno");
  auto rs = db.OpenRecordset(settings::themesOfOwner("ana"));
  ASSERT_TRUE(rs);
  // Both spellings give the same field of the current row. SetField and the later reads use still
  // other spellings of the same column.
  EXPECT_EQ(rs->Field("nomlista"), rs->Field("NOMLISTA"));
  EXPECT_EQ(rs->Field("id")->toInt(), id);
  ASSERT_TRUE(rs->Edit());
  EXPECT_TRUE(rs->SetField("COLOR_FONDO", 255));
  // An unknown column is refused with false; the edit stays open, and Update below still succeeds.
  EXPECT_FALSE(rs->SetField("no_such_column", 1));
  ASSERT_TRUE(rs->Update());
  // Update makes the value readable at once on this recordset; the Requery after it reads it back
  // from the database.
  EXPECT_EQ(rs->Field("Color_Fondo")->toInt(), 255);

  ASSERT_TRUE(rs->Requery());
  EXPECT_EQ(rs->Field("color_fondo")->toInt(), 255);
}

TEST_F(RecordsetTest, ValuesKeepTheirTypes) {
  fx.addTheme("ana", "Uno");
  auto rs = db.OpenRecordset(settings::themesOfOwner("ana"));
  ASSERT_TRUE(rs && rs->Edit());
  rs->SetField("wav1", Value());
  rs->SetField("wav2", "sound.wav");
  rs->SetField("intervalo", "2.5");
  // The value is written this way because 2147483648 does not fit in int before negation. The
  // smallest 32-bit integer must come back exact.
  rs->SetField("Deg_Color1", qint64(-2147483647 - 1));
  rs->SetField("despliegue_aleatorio", Value::boolean(true));
  ASSERT_TRUE(rs->Update());
  ASSERT_TRUE(rs->Requery());
  EXPECT_TRUE(rs->Field("wav1")->isNull());
  EXPECT_EQ(rs->Field("wav2")->toText(), "sound.wav");
  EXPECT_EQ(rs->Field("intervalo")->toReal(), 2.5);
  EXPECT_EQ(rs->Field("Deg_Color1")->toInt(), -2147483648LL);
  // Value::boolean(true) is stored as the integer -1, and toBool reads it back as true.
  EXPECT_EQ(rs->Field("despliegue_aleatorio")->toInt(), -1);
  EXPECT_EQ(rs->Field("despliegue_aleatorio")->toBool(), true);
}

TEST_F(RecordsetTest, IdentityIsReadableAfterAddNewAndNeverReused) {
  auto rs = db.OpenRecordset(settings::themesOfOwner("ana"));
  ASSERT_TRUE(rs);
  std::vector<qint64> ids;
  for (int i = 0; i < 3; ++i) {
    ASSERT_TRUE(rs->AddNew());
    // The identity is read before Update, so AddNew has already given the pending row its ID.
    ids.push_back(*rs->Field("ID")->toInt());
    rs->SetField("Usuario", "ana");
    ASSERT_TRUE(rs->Update());
  }
  EXPECT_LT(ids[0], ids[1]);
  EXPECT_LT(ids[1], ids[2]);
  ASSERT_TRUE(rs->Requery());
  EXPECT_EQ(rs->RecordCount(), 3);

  // Delete the newest row, then add: the deleted identity is not given again.
  ASSERT_TRUE(rs->FindFirst(settings::themeWithId(ids[2])));
  ASSERT_TRUE(rs->Delete());
  ASSERT_TRUE(rs->AddNew());
  EXPECT_GT(*rs->Field("ID")->toInt(), ids[2]);
  ASSERT_TRUE(rs->Update());
}

TEST_F(RecordsetTest, CancelledAddNewLeavesNoRow) {
  // On a fresh database this owner has no themes, so a count above zero can only come from an
  // abandoned AddNew.
  auto rs = db.OpenRecordset(settings::themesOfOwner(""));
  ASSERT_TRUE(rs && rs->AddNew());
  rs->CancelUpdate();
  ASSERT_TRUE(rs->Requery());
  EXPECT_EQ(rs->RecordCount(), 0);
  {
    auto pending = db.OpenRecordset(settings::themesOfOwner(""));
    ASSERT_TRUE(pending && pending->AddNew());
  }  // dropped without Update
  ASSERT_TRUE(rs->Requery());
  EXPECT_EQ(rs->RecordCount(), 0);
}

TEST_F(RecordsetTest, WalkDeleteAndFind) {
  const qint64 a = fx.addTheme("ana", "A");
  const qint64 b = fx.addTheme("ana", "B");
  const qint64 c = fx.addTheme("ana", "C");
  fx.addTheme("bob", "B");
  Query ordered = settings::themesOfOwner("ana");
  // Ordering by ID fixes the walk as a, b, c. The MoveNext and MoveFirst checks below rely on
  // that.
  ordered.orderBy = "ID";
  auto rs = db.OpenRecordset(ordered);
  ASSERT_TRUE(rs);

  // FindFirst: a conjunction, matched names without regard to case.
  ASSERT_TRUE(rs->FindFirst(settings::themeNamed("b", "ana")));
  EXPECT_EQ(rs->Field("ID")->toInt(), b);
  // No match keeps the position.
  EXPECT_FALSE(rs->FindFirst(settings::themeNamed("B", "nobody")));
  EXPECT_EQ(rs->Field("ID")->toInt(), b);
  // A row of another owner is outside this set.
  EXPECT_FALSE(rs->FindFirst(settings::themeNamed("B", "bob")));
  // FindFirst takes column and value pairs; a column the table lacks finds nothing.
  EXPECT_FALSE(rs->FindFirst({{"no_such_column", 1}}));

  // After Delete, the next row follows; the deleted one is gone.
  ASSERT_TRUE(rs->Delete());
  // After Delete the current row has no fields until a move. RecordCount already leaves out the
  // deleted row b, so MoveNext lands on c.
  EXPECT_FALSE(rs->Field("ID"));
  EXPECT_EQ(rs->RecordCount(), 2);
  rs->MoveNext();
  EXPECT_EQ(rs->Field("ID")->toInt(), c);
  rs->MoveNext();
  EXPECT_TRUE(rs->Eof());
  rs->MoveFirst();
  EXPECT_EQ(rs->Field("ID")->toInt(), a);
  EXPECT_FALSE(rs->FindFirst(settings::themeWithId(b)));
}

// Another program may have stored a path as bytes that are not UTF-8 (an
// older installation writes the Windows code page): the text read keeps
// those bytes, so the file they name can be opened. UTF-8 reads as itself,
// the lists' own form of a stray byte (U+F700 plus the byte) included.
TEST_F(RecordsetTest, StoredTextThatIsNotUtf8KeepsItsBytes) {
  // Each case pairs the bytes stored with the bytes sys::pathBytes must give back for the text
  // read. In every case but the last, the two are the same.
  struct Case {
    std::string stored;
    std::string fileName;
  };
  const Case cases[] = {
      {"/pics/caf\xe9.jpg", "/pics/caf\xe9.jpg"},
      {"/pics/\xc3\xa9t\xe9 \xff.jpg", "/pics/\xc3\xa9t\xe9 \xff.jpg"},
      {"/pics/caf\xc3\xa9.jpg", "/pics/caf\xc3\xa9.jpg"},
      {"/pics/caf\xef\x9f\xa9.jpg", "/pics/caf\xe9.jpg"},
  };
  const qint64 id = fx.addTheme("ana", "Uno");
  // addPathBytes writes through its own sqlite3 connection with the bytes bound as given, so
  // nothing converts them on the way in.
  for (const Case& c : cases) ASSERT_GT(fx.addPathBytes(id, "FILE", c.stored), 0);

  // The rows come back in ImgID order, which is insertion order here, so they line up with the
  // cases in the loop.
  auto rs = db.OpenRecordset(settings::pathsOfTheme(id, "FILE"));
  ASSERT_TRUE(rs);
  for (const Case& c : cases) {
    ASSERT_FALSE(rs->Eof());
    // value_or turns a null field into an empty text, so a missing value fails the comparison
    // instead of dereferencing nothing.
    const QString text = rs->Field("FullPath")->toText().value_or(QString());
    EXPECT_EQ(sys::pathBytes(text), c.fileName) << c.stored;
    rs->MoveNext();
  }
}

TEST_F(RecordsetTest, WritesNeedAddNewOrEdit) {
  fx.addTheme("ana", "A");
  auto rs = db.OpenRecordset(settings::themesOfOwner("ana"));
  ASSERT_TRUE(rs);
  // Outside AddNew or Edit, both SetField and Update answer false.
  EXPECT_FALSE(rs->SetField("NomLista", "B"));
  EXPECT_FALSE(rs->Update());
  auto names = db.OpenRecordset(settings::themeNamesOfOwner("ana"));
  ASSERT_TRUE(names && names->Edit());
  // Fields can also be set by position. An index past the query's columns is refused.
  EXPECT_TRUE(names->SetField(0, "Renamed"));
  EXPECT_FALSE(names->SetField(2, "out of range"));
  ASSERT_TRUE(names->Update());
  EXPECT_EQ(names->Field(0)->toText(), "Renamed");
}

TEST_F(RecordsetTest, AFailingQueryOpensNothing) {
  Query bad = settings::themesOfOwner("ana");
  // The where names an unknown column while the parameters still hold the owner; preparing fails,
  // and no recordset is handed out.
  bad.where = "no_such_column=?";
  EXPECT_FALSE(db.OpenRecordset(bad));
  bad = settings::themesOfOwner("ana");
  // With the parameters cleared, the placeholder has no value. That also opens nothing.
  bad.params.clear();  // a placeholder without its value
  EXPECT_FALSE(db.OpenRecordset(bad));
}

// The recordset outlives Close. Every later call on it answers false, and the closed database
// opens no new recordset.
TEST_F(RecordsetTest, ClosingTheDatabaseEndsItsRecordsets) {
  fx.addTheme("ana", "A");
  auto rs = db.OpenRecordset(settings::themesOfOwner("ana"));
  ASSERT_TRUE(rs);
  db.Close();
  EXPECT_FALSE(rs->Requery());
  EXPECT_FALSE(rs->AddNew());
  EXPECT_FALSE(rs->Delete());
  EXPECT_FALSE(db.OpenRecordset(settings::themesOfOwner("ana")));
}

TEST(ValueTest, Conversions) {
  struct Case {
    Value v;
    std::optional<qint64> asInt;
    std::optional<QString> asText;
    std::optional<bool> asBool;
  };
  // Halves round to the even integer (2.5 gives 2, 3.5 gives 4). Surrounding blanks are ignored
  // for numbers but kept in text. Text that is no number has no integer or boolean. A null Value
  // has no conversion at all.
  const Case cases[] = {
      {Value(), std::nullopt, std::nullopt, std::nullopt},
      {Value(qint64(-1)), -1, "-1", true},
      {Value(0), 0, "0", false},
      {Value(2.5), 2, "2.5", true},
      {Value(3.5), 4, "3.5", true},
      {Value(" 12 "), 12, " 12 ", true},
      {Value("abc"), std::nullopt, "abc", std::nullopt},
      {Value(""), std::nullopt, "", std::nullopt},
  };
  for (const Case& c : cases) {
    // Each failure is labelled with the case's text, or with "<null>" for the null Value.
    SCOPED_TRACE(c.asText.value_or("<null>").toStdString());
    EXPECT_EQ(c.v.toInt(), c.asInt);
    EXPECT_EQ(c.v.toText(), c.asText);
    EXPECT_EQ(c.v.toBool(), c.asBool);
  }
}

}  // namespace
}  // namespace qv::db
