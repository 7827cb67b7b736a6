// ReadINI / WriteINI / GetRegValue / SetRegValue: defaults written back,
// the 254-character cut, and registry values turned into text.
#include "controls/registro.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <string_view>

#include "tests/platform/registry/temp_home.h"

namespace qv {
namespace {

namespace fs = std::filesystem;
using reg::Kind;
using reg::Root;

// Each test gets a fresh home folder from TempHome; ini() names languages.ini in it as Qt text,
// and contents() reads the whole file in binary so the expected line endings are compared byte for
// byte.
class IniHelpers : public qv::testing::TempHome {
 protected:
  QString ini() const { return QString::fromStdString((home() / "languages.ini").string()); }
  std::string contents() const {
    std::ifstream in(home() / "languages.ini", std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
  }
};

// The first read finds no value, returns the default and writes it to the file; the second read
// finds "English" stored, so its own default is ignored and the file is left as it was.
TEST_F(IniHelpers, MissingValueTakesTheDefaultAndKeepsIt) {
  EXPECT_EQ(ReadINI(ini(), "LANGUAGES", "default", "English"), "English");
  EXPECT_EQ(contents(), "[LANGUAGES]\ndefault=English\n");
  EXPECT_EQ(ReadINI(ini(), "LANGUAGES", "default", "Español"), "English");
  EXPECT_EQ(contents(), "[LANGUAGES]\ndefault=English\n");
}

// The section and key match whatever their case ("languages" finds "LANGUAGES", "default" finds
// "Default"); an empty stored value counts as missing, and the default is written back under the
// key spelling already in the file.
TEST_F(IniHelpers, EmptyStoredValueIsReplacedByTheDefault) {
  WriteINI(ini(), "LANGUAGES", "Default", "");
  EXPECT_EQ(ReadINI(ini(), "languages", "default", "English"), "English");
  EXPECT_EQ(contents(), "[LANGUAGES]\nDefault=English\n");
}

// With an empty default there is nothing to write back, so the file is not even created.
TEST_F(IniHelpers, EmptyDefaultWritesNothing) {
  EXPECT_EQ(ReadINI(ini(), "LANGUAGES", "default", ""), "");
  EXPECT_FALSE(fs::exists(home() / "languages.ini"));
}

// The cut counts QString units: "x" and "é" take one unit each, while the emoji takes two (a
// surrogate pair), so for it the expected text is stored.left(508), which is 254 whole emoji.
TEST_F(IniHelpers, LongValuesAreCutTo254Characters) {
  for (const QString& unit : {QString("x"), QString("é"), QString::fromUtf8("\U0001F600")}) {
    QString stored;
    for (int i = 0; i < 300; ++i) stored += unit;
    WriteINI(ini(), "S", "k", stored);
    const QString read = ReadINI(ini(), "S", "k", "");
    EXPECT_EQ(read, stored.left(254 * unit.size())) << unit.toStdString();
  }
}

// The folder is not created, so the read that follows finds nothing and returns its empty default.
TEST_F(IniHelpers, WriteIntoAMissingFolderIsSkipped) {
  const QString file = QString::fromStdString((home() / "nowhere" / "a.ini").string());
  WriteINI(file, "S", "k", "v");
  EXPECT_EQ(ReadINI(file, "S", "k", ""), "");
  EXPECT_FALSE(fs::exists(home() / "nowhere"));
}

using RegHelpers = qv::testing::TempHome;

// Each case is written raw with reg::setValue and then read back as text through GetRegValue.
TEST_F(RegHelpers, ValuesComeBackAsText) {
  const char* key = "Software\\Test";
  struct Case {
    const char* name;
    reg::Value value;
    std::string_view expected;  // UTF-8
  };
  const std::string longest(2047, 'a');
  // DWORDs are read little-endian, and values below 100 come back padded to three digits (0 gives
  // "000", 42 gives "042"), while 0x011170 gives plain "70000"; binary data prints two uppercase
  // hex digits per byte; kind 2 comes back with "%X%" unexpanded; 2048 bytes still read in full,
  // but 2049 give "Not Found".
  const Case cases[] = {
      {"sz", {Kind::String, {'1', 0}}, "1"},
      {"empty sz", {Kind::String, {0}}, ""},
      {"zero-length sz", {Kind::String, {}}, ""},
      {"utf8 sz", {Kind::String, {'I', 'm', 0xC3, 0xA1, 0}}, "Imá"},
      {"dword 0", {Kind::Dword, {0, 0, 0, 0}}, "000"},
      {"dword 1", {Kind::Dword, {1, 0, 0, 0}}, "001"},
      {"dword 42", {Kind::Dword, {42, 0, 0, 0}}, "042"},
      {"dword 70000", {Kind::Dword, {0x70, 0x11, 0x01, 0}}, "70000"},
      {"dword max", {Kind::Dword, {0xFF, 0xFF, 0xFF, 0xFF}}, "4294967295"},
      {"binary", {Kind::Binary, {0x0F, 0x10}}, "0F10"},
      {"binary A0", {Kind::Binary, {0x01, 0xA0}}, "01A0"},
      {"expand sz", {Kind{2}, {'%', 'X', '%', 0}}, "%X%"},
      {"2048 bytes", {Kind::String, std::vector<uint8_t>(2048, 'a')}, longest},
      {"2049 bytes", {Kind::Binary, std::vector<uint8_t>(2049, 1)}, "Not Found"},
  };
  for (const Case& c : cases) {
    ASSERT_TRUE(reg::setValue(Root::CurrentUser, key, c.name, c.value)) << c.name;
    EXPECT_EQ(GetRegValue(Root::CurrentUser, key, c.name), QString::fromUtf8(c.expected)) << c.name;
  }
  // A missing value, a missing key and the same key under LocalMachine all give "Not Found", so
  // each root keeps its own values.
  EXPECT_EQ(GetRegValue(Root::CurrentUser, key, "missing value"), "Not Found");
  EXPECT_EQ(GetRegValue(Root::CurrentUser, "Software\\Missing", "sz"), "Not Found");
  EXPECT_EQ(GetRegValue(Root::LocalMachine, key, "sz"), "Not Found");
}

// The trailing backslash on the key is ignored and value names match whatever their case; a string
// is stored as UTF-8 plus one terminating zero byte, so "/opt/Imágenes/" takes its UTF-8 length
// plus 1.
TEST_F(RegHelpers, SetRegValueCreatesThePathAndStoresTheKind) {
  const QString key = "Software\\Quorvane\\Quorvane Screen Saver\\";
  SetRegValue(Root::LocalMachine, key, "Path", Kind::String, "/opt/Imágenes/");
  EXPECT_TRUE(reg::keyExists(Root::LocalMachine, "Software\\Quorvane"));
  EXPECT_EQ(GetRegValue(Root::LocalMachine, key, "path"), "/opt/Imágenes/");
  EXPECT_EQ(reg::queryValue(Root::LocalMachine, "Software\\Quorvane\\Quorvane Screen Saver", "Path")
                ->data.size(),
            QString("/opt/Imágenes/").toUtf8().size() + 1);

  struct Case {
    QString text;
    std::vector<uint8_t> stored;
  };
  // Text becomes a little-endian DWORD: surrounding spaces are allowed, "-1" wraps to 0xFFFFFFFF,
  // and text that is not a number, or a number too large for 32 bits, stores 0.
  const Case dwords[] = {
      {"1", {1, 0, 0, 0}},
      {" 42 ", {42, 0, 0, 0}},
      {"-1", {0xFF, 0xFF, 0xFF, 0xFF}},
      {"abc", {0, 0, 0, 0}},
      {"99999999999", {0, 0, 0, 0}},
  };
  for (const Case& c : dwords) {
    SetRegValue(Root::CurrentUser, "Control Panel\\Desktop", "Flag", Kind::Dword, c.text);
    EXPECT_EQ(reg::queryValue(Root::CurrentUser, "Control Panel\\Desktop", "Flag"),
              (reg::Value{Kind::Dword, c.stored}))
        << c.text.toStdString();
  }
  // Asking for a binary kind leaves nothing readable under "Raw".
  SetRegValue(Root::CurrentUser, "Control Panel\\Desktop", "Raw", Kind::Binary, "0F10");
  EXPECT_EQ(GetRegValue(Root::CurrentUser, "Control Panel\\Desktop", "Raw"), "Not Found");
}

}  // namespace
}  // namespace qv
