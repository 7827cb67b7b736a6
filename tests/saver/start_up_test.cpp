// Start-up values and the command-line modes of the screen saver.
#include <gtest/gtest.h>

#include "controls/registro.h"
#include "saver/command_line.h"
#include "saver/saver_process.h"
#include "temp_home.h"

namespace qv::saver {
namespace {

struct ModeCase {
  const char* commandLine;
  SaverMode mode;
};

// The mode is taken from the first two characters after trimming, in either case; anything after
// them, such as ':1234', is ignored, and an unknown switch, an empty line or a bare 'c' runs the
// saver.
TEST(SaverCommandLine, ModeFromFirstTwoCharacters) {
  const ModeCase cases[] = {
      {"/c:1234", SaverMode::Configure}, {"/c", SaverMode::Configure},       {"/C", SaverMode::Configure},
      {"  /c  ", SaverMode::Configure},  {"/p 1234", SaverMode::Preview},    {"/P", SaverMode::Preview},
      {"/a 77", SaverMode::ChangePassword}, {"/s", SaverMode::Run},          {"/S", SaverMode::Run},
      {"/x", SaverMode::Run},            {"", SaverMode::Run},               {"c", SaverMode::Run},
  };
  for (const ModeCase& c : cases)
    EXPECT_EQ(ModeFromCommandLine(QString::fromLatin1(c.commandLine)), c.mode) << '"' << c.commandLine << '"';
}

// The handle is the leading decimal digits after three dropped characters: '12x' gives 12, while
// no digits or a zero give no handle.
TEST(SaverCommandLine, ParentHandleAfterTheFirstThreeCharacters) {
  EXPECT_EQ(ParentHandle("/p 1234"), 1234u);
  EXPECT_EQ(ParentHandle("/p:1234"), 1234u);
  EXPECT_EQ(ParentHandle("/a 60817415"), 60817415u);
  EXPECT_EQ(ParentHandle("/p 12x"), 12u);
  EXPECT_EQ(ParentHandle("/P"), std::nullopt);
  EXPECT_EQ(ParentHandle("/p abc"), std::nullopt);
  EXPECT_EQ(ParentHandle("/p 0"), std::nullopt);
  // Exactly three characters go, whatever they are.
  EXPECT_EQ(ParentHandle("/p1234"), 234u);
}

// Decimal or 0x-prefixed hex is accepted with surrounding spaces trimmed; zero, a sign, trailing
// text, an inner space and 4294967296 (one past 32 bits) are all rejected.
TEST(SaverCommandLine, WindowIdsInDecimalOrHex) {
  EXPECT_EQ(WindowIdFromText("12345"), 12345u);
  EXPECT_EQ(WindowIdFromText("0x2a00007"), 0x2a00007u);
  EXPECT_EQ(WindowIdFromText("0X2A00007"), 0x2a00007u);
  EXPECT_EQ(WindowIdFromText(" 77 "), 77u);
  for (const char* bad : {"", "0", "0x", "0x0", "-5", "+5", "12ab", "0xzz", "4294967296", "abc", "1 2"})
    EXPECT_EQ(WindowIdFromText(bad), std::nullopt) << '"' << bad << '"';
}

// A -window-id argument, with one or two dashes or an '=' form, outranks XSCREENSAVER_WINDOW; an
// unreadable or missing id gives NoWindow. -root yields Root unless the variable holds a readable
// id, and the variable alone gives a window or, if it is junk, NoWindow. No hint from a daemon, or
// an explicit Windows-style mode, gives no target.
TEST(SaverCommandLine, HostedByADaemon) {
  using Kind = HostedTarget::Kind;
  const HostedTarget window42{Kind::Window, 42};
  const HostedTarget window7{Kind::Window, 7};
  const HostedTarget root{Kind::Root, 0};
  const HostedTarget none{Kind::NoWindow, 0};
  struct Case {
    QStringList arguments;
    QString variable;  // XSCREENSAVER_WINDOW, empty when unset
    std::optional<HostedTarget> target;
  };
  const Case cases[] = {
      {{"-window-id", "42"}, "", window42},
      {{"--window-id", "42"}, "", window42},
      {{"-window-id", "0x2a"}, "", window42},
      {{"--window-id=0x2a"}, "", window42},
      {{"-window-id", "42"}, "7", window42},  // the argument wins
      {{"-root", "-window-id", "42"}, "", window42},
      {{"-window-id", "nonsense"}, "", none},
      {{"-window-id"}, "", none},
      {{"-root"}, "", root},
      {{"--root"}, "", root},
      {{"-root"}, "0x7", window7},  // the daemon's window is the root it means
      {{"-root"}, "junk", root},
      {{}, "7", window7},
      {{}, "0x7", window7},
      {{}, "junk", none},
      {{"-fps"}, "7", window7},  // options of other hacks change nothing
      {{}, "", std::nullopt},
      {{"/s"}, "", std::nullopt},
      {{"/s"}, "7", std::nullopt},  // an explicit mode runs as asked
      {{"/p", "1234"}, "7", std::nullopt},
      {{"/c"}, "", std::nullopt},
  };
  for (const Case& c : cases)
    EXPECT_EQ(HostedTargetFromArguments(c.arguments, c.variable), c.target)
        << c.arguments.join(' ').toStdString() << " with XSCREENSAVER_WINDOW=" << c.variable.toStdString();
}

// A missing, empty or relative "Path" names no folder: nothing is then read
// or run from the folder the program was started in.
TEST(SaverStartUp, InstallFolderGetsOneFinalSlashOrIsUnknown) {
  // A trimmed absolute path comes back with exactly one final slash, added where it was missing.
  EXPECT_EQ(InstallFolderFromPath("/opt/Quorvane/"), "/opt/Quorvane/");
  EXPECT_EQ(InstallFolderFromPath("  /opt/Quorvane  "), "/opt/Quorvane/");
  for (const char* unknown : {"Not Found", "", "   ", "Program Files/Quorvane"}) {
    SCOPED_TRACE(unknown);
    EXPECT_EQ(InstallFolderFromPath(unknown), "");
  }
  // An unknown folder makes every install file unknown too, rather than a bare file name.
  EXPECT_EQ(InstallFile("/opt/Quorvane/", "qvsaver.mdb"), "/opt/Quorvane/qvsaver.mdb");
  EXPECT_EQ(InstallFile("", "qvsaver.mdb"), "");
}

// Under a fresh QUORVANE_HOME the first StartUp finds no Path; the stored value has no final
// slash, so the expected folder shows one appended while the space inside the path is kept.
TEST(SaverStartUp, ReadsInstallFolderFromTheRegistry) {
  testing::TempHome home;
  EXPECT_EQ(StartUp().installFolder, "") << "no Path in the registry";
  SetRegValue(reg::Root::LocalMachine, "Software\\Quorvane\\Quorvane Screen Saver", "Path", reg::Kind::String,
              "/srv/Program Files/Quorvane");
  const SaverProcess process = StartUp();
  EXPECT_EQ(process.installFolder, "/srv/Program Files/Quorvane/");
  EXPECT_EQ(process.title, "Quorvane Screen Saver 2.0");
  EXPECT_FALSE(process.userName.isEmpty());
  EXPECT_TRUE(process.osFamily.isEmpty());
}

TEST(SaverStartUp, PasswordFlagFromRegistryText) {
  // Leading zeros still give 1, and text that is not a number, or nothing at all, gives 0.
  EXPECT_EQ(PasswordFlagFromText("1"), 1);
  EXPECT_EQ(PasswordFlagFromText("001"), 1);  // a REG_DWORD of 1 reads "001"
  EXPECT_EQ(PasswordFlagFromText("0"), 0);
  EXPECT_EQ(PasswordFlagFromText("Not Found"), 0);
  EXPECT_EQ(PasswordFlagFromText(""), 0);
}

TEST(SaverStartUp, OsFamilyFromPlatformId) {
  // An id of 3, beyond the two known ones, gives 'Unknown'.
  EXPECT_EQ(OsFamilyFromPlatformId(1), "95");
  EXPECT_EQ(OsFamilyFromPlatformId(2), "NT");
  EXPECT_EQ(OsFamilyFromPlatformId(3), "Unknown");
}

}  // namespace
}  // namespace qv::saver
