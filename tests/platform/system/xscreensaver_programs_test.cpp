// xscreensaver's programs list as text: our program appended without moving
// any other program's index, found again however xscreensaver-settings
// wraps it, taken out with `selected:` following; a new list from the
// system's defaults.
#include "platform/system/xscreensaver_programs.h"

#include <gtest/gtest.h>

#include <string>

namespace qv::sys::xscreensaver {
namespace {

const std::string kOurs = "/home/u/.local/share/quorvane/bin/quorvane";
const std::string kEntry = "\"Quorvane\"  " + kOurs + " -root";

bool Ours(const Program& program) { return CommandWord(program.command) == kOurs; }

// The file as xscreensaver-settings writes it: padding in tabs, a "-" for
// a left-out program, a visual, and the blank line that ends the list.
const std::string kWritten =
    "mode:\t\tone\nselected:\t2\n"
    "programs:\t\t\t\t\t\t\t      \\\n"
    "\t\t\t\tmaze --root\t\t\t\t    \\n\\\n"
    "- GL: \t\t\t\tsuperquadrics --root\t\t\t    \\n\\\n"
    "  \"Pretty one\"\t\t\tattraction --root -points 4\t    \\n\\\n"
    "\t\t\t\tblitspin --root\t\t\t\t    \\n\\\n\n\n"
    "pointerHysteresis:\t10\n";

std::vector<std::string> Commands(const std::string& text) {
  std::vector<std::string> commands;
  if (const auto list = FindPrograms(text, "programs:"))
    for (const Program& program : list->programs) commands.push_back(program.command);
  return commands;
}

TEST(XscreensaverProgramsTest, EntriesAreReadThroughTheirPrefixesAndWrapping) {
  const std::string wrapped =
      "programs:\t\\\n  \"Quorvane\" \\\n\t\t/home/u/.local/share/quorvane/bin/quorvane \\\n\t\t-root \\n\\\n"
      "  maze --root \\n\\\n\n";
  const struct {
    std::string text;
    std::vector<std::string> commands;
    std::string firstName;
  } cases[] = {
      {kWritten, {"maze --root", "superquadrics --root", "attraction --root -points 4", "blitspin --root"}, ""},
      {wrapped, {kOurs + " -root", "maze --root"}, "Quorvane"},
      {"programs: maze -root\nlock: False\n", {"maze -root"}, ""},
      {"programs:\t'/a b/c d' -x \\n   \n", {"'/a b/c d' -x"}, ""},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Commands(c.text), c.commands) << c.text;
    EXPECT_EQ(FindPrograms(c.text, "programs:")->programs.front().name, c.firstName) << c.text;
  }
  EXPECT_FALSE(FindPrograms("mode: one\n", "programs:"));
  EXPECT_EQ(CommandWord("'/a b/q.scr' -root"), "/a b/q.scr");
}

TEST(XscreensaverProgramsTest, OursIsAppendedOnceAndEveryIndexStays) {
  const std::optional<std::string> with = WithProgram(kWritten, kEntry, Ours, std::nullopt);
  ASSERT_TRUE(with);
  const std::vector<std::string> commands = Commands(*with);
  ASSERT_EQ(commands.size(), 5u) << *with;
  EXPECT_EQ(commands.back(), kOurs + " -root");
  EXPECT_EQ(std::vector<std::string>(commands.begin(), commands.end() - 1), Commands(kWritten));
  EXPECT_EQ(Selected(*with), 2);
  EXPECT_NE(with->find("pointerHysteresis:\t10\n"), std::string::npos) << "what follows the list was lost";
  EXPECT_EQ(WithProgram(*with, kEntry, Ours, std::nullopt), *with) << "added twice";
  EXPECT_EQ(WithoutPrograms(*with, Ours), kWritten) << "not the same file once ours is out";
}

// xscreensaver-settings wraps a long program at any blank, and where it
// saves the file leaves out a name that matches the command's and writes
// "--root"; the file must still hold ours once, found and removed whole.
TEST(XscreensaverProgramsTest, AWrappedEntryIsFoundKeptAndTakenOut) {
  std::string wrapped = *WithProgram(kWritten, kEntry, Ours, std::nullopt);
  const std::size_t at = wrapped.find(kOurs);
  wrapped.replace(wrapped.find(' ', at), 1, " \\\n\t\t\t\t");  // before "-root"
  wrapped.replace(wrapped.rfind("\"  ", at), 3, "\" \\\n\t\t");   // after the name
  // As xscreensaver-settings 6.06 saved it.
  const std::string saved = kWritten.substr(0, kWritten.rfind("\n\n\n")) + "\n\t\t\t\t" + kOurs +
                            "      \\\n\t\t\t\t  --root\t\t\t\t    \\n\\\n\n\npointerHysteresis:\t10\n";
  for (const std::string& text : {wrapped, saved}) {
    ASSERT_TRUE(HasProgram(text, Ours)) << text;
    EXPECT_EQ(WithProgram(text, kEntry, Ours, std::nullopt), text) << "a second or rewritten entry:\n" << text;
    EXPECT_EQ(Commands(WithoutPrograms(text, Ours)), Commands(kWritten)) << text;
  }
  EXPECT_EQ(WithoutPrograms(wrapped, Ours), kWritten);
}

TEST(XscreensaverProgramsTest, AnEarlierInstallationsLineIsRewrittenInItsPlace) {
  // The line an older installer wrote, broken by the wrapping at "Program Files".
  const std::string old = "programs:\t\\\n  maze --root \\n\\\n  \"Quorvane\"  '/h/q/Program \\\n"
                          "\t\tFiles/Quorvane/quorvane.scr' -root \\n\\\n  blitspin --root \\n\\\n\n";
  const auto legacy = [](const Program& p) { return Ours(p) || p.command.find("quorvane.scr") != std::string::npos; };
  const std::string with = *WithProgram(old, kEntry, legacy, std::nullopt);
  EXPECT_EQ(Commands(with), (std::vector<std::string>{"maze --root", kOurs + " -root", "blitspin --root"})) << with;
}

TEST(XscreensaverProgramsTest, SelectedFollowsTheRemoval) {
  // Ours at index 1 of three.
  const std::string list = "programs:\t\\\n  maze --root \\n\\\n  " + kEntry + " \\n\\\n  blitspin --root \\n\\\n\n";
  const struct {
    const char* selected;
    const char* after;
  } cases[] = {
      {"selected:\t0\n", "selected:\t0\n"},    // before ours: stays
      {"selected:\t1\n", "selected:\t-1\n"},   // ours: none chosen
      {"selected:\t2\n", "selected:\t1\n"},    // after ours: still the same program
      {"selected:\t-1\n", "selected:\t-1\n"},  // none
      {"mode: one\n", "mode: one\n"},          // no selection at all
  };
  for (const auto& c : cases) {
    const std::string without = WithoutPrograms(c.selected + list, Ours);
    EXPECT_EQ(without.substr(0, without.find("programs:")), c.after) << c.selected;
    EXPECT_EQ(Commands(without), (std::vector<std::string>{"maze --root", "blitspin --root"}));
  }
}

TEST(XscreensaverProgramsTest, ANewListStartsFromTheSystemDefaults) {
  const std::string appDefaults =
      "! comments\n*mode:\t\t\trandom\n*programs:\t\t\t\t\t      \\\n"
      "\t\t\t\tmaze --root\t\t\t\t    \\n\\\n"
      "- GL: \t\t\t\tsquirtorus --root\t\t\t    \\n\n"
      "\n*pointerHysteresis: 10\n";
  const std::optional<std::string> defaults = DefaultProgramsValue(appDefaults);
  ASSERT_TRUE(defaults);
  const std::string made = *WithProgram(PreferencesFromDefaults(*defaults), kEntry, Ours, std::nullopt);
  EXPECT_EQ(Commands(made), (std::vector<std::string>{"maze --root", "squirtorus --root", kOurs + " -root"}));
  EXPECT_EQ(WithoutPrograms(made, Ours), PreferencesFromDefaults(*defaults));

  // A file without a list has run the defaults: it gets them, then ours.
  const std::string noList = *WithProgram("mode:\tone\nselected:\t1\n", kEntry, Ours, defaults);
  EXPECT_EQ(Commands(noList), Commands(made));
  EXPECT_EQ(Selected(noList), 1);
  EXPECT_FALSE(WithProgram("mode:\tone\n", kEntry, Ours, std::nullopt)) << "a list of ours alone drops the hacks";
  EXPECT_FALSE(DefaultProgramsValue("*mode: random\n"));
}

}  // namespace
}  // namespace qv::sys::xscreensaver
