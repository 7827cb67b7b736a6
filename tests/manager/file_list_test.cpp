// The browsers' shared pieces: the file list (patterns without regard to
// case, hidden files, regular files only, order, full paths, files gone
// since) and the folder tree (the user's places above the root, navigating,
// a bad path, the change signal, folders deleted after listing).
#include "manager/lists/file_list.h"
#include "manager/lists/folder_tree.h"

#include "controls/varios.h"
#include "platform/system/path_text.h"

#include <QApplication>
#include <QFile>
#include <QMouseEvent>
#include <QTemporaryDir>
#include <QTreeView>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>

#include "tests/platform/system/scoped_env.h"
#include "tests/qt_application.h"

namespace qv::manager {
namespace {

// A left click on a row, as the mouse gives it.
void clickOn(QTreeView* view, const QModelIndex& index) {
  view->scrollTo(index);
  const QPoint at = view->visualRect(index).center();
  for (const QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
    QMouseEvent event(type, at, view->viewport()->mapToGlobal(at), Qt::LeftButton,
                      type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(view->viewport(), &event);
  }
}

QStringList rowsUnder(const QTreeView* view, const QModelIndex& folder) {
  QStringList rows;
  for (int row = 0; row < view->model()->rowCount(folder); ++row)
    rows << view->model()->index(row, 0, folder).data().toString();
  return rows;
}

class FileListTest : public ::testing::Test {
 protected:
  void SetUp() override {
    for (const char* name : {"b.JPG", "a.jpg", ".hidden.png", "notes.txt", "C.Png", "noext"})
      std::ofstream((dir.path() + "/" + name).toStdString()) << "x";
    QDir(dir.path()).mkdir("folder.jpg");
    ::mkfifo((dir.path() + "/pipe.jpg").toLocal8Bit().constData(), 0600);
  }
  QTemporaryDir dir;
};

TEST_F(FileListTest, MatchingRegularFilesInNameOrder) {
  const struct {
    const char* pattern;
    QStringList names;
  } cases[] = {
      {"*.jpg;*.png", {".hidden.png", "a.jpg", "b.JPG", "C.Png"}},
      {"*.TXT", {"notes.txt"}},
      {"*.*", {".hidden.png", "a.jpg", "b.JPG", "C.Png", "noext", "notes.txt"}},
      {"*.gif", {}},
  };
  FileList list;
  list.setPath(dir.path());
  for (const auto& c : cases) {
    list.setPattern(c.pattern);
    EXPECT_EQ(list.Names(), c.names) << c.pattern;
  }
}

// A name that is not UTF-8 is listed, and its full path names the file.
TEST_F(FileListTest, NamesThatAreNoUtf8AreListed) {
  const std::string latin1 = QFile::encodeName(dir.path()).toStdString() + "/\xc9t\xe9.jpg";
  std::ofstream(latin1) << "x";
  FileList list;
  list.setPath(dir.path());
  list.setPattern("*.jpg");
  ASSERT_EQ(list.Names().size(), 3);
  const QString name = list.Names()[2];
  EXPECT_EQ(sys::pathBytes(list.FullPath(name)), latin1);
  EXPECT_TRUE(FileExists(list.FullPath(name)));
  std::filesystem::remove(latin1);  // QTemporaryDir cannot remove a name it cannot decode
}

TEST_F(FileListTest, FullPathsAndAFolderThatCannotBeRead) {
  FileList list;
  list.setPath(dir.path());
  EXPECT_EQ(list.FullPath("a.jpg"), dir.path() + "/a.jpg");
  list.setPath("/");
  EXPECT_EQ(list.FullPath("a.jpg"), "/a.jpg");
  list.setPath(dir.path() + "/missing");
  EXPECT_TRUE(list.Names().isEmpty());
}

TEST_F(FileListTest, TheTreeNavigatesToFoldersOnlyAndSignalsEachChange) {
  FolderTree tree;
  QStringList changes;
  QObject::connect(&tree, &FolderTree::FolderChanged, [&](const QString& f) { changes << f; });
  ASSERT_TRUE(tree.setSelectedFolder(dir.path()));
  EXPECT_EQ(tree.SelectedFolder(), dir.path());
  EXPECT_FALSE(tree.setSelectedFolder(dir.path() + "/a.jpg"));
  EXPECT_FALSE(tree.setSelectedFolder(dir.path() + "/missing"));
  EXPECT_EQ(tree.SelectedFolder(), dir.path());
  EXPECT_TRUE(tree.setSelectedFolder(dir.path()));
  EXPECT_EQ(changes, QStringList{dir.path()}) << "the same folder again is no change";
}

// The tree lists the folders of a folder in name order, hidden ones only
// when asked for, and a folder whose name is not UTF-8 is listed and opened
// by its own bytes.
TEST_F(FileListTest, TheTreeListsAndOpensEveryFolder) {
  const std::string base = QFile::encodeName(dir.path()).toStdString();
  const std::string latin1 = base + "/\xc9t\xe9";
  ASSERT_EQ(::mkdir(latin1.c_str(), 0700), 0);
  std::ofstream(latin1 + "/photo.jpg") << "x";
  QDir(dir.path()).mkpath(".cache/inner");
  FolderTree tree;
  QStringList changes;
  QObject::connect(&tree, &FolderTree::FolderChanged, [&](const QString& f) { changes << f; });
  ASSERT_TRUE(tree.setSelectedFolder(dir.path()));

  const QTreeView* view = tree.findChild<QTreeView*>();
  ASSERT_NE(view, nullptr);
  const QModelIndex folder = view->currentIndex();
  if (view->model()->canFetchMore(folder)) view->model()->fetchMore(folder);  // as when opened
  QStringList listed;
  for (int row = 0; row < view->model()->rowCount(folder); ++row)
    listed << view->model()->index(row, 0, folder).data().toString();
  EXPECT_EQ(listed, (QStringList{"folder.jpg", QString::fromUtf8("\uFFFDt\uFFFD")})) << "stray bytes shown as such";

  ASSERT_TRUE(tree.setSelectedFolder(dir.path() + "/" + sys::pathText("\xc9t\xe9")));
  EXPECT_EQ(sys::pathBytes(tree.SelectedFolder()), latin1);
  FileList list;
  list.setPath(changes.last());
  list.setPattern("*.jpg");
  EXPECT_EQ(list.Names(), QStringList{"photo.jpg"});

  EXPECT_TRUE(tree.setSelectedFolder(dir.path() + "/.cache/inner"));
  EXPECT_EQ(tree.SelectedFolder(), dir.path() + "/.cache/inner");
  std::filesystem::remove_all(latin1);  // QTemporaryDir cannot remove a name it cannot decode
}

TEST_F(FileListTest, VanishedNamesAreTheOnesTheFolderNoLongerHolds) {
  FileList list;
  list.setPath(dir.path());
  list.setPattern("*.jpg;*.png");
  QFile::remove(dir.path() + "/a.jpg");
  EXPECT_EQ(list.Vanished({"C.Png", "a.jpg", "b.JPG"}), QStringList{"a.jpg"});
  EXPECT_EQ(list.Names(), (QStringList{".hidden.png", "a.jpg", "b.JPG", "C.Png"})) << "listed until listed anew";
  list.setPath(dir.path() + "/folder.jpg");
  QDir(dir.path() + "/folder.jpg").removeRecursively();
  EXPECT_EQ(list.Vanished({"x.jpg", "y.jpg"}), (QStringList{"x.jpg", "y.jpg"})) << "the folder itself is gone";
}

// The home, the named folder and the root stand first; mounted volumes of
// the machine come between the named folder and the root.
TEST_F(FileListTest, TheTreeBeginsWithTheUsersPlacesAboveTheRoot) {
  QDir(dir.path()).mkpath("home/Bilder/2024");
  QDir(dir.path()).mkpath("config");
  std::ofstream((dir.path() + "/config/user-dirs.dirs").toStdString()) << "XDG_PICTURES_DIR=\"$HOME/Bilder\"\n";
  const test::ScopedEnv home("HOME", (dir.path() + "/home").toStdString());
  const test::ScopedEnv config("XDG_CONFIG_HOME", (dir.path() + "/config").toStdString());
  FolderTree tree;
  tree.ShowUserPlaces(sys::UserFolder::Pictures);
  const QTreeView* view = tree.findChild<QTreeView*>();
  const QStringList top = rowsUnder(view, {});
  ASSERT_GE(top.size(), 3);
  EXPECT_EQ(top.mid(0, 2), (QStringList{"home", "Bilder"}));
  EXPECT_EQ(top.last(), "/");
  ASSERT_TRUE(tree.setSelectedFolder(dir.path() + "/home/Bilder/2024"));
  const QModelIndex selected = view->currentIndex();
  EXPECT_EQ(selected.data().toString(), "2024");
  EXPECT_EQ(selected.parent().data().toString(), "Bilder");
  EXPECT_FALSE(selected.parent().parent().isValid()) << "reached through the pictures folder's place";
  ASSERT_TRUE(tree.setSelectedFolder(dir.path()));
  EXPECT_EQ(tree.SelectedFolder(), dir.path()) << "outside the places, through the root";
}

// A folder deleted after it was listed leaves the tree when it is next
// touched; the selected folder inside it gives way to the nearest folder left.
TEST_F(FileListTest, AFolderDeletedAfterListingLeavesTheTreeWhenTouched) {
  const std::vector<std::pair<const char*, std::function<void(FolderTree&, QTreeView*, const QModelIndex&)>>> ways = {
      {"refreshed", [](FolderTree& tree, QTreeView*, const QModelIndex&) { tree.Refresh(); }},
      {"clicked", [](FolderTree&, QTreeView* view, const QModelIndex& gone) { clickOn(view, gone); }},
      {"its parent opened again", [](FolderTree&, QTreeView* view, const QModelIndex& gone) {
         view->collapse(gone.parent());
         view->expand(gone.parent());
       }},
  };
  for (const auto& [way, touch] : ways) {
    SCOPED_TRACE(way);
    QDir(dir.path()).mkpath("album/inner");
    FolderTree tree;
    tree.resize(300, 400);
    tree.show();
    QTreeView* view = tree.findChild<QTreeView*>();
    ASSERT_TRUE(tree.setSelectedFolder(dir.path() + "/album/inner"));
    const QPersistentModelIndex album = view->currentIndex().parent();
    QStringList changes;
    QObject::connect(&tree, &FolderTree::FolderChanged, [&](const QString& f) { changes << f; });
    ASSERT_TRUE(QDir(dir.path() + "/album").removeRecursively());
    touch(tree, view, album);
    EXPECT_FALSE(album.isValid());
    EXPECT_FALSE(rowsUnder(view, view->currentIndex()).contains("album"));
    EXPECT_EQ(tree.SelectedFolder(), dir.path());
    EXPECT_EQ(changes, QStringList{dir.path()});
  }
}

// A click on the selected folder reads it anew: new folders show, and it is
// reported again so that its files are listed anew.
TEST_F(FileListTest, AClickOnTheSelectedFolderReadsItAnew) {
  FolderTree tree;
  tree.resize(300, 400);
  tree.show();
  QTreeView* view = tree.findChild<QTreeView*>();
  ASSERT_TRUE(tree.setSelectedFolder(dir.path()));
  QStringList changes;
  QObject::connect(&tree, &FolderTree::FolderChanged, [&](const QString& f) { changes << f; });
  QDir(dir.path()).mkdir("new");
  clickOn(view, view->currentIndex());
  EXPECT_EQ(changes, QStringList{dir.path()});
  EXPECT_TRUE(rowsUnder(view, view->currentIndex()).contains("new"));
}

}  // namespace
}  // namespace qv::manager
