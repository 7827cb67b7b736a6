// The path list control over a real settings database and real files:
// loading, vanished files, adding, removing, ticks and the pop-up menu, and
// a database that refuses a change.
#include "manager/lists/list_data.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QListView>
#include <QMouseEvent>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "controls/registro.h"
#include "controls/window_register.h"
#include "platform/database/settings_queries.h"
#include "platform/system/path_text.h"
#include "tests/platform/database/settings_fixture.h"
#include "tests/qt_application.h"
#include "tests/support/scripted_dialogs.h"

namespace qv::manager {
namespace {

namespace fs = std::filesystem;

// One ListData::Click signal as it was received: the file name, the full path and the row id.
// Tests keep them in arrival order so they can count clicks and inspect each one.
struct Clicked {
  QString filename;
  QString fullPath;
  qint64 imgId;
};

// Fields are built in the order they are declared. State, dialogs and windows are built before
// context, which refers to them, and context is built before list, which takes it. When the test
// ends, list is destroyed first and fx last.
class ListDataTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Everything below needs the fixture's folder and database file, so the test stops here if
    // they could not be made.
    ASSERT_TRUE(fx.created());
    state.installFolder = fx.folder();
    state.languageName = "English";
    state.programTitle = "Quorvane Screen Saver 2.0";
    // The real language file is copied into the folder the list reads it from, so message()
    // returns the same texts the list shows.
    fs::copy_file(QV_SOURCE_DIR "/assets/languages.ini", (fx.folder() + "languages.ini").toStdString());
    // Every row the tests add is stored under this one theme id.
    theme = fx.addTheme("ana", "Holidays", true);
    // The list reads the same file that fx writes rows to, so rows added through fx show up at the
    // list's next load.
    ASSERT_TRUE(db.Open(fx.dbPath()));
    list.setDatabase(&db);
    list.resize(200, 150);
    // Every Click is recorded, so a test can check both that a click happened and that none did.
    QObject::connect(&list, &ListData::Click, [this](const QString& f, const QString& p, qint64 id) {
      clicks.push_back({f, p, id});
    });
  }

  // A picture file in the pictures folder; answers its path.
  QString picture(const QString& name) {
    // The file holds only a few bytes; the tests depend on its name and on whether it exists.
    const QString path = pictures.path() + "/" + name;
    std::ofstream(path.toStdString()) << "jpeg";
    return path;
  }
  // Stores a FILE row under the theme and returns its id; the file does not have to exist.
  qint64 addRow(const QString& path) { return fx.addPath(theme, "FILE", path); }
  // The texts held by the model, in model order, which can differ from what the table holds.
  QStringList shown() const {
    QStringList texts;
    for (const PathEntry& e : list.entries().entries()) texts << e.text;
    return texts;
  }
  // Reads the theme's FILE rows back through the writable connection, so the table can be compared
  // with the list; if the recordset fails to open, the result is empty.
  QStringList storedPaths() {
    QStringList paths;
    auto rs = db.OpenRecordset(db::settings::pathsOfTheme(theme, "FILE"));
    for (; rs && !rs->Eof(); rs->MoveNext()) paths << *rs->Field("FullPath")->toText();
    return paths;
  }
  // Looks up an English text by key, with an empty default when the key is missing.
  QString message(const char* key) {
    return ReadINI(fx.folder() + "languages.ini", "English", key, "");
  }
  // Delivers a button release at (5,5) on the view's viewport, with no buttons left held, which is
  // where the pop-up menu is driven from.
  void release(Qt::MouseButton button) {
    QWidget* viewport = list.findChild<QListView*>()->viewport();
    QMouseEvent e(QEvent::MouseButtonRelease, QPointF(5, 5), viewport->mapToGlobal(QPointF(5, 5)), button,
                  Qt::NoButton, Qt::NoModifier);
    QCoreApplication::sendEvent(viewport, &e);
  }

  // Owns the temporary folder and database file; being declared first, it outlives db and list.
  test::SettingsFixture fx;
  QTemporaryDir pictures;
  db::Database db;
  ProgramState state;
  test::ScriptedDialogs dialogs;
  controls::WindowRegister windows;
  ManagerContext context{state, dialogs, windows};
  ListData list{context};
  // Stays 0 until SetUp; the second test shows that theme 0 means no theme to the list.
  qint64 theme = 0;
  std::vector<Clicked> clicks;
};

