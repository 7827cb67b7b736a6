// The active theme and its three lists, read in the order the show needs.
#include "saver/saver_process.h"
#include "saver/theme_loading.h"

#include "platform/database/database.h"
#include "platform/database/settings_queries.h"
#include "platform/system/folder_snapshots.h"
#include "platform/system/layout_names.h"

#include <QSet>
#include <algorithm>
#include <chrono>
#include <cstdint>
#include <optional>

namespace qv {

namespace {

// Each reader leaves its field as it was when the column is missing, null or
// of another type.
void read(const db::Recordset& row, const char* column, qint32& field) {
  if (auto v = row.Field(column)) {
    if (auto i = v->toInt(); i && *i >= INT32_MIN && *i <= INT32_MAX) field = qint32(*i);
  }
}

void read(const db::Recordset& row, const char* column, int& field, int low, int high) {
  if (auto v = row.Field(column)) {
    if (auto i = v->toInt(); i && *i >= low && *i <= high) field = int(*i);
  }
}

void read(const db::Recordset& row, const char* column, bool& field) {
  if (auto v = row.Field(column)) {
    if (auto b = v->toBool()) field = *b;
  }
}

void read(const db::Recordset& row, const char* column, QString& field) {
  if (auto v = row.Field(column)) {
    if (auto s = v->toText()) field = *s;
  }
}

// The columns of the theme row, in the order the record lists them. The
// byte and 16-bit fields keep their default when the stored number does not
// fit them.
void readThemeRow(const db::Recordset& row, ThemeSettings& t) {
  read(row, "ID", t.ID);
  read(row, "NomLista", t.NomLista);
  read(row, "Usuario", t.Usuario);
  read(row, "actual", t.actual);
  read(row, "intervalo", t.intervalo);
  read(row, "Color_Fondo", t.Color_Fondo);
  read(row, "Colores_Aleatorios", t.Colores_Aleatorios);
  read(row, "TipoFondo", t.TipoFondo, INT16_MIN, INT16_MAX);
  read(row, "despliegue", t.despliegue, 0, 255);
  read(row, "despliegue_aleatorio", t.despliegue_aleatorio);
  read(row, "Paneo", t.Paneo);
  read(row, "Mostrar_Fecha", t.Mostrar_Fecha);
  read(row, "color_intensidad", t.color_intensidad, 0, 255);
  read(row, "Deg_aleatorio", t.Deg_aleatorio);
  read(row, "Deg_direccion", t.Deg_direccion, 0, 255);
  read(row, "Deg_Color1", t.Deg_Color1);
  read(row, "Deg_Color2", t.Deg_Color2);
  read(row, "TileStyle", t.TileStyle, 0, 255);
  QString effects;
  read(row, "Efectos", effects);
  if (!effects.isNull()) t.Efectos = effects.leftJustified(kEffectCount, QLatin1Char(' '), true);
  read(row, "Efecto_Random", t.Efecto_Random);
  read(row, "wav1", t.wav1);
  read(row, "wav2", t.wav2);
  read(row, "wav3", t.wav3);
  read(row, "Repetir_Midi", t.Repetir_Midi);
  read(row, "Random_Midi", t.Random_Midi);
}

// The settings database, read-only, remembering whether any read failed on
// a lock that another program kept past the busy wait.
struct SettingsReader {
  db::Database db;
  bool busy = false;

