// Fuzzer for the theme row as the screen saver reads it: every column of
// the user's active row in `listas` (and one picture entry) takes a value of
// any stored type, read back by the saver's loading, and then turned into
// what the show uses (effect list, interval, fitting flags, colours). A
// settings file edited by another program can hold any of these, so none
// may fault, and what comes out must stay in the ranges the show relies on.
// The table is made without declared types, so values keep the type given.
#include <fuzzer/FuzzedDataProvider.h>
#include <sqlite3.h>
#include <stdlib.h>

#include <QGuiApplication>
#include <QString>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "platform/xshow/widget/windows_color.h"
#include "saver/random_color.h"
#include "saver/show_rules.h"
#include "saver/theme_loading.h"

namespace {

constexpr const char* kUser = "fuzz";
constexpr const char* kColumns[] = {
    "NomLista",  "Usuario",          "actual",        "intervalo",     "despliegue",
    "despliegue_aleatorio", "Efectos", "Efecto_Random", "TipoFondo",   "Color_Fondo",
    "Colores_Aleatorios",   "color_intensidad", "Deg_Color1", "Deg_Color2", "Deg_direccion",
    "Deg_aleatorio", "TileStyle",    "wav1",          "wav2",          "wav3",
    "Random_Midi",   "Repetir_Midi", "Paneo",       "Mostrar_Fecha"};

std::string folder;  // ends with '/'
sqlite3* db = nullptr;

void check(bool condition) {
  if (!condition) std::abort();
}

void exec(const std::string& sql) { check(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr) == SQLITE_OK); }

// Binds one value of a type the input chooses.
void bindAny(sqlite3_stmt* s, int index, FuzzedDataProvider& in) {
  switch (in.ConsumeIntegralInRange(0, 4)) {
    case 0: sqlite3_bind_null(s, index); break;
    case 1: sqlite3_bind_int64(s, index, in.ConsumeIntegral<int64_t>()); break;
    case 2: sqlite3_bind_double(s, index, in.ConsumeFloatingPoint<double>()); break;
    case 3: {
      const std::string text = in.ConsumeRandomLengthString(300);
      sqlite3_bind_text(s, index, text.data(), int(text.size()), SQLITE_TRANSIENT);
      break;
    }
    default: {
      const std::string bytes = in.ConsumeRandomLengthString(64);
      sqlite3_bind_blob(s, index, bytes.data(), int(bytes.size()), SQLITE_TRANSIENT);
    }
  }
}

void setColumn(const std::string& table, const char* column, FuzzedDataProvider& in) {
  sqlite3_stmt* s = nullptr;
  const std::string sql = "UPDATE " + table + " SET " + column + "=?";
  check(sqlite3_prepare_v2(db, sql.c_str(), -1, &s, nullptr) == SQLITE_OK);
  bindAny(s, 1, in);
  check(sqlite3_step(s) == SQLITE_DONE);
  sqlite3_finalize(s);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
  ::setenv("QT_QPA_PLATFORM", "offscreen", 1);
  static QGuiApplication app(*argc, *argv);  // system colours come from its palette
  const char* shm = std::filesystem::is_directory("/dev/shm") ? "/dev/shm" : "/tmp";
  std::string pattern = std::string(shm) + "/qv-theme-row.XXXXXX";
  check(::mkdtemp(pattern.data()) != nullptr);
  folder = pattern + "/";
  check(sqlite3_open((folder + "qvsaver.mdb").c_str(), &db) == SQLITE_OK);
  std::string columns;
  for (const char* c : kColumns) columns += std::string(", ") + c;
  exec("PRAGMA synchronous=OFF");
  exec("CREATE TABLE listas (ID INTEGER PRIMARY KEY" + columns + ")");
  exec("CREATE TABLE paths (ImgID INTEGER PRIMARY KEY, ID, Keyname, FullPath, filename)");
  exec("INSERT INTO listas (ID) VALUES (1)");
  exec("INSERT INTO paths (ImgID, ID, Keyname) VALUES (1, 1, 'FILE')");
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  FuzzedDataProvider in(data, size);
  exec("BEGIN");
  for (const char* column : kColumns) setColumn("listas", column, in);
  // The row must stay the user's active one for the saver to read it.
  if (in.ConsumeBool()) exec(std::string("UPDATE listas SET Usuario='") + kUser + "', actual=-1");
  setColumn("paths", "FullPath", in);
  exec("COMMIT");

  qv::Shuffler shuffler{qv::RandomGenerator(1), [] { return qv::TimeOfDay{1, 2, 3}; }};
  const std::optional<qv::ThemeSettings> loaded =
      qv::LoadThemeSettings(QString::fromStdString(folder), kUser, shuffler);
  check(loaded.has_value());  // nothing else holds the database
  const qv::ThemeSettings& theme = *loaded;
  check(theme.Efectos.size() == qv::kEffectCount);
  check(theme.pictureList.size() <= 1);

  const std::vector<QString> effects = qv::saver::BuildEffectList(theme.Efectos);
  check(!effects.empty() && effects.front() == "0");
  for (size_t i = 1; i < effects.size(); ++i) {
    const int n = effects[i].toInt();
    check(n >= 1 && n <= 127 && n > effects[i - 1].toInt());
  }
  if (const auto ms = qv::saver::PictureIntervalMs(theme.intervalo)) check(*ms >= 0 && *ms <= 65535);
  qv::saver::FlagsForMode(theme.despliegue);
  for (const qint32 colour : {theme.Color_Fondo, theme.Deg_Color1, theme.Deg_Color2}) {
    check((qv::xshow::framePixel(colour) >> 24) == 0xFF);
  }
  for (const double r : {0.0, 0.5, 0.999999}) {
    const int channel = qv::saver::RandomChannel(theme.color_intensidad, r);
    check(channel >= 0 && channel <= 255);
  }
  return 0;
}