// Rows come back in the order they were inserted, b.jpg before a.jpg, and only rows under the FILE
// key are loaded. Loading leaves no entry current, so no Click fires. setEnlistar(1) switches the
// texts to full paths, and setKeyName reloads under the other key.
TEST_F(ListDataTest, LoadsTheThemesEntriesInOrderWithNoneCurrentAndNoClick) {
  const QString a = picture("b.jpg"), b = picture("a.jpg");
  addRow(a);
  addRow(b);
  // A MIDI row under the same theme, which the FILE load must leave out.
  fx.addPath(theme, "MIDI", picture("song.mid"));
  list.CargarPaths(theme, "FILE");
  EXPECT_EQ(shown(), (QStringList{"b.jpg", "a.jpg"}));
  EXPECT_EQ(list.ListIndex(), -1);
  EXPECT_EQ(list.Text(), "");
  EXPECT_TRUE(clicks.empty());
  list.setEnlistar(1);
  EXPECT_EQ(shown(), (QStringList{a, b}));
  list.setKeyName("MIDI");
  EXPECT_EQ(list.RecordCount(), 1);
}

// Loading theme 0 keeps whatever was shown before, and a list that never loaded a theme refuses to
// add or remove anything.
TEST_F(ListDataTest, WithoutAThemeNothingIsReadWrittenOrDeleted) {
  addRow(picture("a.jpg"));
  list.CargarPaths(theme, "FILE");
  list.CargarPaths(0, "FILE");
  EXPECT_EQ(list.RecordCount(), 1) << "the list keeps what it shows";
  ListData fresh(context);
  fresh.setDatabase(&db);
  EXPECT_FALSE(fresh.AddPaths({picture("b.jpg")}));
  EXPECT_FALSE(fresh.RemovePaths(ListData::Entries::All));
  EXPECT_EQ(storedPaths().size(), 1);
  // Confirms that the refused add wrote no rows under theme id 0.
  auto all = db.OpenRecordset(db::settings::pathsOfTheme(0, "FILE"));
  EXPECT_EQ(all->RecordCount(), 0) << "no rows under theme 0";
}

// Both vanished rows are deleted and reported in one message. [N1] becomes the count 2, and [N2]
// becomes the two paths, each after a line break, in stored order.
TEST_F(ListDataTest, VanishedFilesAreDeletedAndReportedOnce) {
  const QString kept = picture("kept.jpg"), gone1 = picture("gone1.jpg"), gone2 = picture("gone2.jpg");
  addRow(gone1);
  addRow(kept);
  addRow(gone2);
  fs::remove(gone1.toStdString());
  fs::remove(gone2.toStdString());
  list.CargarPaths(theme, "FILE");
  EXPECT_EQ(shown(), QStringList{"kept.jpg"});
  EXPECT_EQ(storedPaths(), QStringList{kept});
  ASSERT_EQ(dialogs.count("message"), 1);
  EXPECT_EQ(dialogs.shown[0].text,
            QString(message("MsgConfig_NoExisten")).replace("[N1]", "2").replace("[N2]", "\n" + gone1 + "\n" + gone2));
  EXPECT_EQ(dialogs.shown[0].title, "Quorvane Screen Saver 2.0");
  // After the deletion nothing is missing any more, so the reload gives no second message.
  list.ReloadPaths();
  EXPECT_EQ(dialogs.count("message"), 1);
}

// A file whose folder is itself absent, as on a disk that is not plugged in, is neither deleted
// nor reported.
TEST_F(ListDataTest, EntriesOfAnAbsentFolderAreKeptAsTheyAre) {
  const QString unplugged = "/media/usb-disk-that-is-not-here/DCIM/one.jpg";
  addRow(unplugged);
  addRow(picture("here.jpg"));
  list.CargarPaths(theme, "FILE");
  EXPECT_EQ(shown(), (QStringList{"one.jpg", "here.jpg"}));
  EXPECT_EQ(storedPaths().size(), 2);
  EXPECT_TRUE(dialogs.shown.empty());
}

