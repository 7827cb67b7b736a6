// The .reg text form: exact output, round trips and forgiving parsing.
#include "platform/registry/hive_format.h"

#include <gtest/gtest.h>

#include <string>

namespace qv::reg {
namespace {

Value text(std::string_view s) {
  Value v{Kind::String, {s.begin(), s.end()}};
  v.data.push_back(0);
  return v;
}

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
  hive.keys = {sampleHive().keys[0]};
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
  EXPECT_EQ(serializeHive(parsed.hive, "HKEY_LOCAL_MACHINE"), text);
}

TEST(HiveFormat, ReadsWhatRegeditWrites) {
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
  EXPECT_EQ(*findValue(parsed.hive.keys[0], "data"), (Value{Kind::Binary, {1, 2, 3, 4}}));
  EXPECT_EQ(findValue(parsed.hive.keys[0], "Wide")->kind, Kind{7});
}

TEST(HiveFormat, DamagedLinesAreSkippedAndTheRestKept) {
  const ParsedHive parsed = parseHive(
      "Windows Registry Editor Version 5.00\n\n"
      "[HKEY_CURRENT_USER\\A]\n"
      "\"Good\"=\"1\"\n"
      "garbage @@@ line\n"
      "\"Bad escape\"=\"\\n\"\n"
      "\"Bad dword\"=dword:xyz\n"
      "[HKEY_LOCAL_MACHINE\\Foreign]\n"
      "\"Lost\"=\"x\"\n"
      "[HKEY_CURRENT_USER\\B]\n"
      "\"Also good\"=dword:00000002\n",
      "HKEY_CURRENT_USER");
  EXPECT_TRUE(parsed.damaged);
  ASSERT_EQ(parsed.hive.keys.size(), 2u);
  EXPECT_EQ(parsed.hive.keys[0].values.size(), 1u);
  EXPECT_EQ(*findValue(parsed.hive.keys[0], "Good"), text("1"));
  EXPECT_EQ(parsed.hive.keys[1].path, "B");
  EXPECT_NE(findValue(parsed.hive.keys[1], "Also good"), nullptr);
}

TEST(HiveFormat, EmptyTextIsAnEmptyHealthyHive) {
  const ParsedHive parsed = parseHive("", "HKEY_CURRENT_USER");
  EXPECT_FALSE(parsed.damaged);
  EXPECT_TRUE(parsed.hive.keys.empty());
}

}  // namespace
}  // namespace qv::reg
