// The shipped languages.ini: every language it offers holds every key the
// manager's windows and messages read, in texts the profile reader returns whole.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "platform/profile/ini_document.h"
#include "platform/profile/text.h"

namespace qv::profile {
namespace {

// What a row asks for: caption, tool tip, combo list, or the name as a key of its own.
enum Part : unsigned { Cap = 1, Ttt = 2, Lst = 4, Key = 8 };

// A control (with its window prefix) or a fixed key; first..last are the
// members of a control array, -1 for a single control.
struct Row {
  // A single control or a fixed key; first and last stay -1, and keysOf then yields keys without
  // an index.
  constexpr Row(const char* n, unsigned p) : name(n), parts(p) {}
  // A control array: members first through last, both included, each giving indexed keys.
  constexpr Row(const char* n, int f, int l, unsigned p) : name(n), first(f), last(l), parts(p) {}
  const char* name;
  int first = -1;
  int last = -1;
  unsigned parts;
};

// A name may appear in several rows with different ranges or parts, as Cancelar does (member 1
// needs caption and tool tip, member 0 only a tool tip) and Opcion does (members 2 and beyond 5
// are not asked for). Every row is checked in every offered language.
const Row kRequired[] = {
    // Configuration window
    {"TipoFondo", Ttt | Lst},
    {"Set_wallpaper", Cap | Ttt},
    {"Opt_Despliegue", 0, 3, Cap | Ttt},
    {"Opt_Deg_direccion", 0, 2, Cap | Ttt},
    {"OK", 0, 1, Cap | Ttt},
    {"Cancelar", 1, 1, Cap | Ttt},
    {"Previewer1", Cap | Ttt},
    {"Texture_Frame", Cap | Ttt},
    {"Tab_Config", Cap},
    {"Dimension", Cap},
    {"config_Label4", Cap},
    {"Lbl_Aparicion_Rnd", Cap},
    {"Despliegue_Frame", Cap},
    {"Chk_Rnd_Effect", Cap},
    {"Chk_Mostrar_Fecha", Cap},
    {"Lbl_Effects", Cap},
    {"Lbl_Delay", Cap},
    {"Chk_EsColorAleatorio", Cap},
    {"Lbl_BackColor", Cap},
    {"Opt_color_intensidad", 0, 3, Cap},
    {"Frame2", Cap},
    {"Lbl_RandomChk", Cap},
    {"Btn_Menu", Cap},
    {"Config_Label3", Cap},
    {"ListaOP", 0, 3, Ttt},
    {"Aparicion_Rnd", Ttt},
    {"Deg_RandomChk", Ttt},
    {"Config_preview", Ttt},
    {"Cancelar", 0, 0, Ttt},
    // Image browser (Dimension and Previewer1 are shared with the configuration window)
    {"Forma", Cap},
    {"Chk_UseTransitions", Cap},
    {"Btn_Cancelar", 0, 0, Cap},
    {"Btn_Aceptar", Cap},
    // Media browser
    {"SoundForma", Cap},
    {"Midi_play", Cap},
    {"Midi_stop", Cap},
    {"Btn_SoundAceptar", Cap},
    {"Btn_SoundCancelar", Cap},
    {"MCI1", Cap | Ttt},
    // Launcher
    {"Opcion", 0, 1, Cap | Ttt},
    {"Opcion", 3, 4, Cap | Ttt},
    {"Opcion", 5, 5, Cap},
    // Wallpaper window
    {"Wallpaper.Forma", Cap},
    {"Wallpaper.Wall_Cancel", Cap},
    {"Wallpaper.wall_OK", Cap},
    {"Wallpaper.Lbl_Opcion", 0, 2, Cap},
    {"Wallpaper.Lbl_Description", Cap},
    {"Wallpaper.Opcion", 0, 2, Ttt},
    {"Wallpaper.QVButton2", Ttt},
    // About box
    {"About.Forma", Cap},
    {"About.Btn_Thanks", Cap},
    {"About.OK", Cap},
    {"About.RichText", Cap | Ttt},
    {"About.License", Cap | Ttt},
    // Settings menu: menu items have captions only
    {"Mnu_ImgBrowserMenu", Cap},
    {"Mnu_ImgBrowser", 0, 2, Cap},
    {"Mnu_settings", Cap},
    {"Mnu_Languages", Cap},
    {"Mnu_Language", 0, 0, Cap},
    {"Mnu_CheckLanguages", Cap},
    {"Mnu_CheckUpdates", Cap},
    {"Mnu_download", Cap},
    {"Mnu_Midis", Cap},
    {"Mnu_texture", Cap},
    {"Mnu_wallpapers", Cap},
    {"none", Cap},
    {"Mnu_Help", Cap},
    {"Mnu_About", Cap},
    // Music and sound settings (Midi_play, Midi_stop and MCI1 are shared with the media browser)
    {"Tab_Sounds", Cap},
    {"Lbl_DescripcionEvento", 0, 2, Cap},
    {"Lbl_TitleEvents", Cap},
    {"Lbl_Events", Cap},
    {"Lbl_MidisRandom", Cap},
    {"Lbl_repetir_midi", Cap},
    {"Path", Cap},
    {"Internet", Ttt},
    {"Midi_agregar", Cap | Ttt},
    {"Midi_borrar", Cap | Ttt},
    {"Midi_Borrarlas", Cap | Ttt},
    // Texture selector
    {"Opt_Config", 0, 2, Cap | Ttt},
    {"Btn_BorrarTodos", Cap | Ttt},
    {"Btn_Borrar", Cap | Ttt},
    {"Btn_Agregar", Cap | Ttt},
    // Tab pages and messages, read one by one
    {"Tab_Config0", Key},
    {"Tab_Config1", Key},
    {"Tab_Config2", Key},
    {"Tab_Config3", Key},
    {"Tab_Sounds0", Key},
    {"Tab_Sounds1", Key},
    {"MsgConfig_WallapperType", Key},
    {"MsgConfig_SinListas", Key},
    {"MsgConfig_NomTheme", Key},
    {"MsgConfig_NombreExistente", Key},
    {"MsgConfig_BorrarTheme", Key},
    {"MsgConfig_ImagenMovida", Key},
    {"MsgConfig_NoWallapper", Key},
    {"MsgConfig_NoExisten", Key},
    {"Sounds_BorrarTodos", Key},
    {"Sounds_Visitanos", Key},
    {"Sounds_WavNoExiste", Key},
    {"Texture_BorrarTodos", Key},
    {"Texture_NoExiste", Key},
    {"NoHelpFile", Key},
    {"SCRNoExiste", Key},
    {"NoEsDefault", Key},
    {"MustRestartQuorvane", Key},
    {"MsgBackupFailed", Key},
    {"MsgRestoreFailed", Key},
    {"MsgInstallFailed", Key},
    {"MsgListNotSaved", Key},
    // Language, window titles and texts the windows set themselves
    {"Locale", Key},
    {"PhotoDateFormat", Key},
    {"FrmMediaBrowser", Cap},
    {"Wallpaper.FrmWallpaper", Cap},
    {"ColorPicker", Cap},
    {"About.Version", Key},
    {"About.Built", Key},
    {"About.Text1", Key},
    {"About.Text2", Key},
    {"About.Text3", Key},
    {"NoHelpViewer", Key},
};

// Placeholders the program replaces; a translation must keep them.
const struct {
  // The key exactly as looked up in a language's section, part suffix included where one applies,
  // such as config_Label4.cap. A key needing two placeholders has one row for each, as
  // MsgConfig_NoExisten has.
  const char* key;
  const char* placeholder;
} kPlaceholders[] = {
    {"SCRNoExiste", "[N]"},           {"config_Label4.cap", "[N]"},
    {"MsgConfig_BorrarTheme", "[N]"}, {"MsgConfig_ImagenMovida", "[N]"},
    {"Sounds_WavNoExiste", "[N]"},    {"MsgInstallFailed", "[N]"},
    {"MsgConfig_NoExisten", "[N1]"},  {"MsgConfig_NoExisten", "[N2]"},
    {"About.Version", "[N]"},         {"About.Built", "[N]"},
    {"NoHelpViewer", "[N]"},
};

// The profile reader returns at most this many characters of a value.
constexpr size_t kMaxTextLength = 254;

// Expands a row into keys. For {"Opt_Despliegue", 0, 3, Cap | Ttt} the loop runs for 0..3 and
// gives Opt_Despliegue.cap[0], Opt_Despliegue.ttt[0] through Opt_Despliegue.cap[3],
// Opt_Despliegue.ttt[3], eight keys; for a single row it runs once with i = 0 and an empty index,
// so TipoFondo with Ttt | Lst gives TipoFondo.ttt and TipoFondo.lst.
std::vector<std::string> keysOf(const Row& row) {
  std::vector<std::string> keys;
  const bool array = row.first >= 0;
  for (int i = array ? row.first : 0; i <= (array ? row.last : 0); ++i) {
    const std::string index = array ? std::string("[").append(std::to_string(i)).append("]") : std::string();
    const std::string name = row.name;
    if (row.parts & Key) keys.push_back(name);
    if (row.parts & Cap) keys.push_back(name + ".cap" + index);
    if (row.parts & Ttt) keys.push_back(name + ".ttt" + index);
    if (row.parts & Lst) keys.push_back(name + ".lst");
  }
  return keys;
}

// Every part between separators, empty ones included ("a|" gives "a" and "").
std::vector<std::string> split(const std::string& text, char separator) {
  // Starting with one empty part means the text without a separator gives one part, and each
  // separator adds one more.
  std::vector<std::string> parts(1);
  for (char c : text) {
    if (c == separator) {
      parts.emplace_back();
    } else {
      parts.back() += c;
    }
  }
  return parts;
}

// Counts every byte that is not a UTF-8 continuation byte (10xxxxxx), which is one per code point
// in valid UTF-8: "é" is the bytes 0xC3 0xA9 and counts 1, so the length check below measures
// characters, not bytes.
size_t codePoints(const std::string& utf8) {
  return std::count_if(utf8.begin(), utf8.end(),
                       [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; });
}

const std::string& fileBytes() {
  // Read once for all tests, in binary so the bytes reach the parser and the UTF-8 check
  // unchanged. A file that cannot be opened leaves the string empty, which the first test asserts
  // against.
  static const std::string bytes = [] {
    std::ifstream in(QV_SOURCE_DIR "/assets/languages.ini", std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
  }();
  return bytes;
}

const IniDocument& file() {
  // Parsed once and shared; it is built from the static string of fileBytes.
  static const IniDocument doc(fileBytes());
  return doc;
}

std::vector<std::string> available() {
  // "English|Spanish" gives {"English", "Spanish"}. A missing or empty value gives no languages
  // rather than one empty name, and the tests that loop over languages assert against that.
  const std::string names = file().value("LANGUAGES", "available").value_or("");
  return names.empty() ? std::vector<std::string>{} : split(names, '|');
}

TEST(LanguagesIni, StartsInEnglishAndOffersEnglishAndSpanish) {
  ASSERT_FALSE(fileBytes().empty());
  EXPECT_TRUE(isValidUtf8(fileBytes()));
  // Compares the optional value with the text, so a missing key fails as well as a different name.
  EXPECT_EQ(file().value("LANGUAGES", "default"), "English");
  const std::vector<std::string> names = available();
  for (const char* name : {"English", "Spanish"}) {
    EXPECT_TRUE(std::find(names.begin(), names.end(), name) != names.end())
        << name << " is not offered";
  }
}

TEST(LanguagesIni, EveryLanguageHoldsEveryKeyTheManagerReads) {
  // Without this assertion an empty list would let the loop below pass with nothing checked.
  ASSERT_FALSE(available().empty());
  for (const std::string& language : available()) {
    for (const Row& row : kRequired) {
      for (const std::string& key : keysOf(row)) {
        const std::optional<std::string> text = file().value(language, key);
        if (!text) {
          ADD_FAILURE() << language << ": " << key << " is missing";
          // A missing key is reported and the loop goes on, so one run lists every missing key of
          // every language; the two checks below run only on keys that are present.
          continue;
        }
        EXPECT_FALSE(text->empty()) << language << ": " << key;
        // Characters past kMaxTextLength would be cut off when the reader returns the value.
        EXPECT_LE(codePoints(*text), kMaxTextLength) << language << ": " << key;
      }
    }
    // The caption of none must be exactly "-", which is the caption a menu entry needs to be built
    // as a separator.
    EXPECT_EQ(file().value(language, "none.cap"), "-") << language << ": the menu separator";
    // Each language must hold a non-empty Mnu_Language.<name> for every offered language, so the
    // language menu can list them all in any language.
    for (const std::string& name : available())
      EXPECT_FALSE(file().value(language, "Mnu_Language." + name).value_or("").empty())
          << language << " does not name " << name;
  }
}

TEST(LanguagesIni, TranslationsKeepPlaceholdersAndListEntries) {
  ASSERT_FALSE(available().empty());
  for (const std::string& language : available()) {
    for (const auto& [key, placeholder] : kPlaceholders) {
      // A missing key is read as "" and so also fails here.
      EXPECT_NE(file().value(language, key).value_or("").find(placeholder), std::string::npos)
          << language << ": " << key << " lacks " << placeholder;
    }
    // One colour, two-colour gradient, texture.
    const std::vector<std::string> kinds =
        split(file().value(language, "TipoFondo.lst").value_or(""), '|');
    // Exactly three entries: a stray trailing '|' would add an empty fourth, since split keeps
    // empty parts, and an empty entry also fails the check below.
    EXPECT_EQ(kinds.size(), 3u) << language;
    for (const std::string& kind : kinds) EXPECT_FALSE(kind.empty()) << language;
  }
}

}  // namespace
}  // namespace qv::profile