// A path an older installation stored in the Windows code page (not UTF-8)
// names its file by those bytes: the entry stays, and a click hands on a
// path that opens that file.
TEST_F(ListDataTest, APathStoredInTheWindowsCodePageIsListedNotDeleted) {
  // The file name is written as raw bytes, never passing through QString.
  const std::string bytes = pictures.path().toStdString() + "/caf\xe9.jpg";
  std::ofstream(bytes) << "jpeg";
  fx.addPathBytes(theme, "FILE", bytes);
  list.CargarPaths(theme, "FILE");
  EXPECT_TRUE(dialogs.shown.empty()) << "reported as vanished";
  EXPECT_EQ(storedPaths().size(), 1);
  // SelectFirst makes the only entry current and fires one Click. pathBytes must give back the
  // exact bytes, which shows the path survived the round trip.
  list.SelectFirst();
  EXPECT_EQ(clicks.size(), 1);
  if (!clicks.empty()) {
    EXPECT_EQ(sys::pathBytes(clicks[0].fullPath), bytes);
  }
  fs::remove(bytes);  // Qt cannot name it to remove it with its folder
}

// Duplicates are not merged: each add gets its own row, and the last one added becomes current and
// gets the only Click.
TEST_F(ListDataTest, AddingTheSameFileTwiceStoresTwoRowsAndTheLastBecomesCurrent) {
  addRow(picture("first.jpg"));
  list.CargarPaths(theme, "FILE");
  const QString same = picture("same.jpg");
  ASSERT_TRUE(list.AddPaths({same, same}));
  EXPECT_EQ(shown(), (QStringList{"first.jpg", "same.jpg", "same.jpg"}));
  const auto& entries = list.entries().entries();
  // Ids rise with insertion, which tells the two equal texts apart.
  EXPECT_LT(entries[1].imgId, entries[2].imgId);
  EXPECT_EQ(list.ListIndex(), 2);
  ASSERT_EQ(clicks.size(), 1u);
  EXPECT_EQ(clicks[0].filename, "same.jpg");
  EXPECT_EQ(clicks[0].fullPath, same);
  EXPECT_EQ(clicks[0].imgId, entries[2].imgId);
}

// An empty add returns false and does not reload; a reload would have found the removed file and
// shown a message.
TEST_F(ListDataTest, AddingNothingWritesNothingAndDoesNotReload) {
  const QString gone = picture("gone.jpg");
  addRow(gone);
  list.CargarPaths(theme, "FILE");
  fs::remove(gone.toStdString());
  EXPECT_FALSE(list.AddPaths({}));
  EXPECT_EQ(list.RecordCount(), 1);
  EXPECT_TRUE(dialogs.shown.empty()) << "no reload, so nothing was found gone";
}

// Removing with nothing ticked still returns true and announces the current entry again with a
// Click. Removing the ticked rows keeps the current one current. Removing the current one leaves
// no entry current and fires no Click. All empties both the table and the list.
TEST_F(ListDataTest, RemovingCurrentTickedOrEveryEntry) {
  for (const char* name : {"0.jpg", "1.jpg", "2.jpg", "3.jpg"}) addRow(picture(name));
  list.CargarPaths(theme, "FILE");
  // Entry 3 is current; clearing the clicks keeps only those caused by the removals.
  list.setListIndex(3);
  clicks.clear();

  ASSERT_TRUE(list.RemovePaths(ListData::Entries::Ticked));  // nothing ticked
  EXPECT_EQ(list.RecordCount(), 4);
  ASSERT_EQ(clicks.size(), 1u) << "Click for the current entry";
  EXPECT_EQ(clicks[0].filename, "3.jpg");

  // Ticks 0.jpg and 2.jpg; after they are removed the indexes shift, so 3.jpg sits at index 1.
  list.setSelected(0, true);
  list.setSelected(2, true);
  ASSERT_TRUE(list.RemovePaths(ListData::Entries::Ticked));
  EXPECT_EQ(shown(), (QStringList{"1.jpg", "3.jpg"}));
  EXPECT_EQ(storedPaths().size(), 2);
  EXPECT_EQ(list.Text(), "3.jpg") << "the current entry stays current";

  clicks.clear();
  ASSERT_TRUE(list.RemovePaths(ListData::Entries::Current));
  EXPECT_EQ(shown(), QStringList{"1.jpg"});
  EXPECT_EQ(list.ListIndex(), -1);
  EXPECT_TRUE(clicks.empty());
  // ListIndex is -1 here, so Current matches no entry and false means nothing changed.
  EXPECT_FALSE(list.RemovePaths(ListData::Entries::Current)) << "no current entry: nothing to remove";
  EXPECT_EQ(list.RecordCount(), 1);

  ASSERT_TRUE(list.RemovePaths(ListData::Entries::All));
  EXPECT_EQ(list.RecordCount(), 0);
  EXPECT_TRUE(storedPaths().isEmpty());
}

