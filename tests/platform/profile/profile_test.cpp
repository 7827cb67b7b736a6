// Profile files: lookups by section and key, line-preserving writes,
// encodings and refused writes.
#include "platform/profile/profile.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <sstream>

#include "tests/platform/registry/temp_home.h"

namespace qv::profile {
namespace {

namespace fs = std::filesystem;

// put writes exact bytes in binary mode, so CRs and Latin-1 bytes reach the file unchanged.
// contents reads every byte back the same way.
class Profile : public qv::testing::TempHome {
 protected:
  fs::path file() const { return home() / "settings.ini"; }
  void put(const std::string& bytes) const { std::ofstream(file(), std::ios::binary) << bytes; }
  std::string contents() const {
    std::ifstream in(file(), std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
  }
};

TEST_F(Profile, FirstMatchingSectionAndKeyWin) {
  // Lookups ignore case and surrounding blanks. The first section named LANGUAGES wins, so the
  // later [languages] is never read. The first dup wins. A value splits at the first '=' only.
  // Lines before any section and lines starting with ';' are never matched, even by an empty
  // section name or a key starting with ';'.
  put("; top comment\n"
      "orphan=before any section\n"
      "[LANGUAGES]\n"
      "Default = English \n"
      "empty=\n"
      "url=http://host/?a=b\n"
      ";hidden=1\n"
      "dup=first\n"
      "dup=second\n"
      "no equals sign\n"
      "[Other]\n"
      "x=1\n"
      "[languages]\n"
      "late=never read\n");
  struct Case {
    const char* section;
    const char* key;
    std::optional<std::string> expected;
  };
  const Case cases[] = {
      {"languages", "default", "English"},
      {" LANGUAGES ", "DEFAULT", "English"},
      {"LANGUAGES", "empty", ""},
      {"LANGUAGES", "url", "http://host/?a=b"},
      {"LANGUAGES", "dup", "first"},
      {"LANGUAGES", "hidden", std::nullopt},
      {"LANGUAGES", ";hidden", std::nullopt},
      {"LANGUAGES", "x", std::nullopt},
      {"LANGUAGES", "late", std::nullopt},
      {"Other", "x", "1"},
      {"", "orphan", std::nullopt},
      {"Missing", "x", std::nullopt},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(readValue(file(), c.section, c.key), c.expected) << c.section << "/" << c.key;
  }
  // A missing file gives nullopt, not an error.
  EXPECT_EQ(readValue(home() / "missing.ini", "LANGUAGES", "default"), std::nullopt);
}

TEST_F(Profile, Latin1LinesReadAsLatin1) {
  // 0xE1 on its own is not UTF-8, so that line is read as Latin-1 and returned as UTF-8. The UTF-8
  // line gives the same string unchanged.
  put("[Paths]\nFolder=C:/Im\xE1genes\nUtf8=C:/Imágenes\n");
  EXPECT_EQ(readValue(file(), "Paths", "Folder"), "C:/Imágenes");
  EXPECT_EQ(readValue(file(), "Paths", "Utf8"), "C:/Imágenes");
}

TEST_F(Profile, WritesTouchOnlyTheirLine) {
  struct Case {
    const char* name;
    std::string before;
    const char* section;
    const char* key;
    const char* value;
    std::string after;
  };
  // Each case starts from its own file. The replaced line keeps its key spelling, its indent, the
  // blank before '=' and its CRLF, but the value is written without padding. A new key goes after
  // the section's last key and before any blank line, or straight after a header that has no keys.
  // A missing final newline is added before a new section.
  const Case cases[] = {
      {"replaced in place, spelling and line breaks kept", "[S]\r\n; note\r\n  Key = old \r\nother=1\r\n",
       "s", "KEY", "new", "[S]\r\n; note\r\n  Key =new\r\nother=1\r\n"},
      {"added after the last key of its section", "[A]\na=1\n\n[B]\nb=2\n", "a", "c", "3",
       "[A]\na=1\nc=3\n\n[B]\nb=2\n"},
      {"added to a section without keys", "[A]\n; only a comment\n[B]\n", "A", "k", "v",
       "[A]\nk=v\n; only a comment\n[B]\n"},
      {"section added at the end", "[A]\na=1", "B", "k", "v", "[A]\na=1\n[B]\nk=v\n"},
      {"empty value overwritten", "[S]\nkey=\n", "S", "key", "English", "[S]\nkey=English\n"},
      {"Latin-1 lines elsewhere kept byte for byte", "[S]\nold=Im\xE1genes\n", "S", "new", "x",
       "[S]\nold=Im\xE1genes\nnew=x\n"},
      {"a rewritten Latin-1 line becomes UTF-8", "[S]\nIm\xE1genes=a\n", "S", "Imágenes", "b",
       "[S]\nImágenes=b\n"},
  };
  for (const Case& c : cases) {
    put(c.before);
    EXPECT_TRUE(writeValue(file(), c.section, c.key, c.value)) << c.name;
    EXPECT_EQ(contents(), c.after) << c.name;
  }
}

// A file whose last line ends in a bare CR: the CR is a line break, so the
// value reads the same before and after a key is added behind it.
TEST_F(Profile, ACarriageReturnEndingTheFileIsALineBreak) {
  // The bare CR ends the line: the value reads "1", and the write turns that CR into CRLF before
  // adding the key.
  put("[S]\na=1\r");
  EXPECT_EQ(readValue(file(), "S", "a"), "1");
  ASSERT_TRUE(writeValue(file(), "S", "b", "2"));
  EXPECT_EQ(contents(), "[S]\na=1\r\nb=2\n");
  EXPECT_EQ(readValue(file(), "S", "a"), "1");
}

TEST_F(Profile, WriteCreatesTheFile) {
  ASSERT_TRUE(writeValue(file(), "SETTINGS", "Mnu_HideSplash", "1"));
  EXPECT_EQ(contents(), "[SETTINGS]\nMnu_HideSplash=1\n");
}

TEST_F(Profile, WritesThatCannotBeMadeLeaveEverythingAsItWas) {
  const std::string original = "[S]\nk=v\n";
  put(original);
  struct Case {
    const char* section;
    const char* key;
    const char* value;
  };
  // Each refused case would write a line that reads back differently or not at all: a newline in
  // the value, '=' in the key, ']' in the section, an empty key or section, or a key starting with
  // ';'.
  const Case refused[] = {
      {"S", "k", "two\nlines"}, {"S", "a=b", "v"}, {"S]", "k", "v"},
      {"S", "", "v"},           {"", "k", "v"},    {"S", ";k", "v"},
  };
  for (const Case& c : refused) {
    EXPECT_FALSE(writeValue(file(), c.section, c.key, c.value)) << c.section << "/" << c.key;
  }
  EXPECT_EQ(contents(), original);

  EXPECT_FALSE(writeValue(home() / "no such folder" / "a.ini", "S", "k", "v"));
  // A failed write creates no missing folder.
  EXPECT_FALSE(fs::exists(home() / "no such folder"));
  EXPECT_FALSE(writeValue(file() / "a.ini", "S", "k", "v"));  // the "folder" is a file
  EXPECT_EQ(contents(), original);
}

TEST_F(Profile, ReadOnlyFileIsNotReplaced) {
  // Root ignores file permissions, so the refusal could not be seen.
  if (::geteuid() == 0) GTEST_SKIP() << "root may write any file";
  put("[S]\nk=v\n");
  fs::permissions(file(), fs::perms::owner_read);
  EXPECT_FALSE(writeValue(file(), "S", "k", "new"));
  EXPECT_EQ(readValue(file(), "S", "k"), "v");
}

TEST_F(Profile, AFileThatIsNoRegularFileNeverBlocks) {
  // A FIFO where the file should be. Its default SIGALRM action ends the process if an open
  // blocks.
  ASSERT_EQ(::mkfifo(file().c_str(), 0600), 0);
  ::alarm(20);  // a blocking open would hang here; the alarm ends the test instead
  EXPECT_FALSE(readValue(file(), "S", "k"));
  EXPECT_FALSE(writeValue(file(), "S", "k", "v"));
  ::alarm(0);
  // Neither call replaced the FIFO.
  EXPECT_TRUE(fs::is_fifo(fs::symlink_status(file())));
}

TEST_F(Profile, TemporariesOfDeadWritersGoAtTheNextWrite) {
  // The child exits at once and is reaped, so its pid names a process that no longer exists.
  const pid_t dead = ::fork();
  ASSERT_GE(dead, 0);
  if (dead == 0) ::_exit(0);
  ASSERT_EQ(::waitpid(dead, nullptr, 0), dead);
  const fs::path stale = file().string() + ".tmp" + std::to_string(dead) + "-3";
  // getppid is the still-running parent of this test process, so this temporary must be left
  // alone.
  const fs::path live = file().string() + ".tmp" + std::to_string(::getppid()) + "-3";
  for (const fs::path& temp : {stale, live}) std::ofstream(temp) << "[S]\nk=half";
  ASSERT_TRUE(writeValue(file(), "S", "k", "v"));
  EXPECT_FALSE(fs::exists(stale));
  EXPECT_TRUE(fs::exists(live));
}

}  // namespace
}  // namespace qv::profile
