// Loading the active theme: which row and which entries are read, missing
// files, the effects mask, and the shuffle of pictures and music.
#include "saver/theme_loading.h"

#include "tests/platform/database/foreign_lock.h"
#include "tests/platform/database/settings_fixture.h"

#include <QFile>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "platform/system/path_text.h"

namespace qv {
namespace {

using db::Value;

class ThemeLoadingTest : public ::testing::Test {
 protected:
  // Every test writes into the fixture's database and folder, so a fixture that failed to create
  // them stops the test here rather than letting each check fail on its own.
  void SetUp() override { ASSERT_TRUE(fx.created()); }

  // A file in the test folder; created unless `present` is false.
  QString file(const QString& name, bool present = true) {
    const QString path = fx.folder() + name;
    if (present) {
      QFile f(path);
      EXPECT_TRUE(f.open(QIODevice::WriteOnly));
    }
    return path;
  }

  std::vector<QString> files(const QStringList& names) {
    std::vector<QString> paths;
    for (const QString& n : names) paths.push_back(file(n));
    return paths;
  }

  // An empty optional from LoadThemeSettings marks a database it could not read for a lock;
  // value_or keeps the test running on a default record after the failed expectation.
  ThemeSettings load(const QString& user = "ana") {
    std::optional<ThemeSettings> theme = LoadThemeSettings(fx.folder(), user, shuffler);
    EXPECT_TRUE(theme) << "read as locked";
    return theme.value_or(ThemeSettings{});
  }