  bool open(const QString& file, std::chrono::milliseconds busyWait) {
    const bool opened = db.Open(file, db::Access::ReadOnly, busyWait);
    busy = busy || db.lastOutcome() == db::Outcome::Busy;
    return opened;
  }
  std::optional<db::Recordset> rows(const db::Query& query) {
    std::optional<db::Recordset> rs = db.OpenRecordset(query);
    busy = busy || db.lastOutcome() == db::Outcome::Busy;
    return rs;
  }
};

struct PathEntry {
  qint64 imgId = 0;
  QString path;
};

// The entries of one key name of a theme in ImgID order.
std::vector<PathEntry> ReadEntries(SettingsReader& reader, qint64 themeId, const QString& keyName) {
  std::vector<PathEntry> entries;
  auto rs = reader.rows(db::settings::pathsOfTheme(themeId, keyName));
  if (!rs) return entries;
  entries.reserve(size_t(rs->RecordCount()));
  for (rs->MoveFirst(); !rs->Eof(); rs->MoveNext()) {
    PathEntry entry;
    if (auto v = rs->Field("ImgID")) entry.imgId = v->toInt().value_or(0);
    if (auto v = rs->Field("FullPath")) entry.path = v->toText().value_or(QString());
    entries.push_back(std::move(entry));
  }
  return entries;
}

// The files of one key name of a theme in ImgID order, shuffled when asked;
// files that no longer exist are dropped, the rest keep their order.
std::vector<PathEntry> ReadPathList(SettingsReader& reader, qint64 themeId, const QString& keyName, bool shuffle,
                                    Shuffler& shuffler) {
  // The rows let go of the database before the folders are looked at.
  std::vector<PathEntry> list = ReadEntries(reader, themeId, keyName);
  if (shuffle) shuffler(list);
  sys::FolderSnapshots folders;  // each folder listed once, however many files are gone
  QSet<QString> missing;
  for (const PathEntry& entry : list)
    if (folders.presence(entry.path) != sys::FolderSnapshots::Presence::Present) missing.insert(entry.path);
  if (!missing.isEmpty())
    std::erase_if(list, [&missing](const PathEntry& entry) { return missing.contains(entry.path); });
  return list;
}

std::vector<QString> PathsOf(const std::vector<PathEntry>& entries) {
  std::vector<QString> paths;
  paths.reserve(entries.size());
  for (const PathEntry& entry : entries) paths.push_back(entry.path);
  return paths;
}

// The pictures: the single files now, the folder entries for the walk. A
// folder that is gone holds nothing when it is walked; it is never dropped
// here, since only the walk looks inside it.
void ReadPictures(SettingsReader& reader, ThemeSettings& theme, Shuffler& shuffler) {
  const std::vector<PathEntry> files =
      ReadPathList(reader, theme.ID, kKeyPictures, theme.despliegue_aleatorio, shuffler);
  theme.pictureList = PathsOf(files);
  std::vector<qint64> fileIds;  // in ImgID order, for the folders' places
  if (!theme.despliegue_aleatorio)
    for (const PathEntry& file : files) fileIds.push_back(file.imgId);
  for (const PathEntry& folder : ReadEntries(reader, theme.ID, kKeyFolders)) {
    const auto place = std::lower_bound(fileIds.begin(), fileIds.end(), folder.imgId) - fileIds.begin();
    theme.pictureFolders.push_back({folder.path, size_t(place)});
  }
}

}  // namespace

std::optional<ThemeSettings> LoadThemeSettings(const QString& installFolder, const QString& userName,
                                               Shuffler& shuffler, std::chrono::milliseconds busyWait) {
  ThemeSettings theme;
  const QString file = saver::InstallFile(installFolder, QLatin1String(names::kSettingsDatabase));
  if (file.isEmpty()) return theme;
  SettingsReader reader;
  if (reader.open(file, busyWait)) {
    auto rs = reader.rows(db::settings::activeThemeOfUser(userName));
    if (rs && !rs->Eof()) {
      readThemeRow(*rs, theme);
      rs.reset();
      ReadPictures(reader, theme, shuffler);
      theme.musicList = PathsOf(ReadPathList(reader, theme.ID, kKeyMusic, theme.Random_Midi, shuffler));
      theme.textureList = PathsOf(ReadPathList(reader, theme.ID, kKeyTextures, false, shuffler));
    }
  }
  if (reader.busy) return std::nullopt;
  return theme;
}

float ScreenAspect(QSize screen) {
  return screen.height() > 0 ? float(screen.width()) / float(screen.height()) : 0.0f;
}

}  // namespace qv
