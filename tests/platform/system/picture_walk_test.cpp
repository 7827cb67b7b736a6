// The folder walk: pictures known by their bytes, hidden entries left out,
// link loops and depth bounded, names that are not UTF-8 given back whole,
// and a walk stopped by its taker.
#include "platform/system/picture_walk.h"
#include "platform/system/path_text.h"

#include "tests/platform/system/temp_home.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace qv::sys {
namespace {

namespace fs = std::filesystem;

const std::string kPng("\x89PNG\r\n\x1a\n\0\0\0\rIHDR\0\0\0\1\0\0\0\1\x08\x02\0\0\0", 29);
const std::string kJpeg("\xff\xd8\xff\xe0\0\x10JFIF\0", 11);

std::vector<std::string> Walked(const fs::path& folder) {
  std::vector<std::string> found;
  WalkPictures(pathText(folder.native()), [&](const QString& picture) {
    found.push_back(pathBytes(picture).substr(folder.native().size() + 1));
    return true;
  });
  return found;
}

TEST(PictureWalkTest, FindsPicturesByTheirBytesLeavingHiddenOnesOut) {
  test::TempHome home;
  const fs::path root = home.path() / "photos";
  home.makeFile("photos/2019/beach.jpg", kJpeg);
  home.makeFile("photos/2019/notes.jpg", "not a picture at all");  // a picture's name, not its bytes
  home.makeFile("photos/2020/spring/tree.dat", kPng);              // a picture's bytes, another name
  home.makeFile("photos/a.png", kPng);
  home.makeFile("photos/.hidden.png", kPng);
  home.makeFile("photos/.thumbnails/small.png", kPng);
  home.makeFile("photos/empty.jpg", "");
  home.makeFile("photos/caf\xe9.jpg", kJpeg);  // a Latin-1 name
  fs::create_symlink(root / "2019/beach.jpg", root / "z-link.jpg");
  fs::create_symlink(root / "nowhere.jpg", root / "z-dangling.jpg");
  EXPECT_EQ(Walked(root), (std::vector<std::string>{"2019/beach.jpg", "2020/spring/tree.dat", "a.png",
                                                     "caf\xe9.jpg", "z-link.jpg"}));
  // The same folder named with a trailing "/" walks the same.
  std::vector<QString> again;
  WalkPictures(pathText(root.native() + "/"), [&](const QString& p) { return again.push_back(p), true; });
  ASSERT_EQ(again.size(), 5u);
  EXPECT_EQ(pathBytes(again[3]), (root / "caf\xe9.jpg").native());
}

TEST(PictureWalkTest, LinkLoopsAreWalkedOnceAndDepthIsBounded) {
  test::TempHome home;
  const fs::path root = home.path() / "tree";
  home.makeFile("tree/a/one.png", kPng);
  fs::create_directory_symlink(root, root / "a/back-to-top");  // a loop
  fs::create_directory_symlink(root / "a", root / "b");        // the same folder twice
  fs::path deep = root / "deep";
  for (int level = 0; level < kWalkDepthLimit + 3; ++level) deep /= "d";
  fs::create_directories(deep);
  std::string within = "deep";
  for (int level = 1; level < kWalkDepthLimit; ++level) within += "/d";
  home.makeFile("tree/" + within + "/last.png", kPng);     // 32 folders down: found
  home.makeFile("tree/" + within + "/d/beyond.png", kPng);  // 33: past the bound
  EXPECT_EQ(Walked(root), (std::vector<std::string>{"a/one.png", within + "/last.png"}));
}

TEST(PictureWalkTest, StopsWhenTheTakerSaysSoAndToleratesMissingFolders) {
  test::TempHome home;
  for (const char* name : {"a.png", "b.png", "c.png"}) home.makeFile(std::string("p/") + name, kPng);
  int taken = 0;
  EXPECT_FALSE(WalkPictures(pathText((home.path() / "p").native()), [&](const QString&) { return ++taken < 2; }));
  EXPECT_EQ(taken, 2);
  EXPECT_TRUE(WalkPictures(pathText((home.path() / "gone").native()), [&](const QString&) { return true; }));
  EXPECT_TRUE(WalkPictures(pathText((home.path() / "p/a.png").native()), [&](const QString&) { return true; }));
}

}  // namespace
}  // namespace qv::sys