// The picture list shows folder entries among its pictures, with the
// folder icon and the number of pictures counted in the background; a
// folder is stored once, however often it is added; a folder that is gone
// vanishes like a file; removing a folder entry removes its row, and the
// other lists never show one.
TEST_F(ListDataTest, FolderEntriesAmongThePicturesWithTheirCount) {
  // The same 29 bytes go into every .png file below; the length is given explicitly because the
  // bytes contain zeros.
  const std::string png("\x89PNG\r\n\x1a\n\0\0\0\rIHDR\0\0\0\1\0\0\0\1\x08\x02\0\0\0", 29);
  QTemporaryDir albums;
  const QString holidays = albums.path() + "/Holidays", gone = albums.path() + "/Gone";
  // Holidays has a nested 2019 folder; Gone exists only until its row is stored.
  for (const QString& folder : {holidays + "/2019", gone}) fs::create_directories(folder.toStdString());
  for (const char* name : {"/a.png", "/2019/b.png", "/2019/.thumb.png"})
    std::ofstream((holidays + name).toStdString()) << png;
  // Three .png files and this text file lie under Holidays, and the count expected below is 2.
  std::ofstream((holidays + "/notes.txt").toStdString()) << "not a picture";
  addRow(picture("single.jpg"));
  // A FOLDER row whose folder is then removed; the FILE load reports it as vanished and does not
  // show it.
  fx.addPath(theme, "FOLDER", gone);
  fs::remove(gone.toStdString());
  list.CargarPaths(theme, "FILE");
  EXPECT_EQ(shown(), QStringList{"single.jpg"});
  ASSERT_EQ(dialogs.count("message"), 1) << "the vanished folder is reported";
  EXPECT_TRUE(dialogs.shown[0].text.contains(gone));

  // Adding the same folder twice keeps one entry and one FOLDER row, and that entry becomes
  // current at index 1.
  ASSERT_TRUE(list.AddFolder(holidays, theme));
  ASSERT_TRUE(list.AddFolder(holidays, theme));
  ASSERT_EQ(list.RecordCount(), 2);
  EXPECT_EQ(list.ListIndex(), 1);
  EXPECT_EQ(fx.storedColumn(theme, "FOLDER", "FullPath"), QStringList{holidays});
  EXPECT_EQ(fx.storedColumn(theme, "FOLDER", "filename"), QStringList{"Holidays"});
  EXPECT_EQ(storedPaths().size(), 1) << "the folder is no FILE row";
  const QModelIndex folderRow = list.entries().index(1);
  // Only the folder entry carries a decoration.
  EXPECT_FALSE(list.entries().data(folderRow, Qt::DecorationRole).isNull());
  EXPECT_TRUE(list.entries().data(list.entries().index(0), Qt::DecorationRole).isNull());
  // The count arrives from the background and pictures stays negative until it does, so events are
  // processed for up to 5 seconds.
  QElapsedTimer waited;
  waited.start();
  while (list.entries().entry(1)->pictures < 0 && waited.elapsed() < 5000) QCoreApplication::processEvents();
  // Once the count is known, the display text adds it in parentheses; the first picture found lies
  // in the nested folder.
  EXPECT_EQ(list.entries().data(folderRow, Qt::DisplayRole).toString(), "Holidays (2)");
  EXPECT_EQ(list.entries().entry(1)->firstPicture, holidays + "/2019/b.png");

  // The MIDI list does not show the folder entry.
  list.setKeyName("MIDI");
  EXPECT_EQ(list.RecordCount(), 0);
  list.setKeyName("FILE");
  list.setListIndex(1);
  // Removing the current folder entry also deletes its FOLDER row.
  ASSERT_TRUE(list.RemovePaths(ListData::Entries::Current));
  EXPECT_EQ(shown(), QStringList{"single.jpg"});
  EXPECT_TRUE(fx.storedColumn(theme, "FOLDER", "FullPath").isEmpty());
}

