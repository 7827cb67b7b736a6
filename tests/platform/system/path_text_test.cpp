// File names as text: every byte string, valid UTF-8 or not, has one text
// that gives back the very bytes; valid UTF-8 is its own text.
#include "platform/system/path_text.h"

#include <gtest/gtest.h>

#include <random>
#include <set>

namespace qv::sys {
namespace {

TEST(PathTextTest, EveryNameComesBackAsItsBytes) {
  const struct {
    std::string bytes;
    bool utf8;  // valid UTF-8 outside the escape range: its own text
  } cases[] = {
      {"/home/ana/Pictures/beach.jpg", true},
      {"/fotos/caf\xc3\xa9 \xe6\x97\xa5\xe6\x9c\xac \xf0\x9f\x98\x80.jpg", true},
      {"/fotos/caf\xe9.jpg", false},            // Latin-1
      {"/fotos/\x80\xbf.png", false},           // stray continuation bytes
      {"/fotos/cut\xe2\x82", false},            // a sequence cut short at the end
      {"/fotos/\xc0\xaf.jpg", false},           // overlong "/"
      {"/fotos/\xed\xa0\x80.jpg", false},       // a surrogate
      {"/fotos/\xf4\x90\x80\x80.jpg", false},   // past U+10FFFF
      {"/fotos/\xef\x9e\x80\xef\x9f\xbf.jpg", false},  // U+F780 and U+F7FF themselves
      {"/fotos/\xef\x9e\xbf\xe9", false},       // an escape character's bytes, then a stray byte
      {"", true},
  };
  std::set<QString> texts;
  for (const auto& c : cases) {
    const QString text = pathText(c.bytes);
    EXPECT_EQ(pathBytes(text), c.bytes) << c.bytes;
    if (c.utf8) {
      EXPECT_EQ(text, QString::fromUtf8(c.bytes.data(), qsizetype(c.bytes.size()))) << c.bytes;
    }
    EXPECT_TRUE(texts.insert(text).second) << "two names share the text of " << c.bytes;
  }
}

TEST(PathTextTest, StrayBytesAreShownAsTheReplacementCharacter) {
  EXPECT_EQ(pathShown(pathText("caf\xe9 \xe6\x97\xa5.jpg")), QString::fromUtf8("caf\uFFFD \u65E5.jpg"));
  EXPECT_EQ(pathShown(pathText("\xef\x9e\x80.jpg")), QString::fromUtf8("\uF780.jpg")) << "a character of the escape range is itself";
}

TEST(PathTextTest, RandomBytesComeBackAndDistinctNamesStayDistinct) {
  std::mt19937 random(20261213);
  std::set<std::string> names;
  std::set<QString> texts;
  for (int i = 0; i < 5000; ++i) {
    std::string bytes(size_t(random() % 12), '\0');
    for (char& b : bytes) b = char(random() % 4 ? 0x80 + random() % 0x80 : random() % 0x80);
    EXPECT_EQ(pathBytes(pathText(bytes)), bytes);
    if (names.insert(bytes).second) texts.insert(pathText(bytes));
  }
  EXPECT_EQ(texts.size(), names.size());
}

}  // namespace
}  // namespace qv::sys
