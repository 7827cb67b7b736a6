// The .reg text form: exact output, round trips and forgiving parsing.
#include "platform/registry/hive_format.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace qv::reg {
namespace {

// Stored strings end in a NUL byte, which this helper appends. The "No NUL" and "Empty" values in
// the sample lack one.
Value text(std::string_view s) {
  Value v{Kind::String, {s.begin(), s.end()}};
  v.data.push_back(0);
  return v;
}

// The first key holds only values with a plain text form. The second holds the odd cases that must
// survive a round trip byte for byte: kind 2, a string without NUL, an empty string, a newline in
// a string, a one-byte dword, an empty binary, and a name holding a backslash and quotes.
Hive sampleHive() {
  Hive hive;
  hive.keys.push_back(Key{"Control Panel\\Desktop",
                          {{"ScreenSaveActive", text("1")},
                           {"Wallpaper", text("C:\\Bilder\\\"Imágenes\".bmp")},
                           {"Flag", Value{Kind::Dword, {0x2A, 0x01, 0x00, 0x80}}},
                           {"Bytes", Value{Kind::Binary, {0x0F, 0x10}}},
                           {"", text("default")}}});
  hive.keys.push_back(Key{"Software\\Odd",
                          {{"Expand", Value{Kind{2}, {0x41, 0x00}}},
                           {"No NUL", Value{Kind::String, {0x41}}},
                           {"Empty", Value{Kind::String, {}}},
                           {"Two lines", text("a\nb")},
                           {"Short dword", Value{Kind::Dword, {0x01}}},
                           {"Back\\slash \"name\"", Value{Kind::Binary, {}}}}});
  return hive;
}

void expectSameHive(const Hive& a, const Hive& b) {
  // ASSERT on the sizes stops the loop before it indexes past the shorter list.
  ASSERT_EQ(a.keys.size(), b.keys.size());
  for (size_t k = 0; k < a.keys.size(); ++k) {
    EXPECT_EQ(a.keys[k].path, b.keys[k].path);
    ASSERT_EQ(a.keys[k].values.size(), b.keys[k].values.size()) << a.keys[k].path;
    for (size_t v = 0; v < a.keys[k].values.size(); ++v) {
      EXPECT_EQ(a.keys[k].values[v].name, b.keys[k].values[v].name);
      EXPECT_EQ(a.keys[k].values[v].value, b.keys[k].values[v].value) << a.keys[k].values[v].name;
    }
  }
}

TEST(HiveFormat, WritesTheRegeditTextForm) {
  Hive hive;
  // Only the first key is used, because the second has forms whose exact text is checked
  // elsewhere.
  hive.keys = {sampleHive().keys[0]};
  // The dword's bytes are little-endian: 2A 01 00 80 reads as 0x8000012a. Backslashes and quotes
  // are escaped, an empty name becomes @, and binary data becomes comma-separated hex.
  EXPECT_EQ(serializeHive(hive, "HKEY_CURRENT_USER"),
            "Windows Registry Editor Version 5.00\n"
            "\n"
            "[HKEY_CURRENT_USER\\Control Panel\\Desktop]\n"
            "\"ScreenSaveActive\"=\"1\"\n"
            "\"Wallpaper\"=\"C:\\\\Bilder\\\\\\\"Imágenes\\\".bmp\"\n"
            "\"Flag\"=dword:8000012a\n"
            "\"Bytes\"=hex:0f,10\n"
            "@=\"default\"\n");
}

TEST(HiveFormat, RoundTripKeepsEveryKindAndByte) {
  const Hive hive = sampleHive();
  const std::string text = serializeHive(hive, "HKEY_LOCAL_MACHINE");
  const ParsedHive parsed = parseHive(text, "HKEY_LOCAL_MACHINE");
  EXPECT_FALSE(parsed.damaged);
  expectSameHive(parsed.hive, hive);
  // A second serialization gives the same text exactly, so writing is stable.
  EXPECT_EQ(serializeHive(parsed.hive, "HKEY_LOCAL_MACHINE"), text);
}

TEST(HiveFormat, ReadsWhatRegeditWrites) {
  // A UTF-8 byte-order mark, CRLF line ends, a lower-case root and a trailing backslash on the
  // path are all accepted. The hex line continued with a backslash joins into 01,02,03,04.
  const ParsedHive parsed = parseHive(
      "\xEF\xBB\xBFWindows Registry Editor Version 5.00\r\n\r\n"
      "[hkey_current_user\\Software\\Long\\]\r\n"
      "\"Data\"=hex:01,02,\\\r\n"
      "  03,04\r\n"
      "\"Wide\"=hex(7):41,00,00,00\r\n",
      "HKEY_CURRENT_USER");
  EXPECT_FALSE(parsed.damaged);
  ASSERT_EQ(parsed.hive.keys.size(), 1u);
  EXPECT_EQ(parsed.hive.keys[0].path, "Software\\Long");
  // Value lookup ignores case: "data" finds "Data".
  EXPECT_EQ(*findValue(parsed.hive.keys[0], "data"), (Value{Kind::Binary, {1, 2, 3, 4}}));
  EXPECT_EQ(findValue(parsed.hive.keys[0], "Wide")->kind, Kind{7});
}

TEST(HiveFormat, UnreadableLinesAreKeptWithTheKeyAbove) {
  const std::string damaged =
      "Windows Registry Editor Version 5.00\n\n"
      "stray line above every key\n"
      "[HKEY_CURRENT_USER\\A]\n"
      "\"Good\"=\"1\"\n"
      "garbage @@@ line\n"
      "\"Bad escape\"=\"\\n\"\n"
      "\"Good\"=\"repeated\"\n"
      "[HKEY_LOCAL_MACHINE\\Foreign]\n"
      "\"Under foreign\"=\"x\"\n"
      "[HKEY_CURRENT_USER\\No bracket\n"
      "\"Wallpaper\"=\"/pics/a.bmp\"\n"
      "[HKEY_CURRENT_USER\\B]\n"
      "\"Also good\"=dword:00000002\n";
  const ParsedHive parsed = parseHive(damaged, "HKEY_CURRENT_USER");
  EXPECT_TRUE(parsed.damaged);
  // Lines before any key are kept at hive level.
  EXPECT_EQ(parsed.hive.keptLines, std::vector<std::string>{"stray line above every key"});
  ASSERT_EQ(parsed.hive.keys.size(), 2u);
  EXPECT_EQ(parsed.hive.keys[0].values.size(), 1u);
  EXPECT_EQ(*findValue(parsed.hive.keys[0], "Good"), text("1"));
  // Key A keeps the lines that follow its one readable value: an escape it cannot read, a repeated
  // name, a header under another root, a header without a closing bracket, and the value lines
  // under those two headers.
  EXPECT_EQ(parsed.hive.keys[0].keptLines,
            (std::vector<std::string>{"garbage @@@ line", "\"Bad escape\"=\"\\n\"",
                                      "\"Good\"=\"repeated\"", "[HKEY_LOCAL_MACHINE\\Foreign]",
                                      "\"Under foreign\"=\"x\"", "[HKEY_CURRENT_USER\\No bracket",
                                      "\"Wallpaper\"=\"/pics/a.bmp\""}));
  EXPECT_EQ(parsed.hive.keys[1].path, "B");
  EXPECT_NE(findValue(parsed.hive.keys[1], "Also good"), nullptr);

  // Written back, every line is there, and the rewrite reads as it was
  // without counting as damaged again.
  const std::string rewritten = serializeHive(parsed.hive, "HKEY_CURRENT_USER");
  // Hive-level kept lines come right after the version line. A key's kept lines come after its
  // values.
  EXPECT_EQ(rewritten,
            "Windows Registry Editor Version 5.00\n"
            "stray line above every key\n\n"
            "[HKEY_CURRENT_USER\\A]\n"
            "\"Good\"=\"1\"\n"
            "garbage @@@ line\n"
            "\"Bad escape\"=\"\\n\"\n"
            "\"Good\"=\"repeated\"\n"
            "[HKEY_LOCAL_MACHINE\\Foreign]\n"
            "\"Under foreign\"=\"x\"\n"
            "[HKEY_CURRENT_USER\\No bracket\n"
            "\"Wallpaper\"=\"/pics/a.bmp\"\n\n"
            "[HKEY_CURRENT_USER\\B]\n"
            "\"Also good\"=dword:00000002\n");
  const ParsedHive again = parseHive(rewritten, "HKEY_CURRENT_USER");
  // The test requires that the rewritten text reads as not damaged, with the same kept lines.
  EXPECT_FALSE(again.damaged);
  expectSameHive(again.hive, parsed.hive);
  EXPECT_EQ(again.hive.keys[0].keptLines, parsed.hive.keys[0].keptLines);
}

// Unreadable hex lines whose end (a CR or a backslash left over from a
// continuation) would read differently once written on a line of their own.
TEST(HiveFormat, KeptLinesReadBackAsThemselves) {
  // Each tail must end up as exactly one kept line, and after a rewrite it must read back as the
  // same one line.
  const char* const tails[] = {
      "\"cont\"=hexff:01,\r\\\n\n",
      "\"cont\"=hex(zz):01,\\\\\n",
      "\"cont\"=hex:01,\\\r\n\r\r\n",
  };
  for (const char* tail : tails) {
    const std::string text = std::string("Windows Registry Editor Version 5.00\n\n[HKEY_CURRENT_USER\\A]\n") + tail;
    const ParsedHive parsed = parseHive(text, "HKEY_CURRENT_USER");
    ASSERT_EQ(parsed.hive.keys.size(), 1u) << tail;
    ASSERT_EQ(parsed.hive.keys[0].keptLines.size(), 1u) << tail;
    const ParsedHive again = parseHive(serializeHive(parsed.hive, "HKEY_CURRENT_USER"), "HKEY_CURRENT_USER");
    EXPECT_FALSE(again.damaged) << tail;
    ASSERT_EQ(again.hive.keys.size(), 1u) << tail;
    EXPECT_EQ(again.hive.keys[0].keptLines, parsed.hive.keys[0].keptLines) << tail;
  }
}

// The text as regedit writes it: UTF-16 with a byte-order mark, CR LF.
std::string utf16(std::u16string_view text, bool bigEndian) {
  // The mark is FE FF for big-endian and FF FE for little-endian. Each UTF-16 unit becomes two
  // bytes in that order, so the emoji, a surrogate pair, becomes four bytes.
  std::string out = bigEndian ? "\xFE\xFF" : "\xFF\xFE";
  for (char16_t unit : text) {
    const char high = static_cast<char>(unit >> 8), low = static_cast<char>(unit & 0xFF);
    out += bigEndian ? std::string{high, low} : std::string{low, high};
  }
  return out;
}

TEST(HiveFormat, ReadsUtf16HivesAsRegeditWritesThem) {
  const std::u16string regedit =
      u"Windows Registry Editor Version 5.00\r\n\r\n"
      u"[HKEY_CURRENT_USER\\Control Panel\\Desktop]\r\n"
      u"\"Wallpaper\"=\"C:\\\\Bilder\\\\Straße 😀.bmp\"\r\n"
      u"\"TileWallpaper\"=\"0\"\r\n";
  for (const bool bigEndian : {false, true}) {
    const ParsedHive parsed = parseHive(utf16(regedit, bigEndian), "HKEY_CURRENT_USER");
    EXPECT_FALSE(parsed.damaged) << bigEndian;
    ASSERT_EQ(parsed.hive.keys.size(), 1u) << bigEndian;
    // Both byte orders must give the same UTF-8 strings, the surrogate pair included.
    EXPECT_EQ(*findValue(parsed.hive.keys[0], "Wallpaper"), text("C:\\Bilder\\Straße 😀.bmp"));
    EXPECT_EQ(*findValue(parsed.hive.keys[0], "TileWallpaper"), text("0"));
  }
  // A lone surrogate cannot be carried over: the hive counts as damaged.
  std::u16string broken = regedit;
  // An unpaired high surrogate has no UTF-8 form.
  broken[60] = 0xD800;
  EXPECT_TRUE(parseHive(utf16(broken, false), "HKEY_CURRENT_USER").damaged);
}

// Empty input is a valid hive with no keys.
TEST(HiveFormat, EmptyTextIsAnEmptyHealthyHive) {
  const ParsedHive parsed = parseHive("", "HKEY_CURRENT_USER");
  EXPECT_FALSE(parsed.damaged);
  EXPECT_TRUE(parsed.hive.keys.empty());
}

}  // namespace
}  // namespace qv::reg
