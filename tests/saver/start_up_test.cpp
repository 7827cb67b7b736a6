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

TEST(SaverStartUp, InstallFolderGetsOneFinalSlash) {
  EXPECT_EQ(InstallFolderFromPath("/opt/Quorvane/"), "/opt/Quorvane/");
  EXPECT_EQ(InstallFolderFromPath("  /opt/Quorvane  "), "/opt/Quorvane/");
  EXPECT_EQ(InstallFolderFromPath("Not Found"), "Not Found/");
}

TEST(SaverStartUp, ReadsInstallFolderFromTheRegistry) {
  testing::TempHome home;
  EXPECT_EQ(StartUp().installFolder, "Not Found/");
  SetRegValue(reg::Root::LocalMachine, "Software\\Quorvane\\Quorvane Screen Saver", "Path", reg::Kind::String,
              "/srv/Program Files/Quorvane");
  const SaverProcess process = StartUp();
  EXPECT_EQ(process.installFolder, "/srv/Program Files/Quorvane/");
  EXPECT_EQ(process.title, "Quorvane Screen Saver 2.0");
  EXPECT_FALSE(process.userName.isEmpty());
  EXPECT_TRUE(process.osFamily.isEmpty());
}

TEST(SaverStartUp, PasswordFlagFromRegistryText) {
  EXPECT_EQ(PasswordFlagFromText("1"), 1);
  EXPECT_EQ(PasswordFlagFromText("001"), 1);  // a REG_DWORD of 1 reads "001"
  EXPECT_EQ(PasswordFlagFromText("0"), 0);
  EXPECT_EQ(PasswordFlagFromText("Not Found"), 0);
  EXPECT_EQ(PasswordFlagFromText(""), 0);
}

TEST(SaverStartUp, OsFamilyFromPlatformId) {
  EXPECT_EQ(OsFamilyFromPlatformId(1), "95");
  EXPECT_EQ(OsFamilyFromPlatformId(2), "NT");
  EXPECT_EQ(OsFamilyFromPlatformId(3), "Unknown");
}

}  // namespace
}  // namespace qv::saver