  test::SettingsFixture fx;
  // The fixed seed and the constant time of day make every shuffle repeatable, which lets a test
  // copy this shuffler and predict the order the load will produce.
  Shuffler shuffler{RandomGenerator(42), [] { return TimeOfDay{9, 30, 15}; }};
};

TEST_F(ThemeLoadingTest, ListsHoldOnlyTheirThemeAndKeyInImgIdOrder) {
  const qint64 other = fx.addTheme("ana", "Other");
  const qint64 id = fx.addTheme("ana", "Mine", true);
  const qint64 bobs = fx.addTheme("bob", "Mine", true);
  // With this flag false the pictures keep their stored order, so the list can be compared
  // directly with the order of insertion.
  fx.setThemeField(id, "despliegue_aleatorio", Value::boolean(false));
  const std::vector<QString> pics = files({"p1.jpg", "p2.jpg", "p3.jpg", "p4.jpg", "p5.jpg"});
  const QString song = file("song.mid"), tile = file("tile.png"), foreign = file("x.jpg");
  for (const QString& p : pics) {
    fx.addPath(id, "FILE", p);
    // The other themes' rows are interleaved with this theme's rows, so a loader that ignored the
    // theme id would mix `foreign` into the list.
    fx.addPath(other, "FILE", foreign);
    fx.addPath(bobs, "FILE", foreign);
  }
  fx.addPath(id, "MIDI", song);
  fx.addPath(id, "TILE", tile);
  fx.addPath(other, "MIDI", foreign);

  const ThemeSettings t = load();
  EXPECT_EQ(t.ID, id);
  EXPECT_EQ(t.NomLista, "Mine");
  EXPECT_EQ(t.pictureList, pics);
  EXPECT_EQ(t.musicList, std::vector<QString>{song});
  EXPECT_EQ(t.textureList, std::vector<QString>{tile});
  EXPECT_EQ(t.pictureIndex, 0);

  // Bob's active theme is also named "Mine", so the row is picked by user; its five identical rows
  // give five entries, so duplicates are kept.
  EXPECT_EQ(load("bob").pictureList, std::vector<QString>(5, foreign));
}

TEST_F(ThemeLoadingTest, MissingFilesAreDroppedKeepingOrder) {
  struct Case {
    std::vector<bool> present;
    std::vector<int> kept;
  };
  // For example, present {true, false, true, true} keeps the indexes {0, 2, 3} in that order, and
  // a list whose files are all missing gives an empty list.
  const Case cases[] = {
      {{true, false, true, true}, {0, 2, 3}},
      {{false, true, true, false}, {1, 2}},
      {{false, false, false}, {}},
  };
  int n = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(n);
    // Each case uses its own user, so each load finds only that case's active theme even though
    // the themes from earlier cases stay in the shared database.
    const qint64 id = fx.addTheme("case" + QString::number(n), "T", true);
    fx.setThemeField(id, "despliegue_aleatorio", Value::boolean(false));
    std::vector<QString> paths;
    for (size_t i = 0; i < c.present.size(); ++i) {
      paths.push_back(file(QString("c%1_%2.jpg").arg(n).arg(i), c.present[i]));
      fx.addPath(id, "FILE", paths.back());
    }
    std::vector<QString> expected;
    for (int i : c.kept) expected.push_back(paths[size_t(i)]);
    EXPECT_EQ(load("case" + QString::number(n)).pictureList, expected);
    ++n;
  }
}

// Eight paths go into all three lists, and the last file is missing; pictures and music are
// shuffled but textures are not.
TEST_F(ThemeLoadingTest, ShuffledListsDropMissingFilesFromTheShuffledOrder) {
  const qint64 id = fx.addTheme("ana", "T", true);
  fx.setThemeField(id, "despliegue_aleatorio", Value::boolean(true));
  fx.setThemeField(id, "Random_Midi", Value::boolean(true));
  std::vector<QString> all;
  for (int i = 0; i < 8; ++i) {
    all.push_back(file(QString("s%1.jpg").arg(i), i != 7));  // the last one is missing
    fx.addPath(id, "FILE", all.back());
    fx.addPath(id, "MIDI", all.back());
    fx.addPath(id, "TILE", all.back());
  }
  // The same generator state and clock shuffle the full list in the same way.
  Shuffler reference = shuffler;
  std::vector<QString> pictures = all, music = all;
  // The order of these calls matters: pictures are shuffled first and music second from the
  // advanced state, each over all eight paths including the missing one. A loader that dropped the
  // missing file first would shuffle seven paths and give a different order.
  reference(pictures);
  reference(music);
  std::erase(pictures, all.back());
  std::erase(music, all.back());
  const std::vector<QString> textures(all.begin(), all.end() - 1);

  const ThemeSettings t = load();
  EXPECT_EQ(t.pictureList, pictures);
  EXPECT_EQ(t.musicList, music);
  EXPECT_EQ(t.textureList, textures);
  // If the shuffle had left the stored order unchanged, the comparisons above would prove nothing;
  // this check rules that out.
  EXPECT_NE(t.pictureList, textures);
}

// Paths an older installation stored in the Windows code page (bytes that
// are not UTF-8) name their files by those bytes: the pictures, music and
// textures are kept, not dropped as missing, and the sounds name their files.
TEST_F(ThemeLoadingTest, PathsStoredInTheWindowsCodePageNameTheirFiles) {
  const qint64 id = fx.addTheme("ana", "Viejo", true);
  fx.setThemeField(id, "despliegue_aleatorio", Value::boolean(false));
  // Qt cannot name these files to remove them with the temporary folder.
  const struct Folder {
    std::string path;
    // The folder and the files with non-UTF-8 names are removed through std::filesystem when
    // `viejo` goes out of scope.
    ~Folder() { std::filesystem::remove_all(path); }
  } viejo{fx.folder().toStdString() + "viejo/"};
  ASSERT_TRUE(std::filesystem::create_directory(viejo.path));
  const std::string& folder = viejo.path;
  const std::string picture = folder + "caf\xe9.jpg", song = folder + "canci\xf3n.mid",
                    tile = folder + "pa\xf1o.png", sound = folder + "se\xf1" "al.wav";
  for (const std::string& bytes : {picture, song, tile, sound}) ASSERT_TRUE(std::ofstream(bytes) << "x");
  fx.addPathBytes(id, "FILE", picture);
  fx.addPathBytes(id, "MIDI", song);
  fx.addPathBytes(id, "TILE", tile);
  for (const char* column : {"wav1", "wav2", "wav3"}) ASSERT_TRUE(fx.setThemeBytes(id, column, sound));

  const ThemeSettings t = load();
  const auto bytesOf = [](const std::vector<QString>& list) {
    std::vector<std::string> bytes;
    // Comparing the bytes that sys::pathBytes gives back checks that each name survives the trip
    // into a QString unchanged.
    for (const QString& path : list) bytes.push_back(sys::pathBytes(path));
    return bytes;
  };
  EXPECT_EQ(bytesOf(t.pictureList), std::vector<std::string>{picture});
  EXPECT_EQ(bytesOf(t.musicList), std::vector<std::string>{song});
  EXPECT_EQ(bytesOf(t.textureList), std::vector<std::string>{tile});
  EXPECT_EQ(bytesOf({t.wav1, t.wav2, t.wav3}), std::vector<std::string>(3, sound));
}

// Folder entries ("FOLDER" rows) stay out of the picture list, which the
// "FILE" rows alone make, as a reader that knows only "FILE" reads them: the
// walk finds their pictures. In order, each folder's pictures go where the
// entry stands among the single pictures; a folder that is gone is still
// listed, since only its walk can tell.
TEST_F(ThemeLoadingTest, FolderEntriesAreListedForTheWalkBesideTheSinglePictures) {
  const qint64 id = fx.addTheme("ana", "Carpetas", true);
  fx.setThemeField(id, "despliegue_aleatorio", Value::boolean(false));
  const QString gone = fx.folder() + "gone-folder";
  // Each folder's place is the number of kept single pictures before it. The test folder comes
  // first, so its place is 0; "gone" follows a.jpg (missing.jpg is dropped), so its place is 1;
  // "last" follows b.jpg, so its place is 2. The test folder holds a.jpg and b.jpg, but the load
  // does not walk it.
  fx.addPath(id, "FOLDER", fx.folder());
  fx.addPath(id, "FILE", file("a.jpg"));
  fx.addPath(id, "FILE", file("missing.jpg", false));
  fx.addPath(id, "FOLDER", gone);
  fx.addPath(id, "FILE", file("b.jpg"));
  fx.addPath(id, "FOLDER", fx.folder() + "last");

  const ThemeSettings t = load();
  EXPECT_EQ(t.pictureList, (std::vector<QString>{fx.folder() + "a.jpg", fx.folder() + "b.jpg"}));
  ASSERT_EQ(t.pictureFolders.size(), 3u);
  const std::vector<std::pair<QString, size_t>> expected = {{fx.folder(), 0}, {gone, 1}, {fx.folder() + "last", 2}};
  for (size_t i = 0; i < expected.size(); ++i) {
    EXPECT_EQ(t.pictureFolders[i].path, expected[i].first);
    EXPECT_EQ(t.pictureFolders[i].place, expected[i].second);
  }
  // All three "FILE" rows are stored, including the missing one, and no folder row appears among
  // them.
  EXPECT_EQ(fx.storedColumn(id, "FILE", "FullPath").size(), 3);  // what "FILE" readers see
}

TEST_F(ThemeLoadingTest, TheFirstOfTwoActiveThemesIsTaken) {
  const qint64 first = fx.addTheme("ana", "First", true);
  fx.addTheme("ana", "Second", true);
  // Both themes are active; the one added first is returned.
  EXPECT_EQ(load().ID, first);
}

TEST_F(ThemeLoadingTest, ColumnsAreReadIntoTheRecord) {
  const qint64 id = fx.addTheme("ana", "Cols", true);
  // The values mix text, integers, booleans, a null and an empty string; wav1 as null and wav2 as
  // "" must both read back as an empty path.
  const std::pair<const char*, Value> columns[] = {
      {"intervalo", "7.5"},          {"Color_Fondo", 0x123456},
      {"Colores_Aleatorios", Value::boolean(true)},
      {"TipoFondo", 1},              {"despliegue", 1},
      {"color_intensidad", 3},       {"Deg_aleatorio", Value::boolean(true)},
      {"Deg_direccion", 2},          {"Deg_Color1", 255},
      {"Deg_Color2", 65280},         {"TileStyle", 0},
      {"Efectos", "101"},            {"Efecto_Random", Value::boolean(false)},
      {"wav1", Value()},             {"wav2", ""},
      {"wav3", "/snd/end.wav"},      {"Repetir_Midi", Value::boolean(false)},
      {"Random_Midi", Value::boolean(true)},
      {"Paneo", Value::boolean(true)},   {"Mostrar_Fecha", Value::boolean(true)},
  };
  for (const auto& [column, value] : columns) ASSERT_TRUE(fx.setThemeField(id, column, value)) << column;

  const ThemeSettings t = load();
  EXPECT_EQ(t.ID, id);
  EXPECT_EQ(t.Usuario, "ana");
  EXPECT_TRUE(t.actual);
  EXPECT_EQ(t.intervalo, "7.5");
  EXPECT_EQ(t.Color_Fondo, 0x123456);
  EXPECT_TRUE(t.Colores_Aleatorios);
  EXPECT_EQ(t.TipoFondo, 1);
  EXPECT_EQ(t.despliegue, 1);
  EXPECT_EQ(t.color_intensidad, 3);
  EXPECT_TRUE(t.Deg_aleatorio);
  EXPECT_EQ(t.Deg_direccion, 2);
  EXPECT_EQ(t.Deg_Color1, 255);
  EXPECT_EQ(t.Deg_Color2, 65280);
  EXPECT_EQ(t.TileStyle, 0);
  // The mask is padded with blanks to 128 characters.
  EXPECT_EQ(t.Efectos, QString("101").leftJustified(128, ' '));
  EXPECT_FALSE(t.Efecto_Random);
  EXPECT_EQ(t.wav1, "");
  EXPECT_EQ(t.wav2, "");
  EXPECT_EQ(t.wav3, "/snd/end.wav");
  EXPECT_FALSE(t.Repetir_Midi);
  EXPECT_TRUE(t.Random_Midi);
  EXPECT_TRUE(t.Paneo);
  EXPECT_TRUE(t.Mostrar_Fecha);
}

TEST_F(ThemeLoadingTest, ALongEffectsMaskIsCut) {
  const qint64 id = fx.addTheme("ana", "T", true);
  // A stored mask of 130 characters is cut to its first 128.
  fx.setThemeField(id, "Efectos", QString(130, '1'));
  EXPECT_EQ(load().Efectos, QString(128, '1'));
}

TEST_F(ThemeLoadingTest, NoThemeOrNoDatabaseLeavesTheDefaults) {
  const qint64 id = fx.addTheme("ana", "Inactive", false);
  fx.addPath(id, "FILE", file("a.jpg"));
  auto expectDefaults = [](const ThemeSettings& t) {
    EXPECT_EQ(t.ID, 0);
    EXPECT_TRUE(t.intervalo.isEmpty());
    // The default mask is 128 characters, none of them '1'.
    EXPECT_FALSE(t.Efectos.contains('1'));
    EXPECT_EQ(t.Efectos.size(), 128);
    EXPECT_TRUE(t.pictureList.empty());
    EXPECT_TRUE(t.musicList.empty());
    EXPECT_TRUE(t.textureList.empty());
  };
  expectDefaults(load("ana"));
  expectDefaults(load("nobody"));
  // A folder with no database still gives a value, and .value() would throw otherwise; only a lock
  // leads to an empty result.
  expectDefaults(LoadThemeSettings(fx.folder() + "missing/", "ana", shuffler).value());

  // The database is replaced by 2048 bytes that are not a database; the load still gives defaults
  // rather than a result to retry.
  QFile::remove(fx.dbPath());
  QFile junk(fx.dbPath());
  ASSERT_TRUE(junk.open(QIODevice::WriteOnly));
  junk.write(QByteArray(2048, 'j'));
  junk.close();
  expectDefaults(load("ana"));
}

// A database that another program keeps locked is no empty theme: the load
// gives nothing, and once the lock goes the theme with its pictures.
TEST_F(ThemeLoadingTest, ALockedDatabaseGivesNothingToBeTriedAgain) {
  const qint64 id = fx.addTheme("ana", "Locked", true);
  fx.addPath(id, "FILE", file("a.jpg"));
  {
    test::ForeignLock lock(fx.dbPath());
    ASSERT_TRUE(lock.locked());
    // The fourth argument limits the wait for the lock to 50 ms, so the locked case ends quickly.
    EXPECT_FALSE(LoadThemeSettings(fx.folder(), "ana", shuffler, std::chrono::milliseconds(50)));
  }
  // The lock is released at the end of the block above, so the same load now succeeds.
  const ThemeSettings theme = load();
  EXPECT_EQ(theme.ID, id);
  EXPECT_EQ(theme.pictureList.size(), 1u);
}

TEST(ScreenAspectTest, WidthOverHeight) {
  EXPECT_FLOAT_EQ(ScreenAspect({1920, 1080}), 1920.0f / 1080.0f);
  // A zero height gives 0 rather than a division by zero.
  EXPECT_EQ(ScreenAspect({0, 0}), 0.0f);
}

}  // namespace
}  // namespace qv
