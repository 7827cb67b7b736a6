// Installing into a temporary QUORVANE_HOME: the profile files come once,
// and an upgrade adds the keys a user's file lacks and keeps every value
// it holds.
#include "installer/install_steps.h"

#include <gtest/gtest.h>

#include <fstream>

#include "platform/profile/profile.h"
#include "tests/platform/system/temp_home.h"

namespace qv::install {
namespace {

namespace fs = std::filesystem;

TEST(InstallStepsTest, SampleSoundsGoToTheMediaFolderButNotTheScriptsThatMakeThem) {
  test::TempHome home;
  const fs::path assets = home.path() / "assets";
  fs::create_directories(assets / "sounds");
  fs::copy_file(QV_SOURCE_DIR "/assets/schema.sql", assets / "schema.sql");
  std::ofstream(assets / "sounds" / "start.wav") << "RIFF";
  std::ofstream(assets / "sounds" / "make-sounds.py") << "#";
  ASSERT_TRUE(Install({home.path() / "no-programs", assets}).ok());
  EXPECT_TRUE(fs::exists(home.path() / "Windows/media/start.wav"));
  EXPECT_FALSE(fs::exists(home.path() / "Windows/media/make-sounds.py"));
}

TEST(InstallStepsTest, AnUpgradeAddsMissingTextsAndKeepsTheUsersOwn) {
  test::TempHome home;
  const fs::path assets = home.path() / "assets";
  fs::create_directories(assets);
  fs::copy_file(QV_SOURCE_DIR "/assets/schema.sql", assets / "schema.sql");
  std::ofstream(assets / "languages.ini") << "[LANGUAGES]\ndefault=English\navailable=English|Spanish\n"
                                             "[English]\nOk.cap=OK\nNew.cap=New text\n";
  InstallResult first = Install({home.path() / "no-programs", assets});
  ASSERT_TRUE(first.ok()) << first.problems.front();
  const fs::path installed = first.installFolder / "languages.ini";
  EXPECT_EQ(profile::readValue(installed, "English", "New.cap"), "New text");

  // The user chose Spanish, edited a text and lost a key; a comment of his stays too.
  std::ofstream(installed) << "; mine\n[LANGUAGES]\ndefault=Spanish\n[English]\nOk.cap=Fine\n";
  ASSERT_TRUE(Install({home.path() / "no-programs", assets}).ok());
  EXPECT_EQ(profile::readValue(installed, "LANGUAGES", "default"), "Spanish");
  EXPECT_EQ(profile::readValue(installed, "LANGUAGES", "available"), "English|Spanish");
  EXPECT_EQ(profile::readValue(installed, "English", "Ok.cap"), "Fine");
  EXPECT_EQ(profile::readValue(installed, "English", "New.cap"), "New text");
  std::ifstream in(installed);
  std::string firstLine;
  std::getline(in, firstLine);
  EXPECT_EQ(firstLine, "; mine");
}

}  // namespace
}  // namespace qv::install