// Only right and middle releases ask the chooser. The chosen index is applied as a
// SelectionCommand to the ticks, -1 changes nothing, and none of this fires a Click.
TEST_F(ListDataTest, TheMenuTicksUnticksAndInvertsWithoutAClick) {
  for (const char* name : {"0.jpg", "1.jpg", "2.jpg", "3.jpg"}) addRow(picture(name));
  list.CargarPaths(theme, "FILE");
  list.setListIndex(0);
  clicks.clear();
  list.setSelected(0, true);
  list.setSelected(2, true);
  QStringList captions;
  int asked = 0;
  list.selectionMenu().setChooser([&](const QStringList& c, QPoint) {
    captions = c;
    ++asked;
    // Invert flips every tick: with 0 and 2 ticked, afterwards 1 and 3 are ticked.
    return int(SelectionCommand::Invert);
  });
  release(Qt::LeftButton);
  EXPECT_EQ(asked, 0) << "a left release never opens the menu";
  release(Qt::RightButton);
  EXPECT_EQ(asked, 1);
  // The three captions come from the language file, in order.
  EXPECT_EQ(captions, (QStringList{message("Mnu_ImgBrowser.cap[0]"), message("Mnu_ImgBrowser.cap[1]"),
                                   message("Mnu_ImgBrowser.cap[2]")}));
  EXPECT_FALSE(list.Selected(0));
  EXPECT_TRUE(list.Selected(1));
  EXPECT_FALSE(list.Selected(2));
  EXPECT_TRUE(list.Selected(3));
  list.selectionMenu().setChooser([&](const QStringList&, QPoint) { return int(SelectionCommand::TickAll); });
  release(Qt::MiddleButton);
  EXPECT_EQ(list.SelCount(), 4);
  list.selectionMenu().setChooser([&](const QStringList&, QPoint) { return -1; });  // nothing chosen
  release(Qt::RightButton);
  EXPECT_EQ(list.SelCount(), 4);
  EXPECT_TRUE(clicks.empty());
}

// With no entries SelectFirst does nothing; after a row is added and reloaded, it clicks that row.
// A key release on the view reaches the host through KeyUp as a key number and a shift value.
TEST_F(ListDataTest, SelectFirstAndKeysReachTheHost) {
  list.CargarPaths(theme, "FILE");
  list.SelectFirst();
  EXPECT_TRUE(clicks.empty());
  addRow(picture("a.jpg"));
  list.ReloadPaths();
  list.SelectFirst();
  ASSERT_EQ(clicks.size(), 1u);
  EXPECT_EQ(clicks[0].filename, "a.jpg");

  std::vector<std::pair<qint16, qint16>> keys;
  QObject::connect(&list, &ListData::KeyUp, [&](qint16 key, qint16 shift) { keys.emplace_back(key, shift); });
  QKeyEvent up(QEvent::KeyRelease, Qt::Key_Delete, Qt::ShiftModifier);
  QCoreApplication::sendEvent(list.findChild<QListView*>(), &up);
  ASSERT_EQ(keys.size(), 1u);
  EXPECT_EQ(keys[0], std::make_pair(qint16(46), qint16(1)));
}

// The list reads through a read-only connection to the same file, so loading works but every write
// fails. The add and the remove each return false and show a message, the first being
// MsgListNotSaved, and both the list and the table keep their two rows.
TEST_F(ListDataTest, ARefusedChangeLeavesTableAndListAsTheyWereAndIsReported) {
  addRow(picture("a.jpg"));
  addRow(picture("b.jpg"));
  db::Database readOnly;
  ASSERT_TRUE(readOnly.Open(fx.dbPath(), db::Access::ReadOnly));
  // The writable db stays open alongside, and storedPaths still reads through it.
  list.setDatabase(&readOnly);
  list.CargarPaths(theme, "FILE");
  EXPECT_FALSE(list.AddPaths({picture("c.jpg"), picture("d.jpg")}));
  EXPECT_FALSE(list.RemovePaths(ListData::Entries::All));
  EXPECT_EQ(list.RecordCount(), 2);
  EXPECT_EQ(storedPaths().size(), 2);
  ASSERT_EQ(dialogs.count("message"), 2);
  EXPECT_EQ(dialogs.shown[0].text, message("MsgListNotSaved"));
}

}  // namespace
}  // namespace qv::manager
