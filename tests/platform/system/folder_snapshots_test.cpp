// Which files of a list are gone: only a readable folder that lacks the file
// proves it missing; an absent folder (an unplugged disk) proves nothing.
#include "platform/system/folder_snapshots.h"
#include "platform/system/path_text.h"

#include "tests/platform/system/temp_home.h"

#include <gtest/gtest.h>

namespace qv::sys {
namespace {

using Presence = FolderSnapshots::Presence;

TEST(FolderSnapshotsTest, PresenceOfFilesByTheirFolders) {
  test::TempHome home;
  home.makeFile("photos/Beach.JPG");
  home.makeFile("photos/notes.txt");
  home.makeFile("photos/caf\xe9.jpg");  // a Latin-1 name, no UTF-8
  std::filesystem::create_directories(home.path() / "photos/album.jpg");
  const auto at = [&](const std::string& relative) { return QString::fromStdString((home.path() / relative).string()); };
  const struct {
    QString file;
    Presence expected;
  } cases[] = {
      {at("photos/Beach.JPG"), Presence::Present},
      {at("photos/beach.jpg"), Presence::Present},         // names match without regard to case
      {at("PHOTOS/notes.txt"), Presence::Present},         // so do folder names
      {pathText((home.path() / "photos/caf\xe9.jpg").native()), Presence::Present},
      {pathText((home.path() / "photos/caf\xe8.jpg").native()), Presence::Missing},
      {at("photos/gone.jpg"), Presence::Missing},
      {at("photos/album.jpg"), Presence::Missing},         // a folder is not a picture
      {at("usb-disk/DCIM/one.jpg"), Presence::Unknown},    // the disk is not there
      {"relative/one.jpg", Presence::Unknown},
      {at("photos/"), Presence::Unknown},
  };
  FolderSnapshots snapshots;
  for (const auto& c : cases) EXPECT_EQ(snapshots.presence(c.file), c.expected) << c.file.toStdString();
  // A folder entry of a theme: present as a folder, never as a file.
  using Kind = FolderSnapshots::Kind;
  EXPECT_EQ(snapshots.presence(at("photos/album.jpg"), Kind::Folder), Presence::Present);
  EXPECT_EQ(snapshots.presence(at("PHOTOS"), Kind::Folder), Presence::Present);
  EXPECT_EQ(snapshots.presence(at("photos/Beach.JPG"), Kind::Folder), Presence::Missing);
  EXPECT_EQ(snapshots.presence(at("photos/gone"), Kind::Folder), Presence::Missing);
}

TEST(FolderSnapshotsTest, EachFolderIsReadOnce) {
  test::TempHome home;
  home.makeFile("photos/a.jpg");
  const QString b = QString::fromStdString((home.path() / "photos/b.jpg").string());
  FolderSnapshots snapshots;
  EXPECT_EQ(snapshots.presence(b), Presence::Missing);
  home.makeFile("photos/b.jpg");  // appears after the folder was listed
  EXPECT_EQ(snapshots.presence(b), Presence::Missing);
  EXPECT_EQ(FolderSnapshots().presence(b), Presence::Present);
}

}  // namespace
}  // namespace qv::sys
