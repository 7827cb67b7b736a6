// The image browser over a temporary folder of pictures: the list, the
// preview and its size, the tick commands, accept and cancel (pictures gone
// since listing left out), the path line, names shown whole, and the
// browser that opens at the pictures folder and remembers the last
// accepted folder.
#include "manager/lists/frm_image_browse.h"

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QMouseEvent>
#include <QSet>
#include <QTemporaryDir>
#include <QThread>
#include <QTimer>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "controls/qvbutton.h"
#include "controls/window_register.h"
#include "platform/system/path_text.h"
#include "platform/xshow/widget/xshow.h"
#include "tests/platform/system/scoped_env.h"
#include "tests/qt_application.h"
#include "tests/support/phone_pictures.h"
#include "tests/support/scripted_dialogs.h"

namespace qv::manager {
namespace {

namespace fs = std::filesystem;

class FrmImageBrowseTest : public ::testing::Test {
 protected:
  void SetUp() override {
    state.installFolder = install.path() + "/";
    state.languageName = "English";
    for (const char* file : {"languages.ini", "LOGO_qv_dark.jpg"})
      fs::copy_file(fs::path(QV_SOURCE_DIR "/assets") / file, (install.path() + "/" + file).toStdString());
    for (const char* name : {"c.jpg", "a.jpg", "b.JPG", "d.jpg"}) picture(name);
    std::ofstream((pictures.path() + "/broken.jpg").toStdString()) << "not a picture";
    std::ofstream((pictures.path() + "/notes.txt").toStdString()) << "text";
    fs::create_directories((pictures.path() + "/empty").toStdString());
  }
  void picture(const char* name) {
    fs::copy_file(QV_SOURCE_DIR "/assets/logo_scr_chico.jpg", (pictures.path() + "/" + name).toStdString());
  }
  QStringList names(const FrmImageBrowse& w) {
    QStringList n;
    for (const PathEntry& e : w.files().entries()) n << e.text;
    return n;
  }
  QString dimension(const FrmImageBrowse& w) { return w.controls().get<QLabel>("Dimension")->text(); }
  // Runs `step` on the browser's window once the modal window is up.
  static void whenOpen(std::function<void(FrmImageBrowse&)> step) {
    QTimer::singleShot(0, [step] {
      for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* b = qobject_cast<FrmImageBrowse*>(w); b && b->isVisible()) step(*b);
    });
  }
  static void enter(QLineEdit* line, const QString& text) {
    line->setText(text);
    QKeyEvent press(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    QApplication::sendEvent(line, &press);
  }
  // Clicks a file and waits for its preview to be decoded and shown.
  void click(FrmImageBrowse& w, int index) {
    w.ClickFile(index);
    for (int i = 0; i < 500 && w.PreviewPending(); ++i) {
      QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
      QThread::msleep(2);
    }
  }

  QTemporaryDir install, pictures, home;
  const test::ScopedEnv homeVar{"HOME", home.path().toStdString()};
  const test::ScopedEnv configVar{"XDG_CONFIG_HOME", (home.path() + "/config").toStdString()};
  ProgramState state;
  test::ScriptedDialogs dialogs;
  controls::WindowRegister windows;
  ManagerContext context{state, dialogs, windows};
};

TEST_F(FrmImageBrowseTest, ListsThePicturesOfTheFolderAndAcceptsTheTickedOnesInListOrder) {
  FrmImageBrowse window(context);
  window.Open(pictures.path(), "");
  EXPECT_EQ(names(window), (QStringList{"a.jpg", "b.JPG", "broken.jpg", "c.jpg", "d.jpg"}));
  window.Accept();
  EXPECT_TRUE(window.ResultPaths().isEmpty()) << "nothing ticked: the window stays open";
  for (int i : {4, 0, 1}) window.setTicked(i, true);
  window.Accept();
  EXPECT_EQ(window.ResultPaths(), (QStringList{pictures.path() + "/a.jpg", pictures.path() + "/b.JPG",
                                               pictures.path() + "/d.jpg"}));
  EXPECT_EQ(window.ResultFolder(), pictures.path());
}

TEST_F(FrmImageBrowseTest, PreviewSizeAndAPictureThatCannotBeRead) {
  FrmImageBrowse window(context);
  window.Open(pictures.path(), "");
  EXPECT_EQ(window.PreviewTag(), "") << "the logo until a file is clicked";
  click(window, 0);
  EXPECT_EQ(window.PreviewTag(), pictures.path() + "/a.jpg");
  EXPECT_EQ(dimension(window), "Size: 240X150");
  window.controls().get<QLabel>("Dimension")->clear();
  click(window, 0);  // the same file: shown once, the size written again
  EXPECT_EQ(dimension(window), "Size: 240X150");
  click(window, 2);  // broken.jpg
  EXPECT_EQ(dimension(window), "Size:") << "no size for a picture that was not shown";
  EXPECT_EQ(window.PreviewTag(), pictures.path() + "/a.jpg");
  fs::copy_file(QV_SOURCE_DIR "/assets/logo_scr_chico.jpg", (pictures.path() + "/broken.jpg").toStdString(),
                fs::copy_options::overwrite_existing);
  click(window, 2);
  EXPECT_EQ(window.PreviewTag(), pictures.path() + "/broken.jpg") << "a second click tries again";
}

// A picture whose name is no UTF-8 is listed, previewed with its size, and
// handed on as a path that names the very file.
TEST_F(FrmImageBrowseTest, APictureNamedInNoUtf8IsListedShownAndTaken) {
  const std::string latin1 = pictures.path().toStdString() + "/\xe9t\xe9.jpg";
  fs::copy_file(QV_SOURCE_DIR "/assets/logo_scr_chico.jpg", latin1);
  FrmImageBrowse window(context);
  window.Open(pictures.path(), "");
  ASSERT_EQ(names(window).size(), 6);
  click(window, 5);  // after the ASCII names
  EXPECT_EQ(sys::pathBytes(window.PreviewTag()), latin1);
  EXPECT_EQ(dimension(window), "Size: 240X150");
  window.setTicked(5, true);
  window.Accept();
  ASSERT_EQ(window.ResultPaths().size(), 1);
  EXPECT_EQ(sys::pathBytes(window.ResultPaths()[0]), latin1);
  fs::remove(latin1);  // the temporary folder cannot remove a name it cannot decode
}

// The phone formats are listed whatever the case of their names, previewed
// with their size as shown, and taken like any picture.
TEST_F(FrmImageBrowseTest, PhonePicturesAreListedPreviewedAndTaken) {
  QTemporaryDir phone;
  const QString source = phone.filePath("source.png");
  ASSERT_TRUE(test::GradientPicture(96, 64).save(source));
  ASSERT_TRUE(test::Encode("heif-enc", {"-o", phone.filePath("IMG_1.HEIC"), source}));
  ASSERT_TRUE(test::Encode("avifenc", {"--irot", "1", source, phone.filePath("turned.avif")}));
  ASSERT_TRUE(test::Encode("cjxl", {source, phone.filePath("c.Jxl")}));
  ASSERT_TRUE(QFile::copy(phone.filePath("IMG_1.HEIC"), phone.filePath("d.heif")));
  ASSERT_TRUE(QFile::remove(source));
  FrmImageBrowse window(context);
  window.Open(phone.path(), "");
  const QStringList listed = names(window);
  EXPECT_EQ(QSet<QString>(listed.begin(), listed.end()), (QSet<QString>{"IMG_1.HEIC", "turned.avif", "c.Jxl", "d.heif"}));
  for (const auto& [name, size] : {std::pair{"IMG_1.HEIC", "96X64"}, {"turned.avif", "64X96"}, {"c.Jxl", "96X64"}}) {
    const int index = int(listed.indexOf(name));
    ASSERT_GE(index, 0) << name;
    click(window, index);
    EXPECT_EQ(window.PreviewTag(), phone.filePath(name)) << "shown";
    EXPECT_EQ(dimension(window), QString("Size: ") + size) << name;
    window.setTicked(index, true);
  }
  window.Accept();
  EXPECT_EQ(window.ResultPaths().size(), 3);
}

TEST_F(FrmImageBrowseTest, TheSizeShowsAtOnceAndTheLastClickWins) {
  FrmImageBrowse window(context);
  window.Open(pictures.path(), "");
  window.ClickFile(0);
  EXPECT_EQ(dimension(window), "Size: 240X150") << "from the header, before the picture is decoded";
  click(window, 3);
  EXPECT_EQ(window.PreviewTag(), pictures.path() + "/c.jpg");
  EXPECT_FALSE(window.PreviewPending());
}

TEST_F(FrmImageBrowseTest, EffectsOnlyWithTransitionsAndTheLogoForAnEmptyFolder) {
  const QSet<int> kPreviewEffects{116, 114, 109, 84, 69, 59, 57};
  FrmImageBrowse window(context);
  auto* previewer = window.controls().get<xshow::XShow>("Previewer1");
  window.Open(pictures.path(), "");
  click(window, 0);
  EXPECT_EQ(previewer->effect(), 0);
  window.controls().get<QCheckBox>("Chk_UseTransitions")->setChecked(true);
  for (int i = 1; i < 5; ++i) {
    click(window, i == 2 ? 3 : i);
    EXPECT_TRUE(kPreviewEffects.contains(previewer->effect()))
        << previewer->effect();
  }
  window.Open(pictures.path() + "/empty", "");
  EXPECT_TRUE(window.files().entries().empty());
  EXPECT_EQ(window.PreviewTag(), "");
}

// A window without a task-bar entry minimised alone could not be brought back.
TEST_F(FrmImageBrowseTest, MinimisingTakesTheOwnerDownWithIt) {
  QWidget owner;
  owner.show();
  FrmImageBrowse window(context, &owner);
  window.show();
  emit window.controls().get<controls::QVButton>("Minimizar")->Click();
  EXPECT_TRUE(owner.isMinimized());
  EXPECT_TRUE(window.isMinimized());
}

TEST_F(FrmImageBrowseTest, InvertKeepsThePreview) {
  FrmImageBrowse window(context);
  window.Open(pictures.path(), "*.jpg");
  ASSERT_EQ(window.files().rowCount(), 5);
  click(window, 1);
  window.setTicked(0, true);
  window.setTicked(2, true);
  window.ActionMenu(SelectionCommand::Invert);
  std::vector<bool> ticks;
  for (const PathEntry& e : window.files().entries()) ticks.push_back(e.ticked);
  EXPECT_EQ(ticks, (std::vector<bool>{false, true, false, true, true}));
  EXPECT_EQ(window.PreviewTag(), pictures.path() + "/b.JPG");
}

// A right-button release over the files pops up the selection menu at the
// cursor and its command changes the ticks; other buttons do nothing.
TEST_F(FrmImageBrowseTest, ARightReleaseOverTheFilesRunsTheSelectionMenu) {
  FrmImageBrowse window(context);
  window.Open(pictures.path(), "*.jpg");
  ASSERT_EQ(window.files().rowCount(), 5);
  window.setTicked(1, true);
  std::vector<QPoint> shownAt;
  window.selectionMenu().setChooser([&](const QStringList&, QPoint at) {
    shownAt.push_back(at);
    return int(SelectionCommand::Invert);
  });
  QWidget* files = window.controls().get<QListView>("Lst_Filenames")->viewport();
  for (Qt::MouseButton button : {Qt::LeftButton, Qt::MiddleButton, Qt::RightButton}) {
    QMouseEvent release(QEvent::MouseButtonRelease, QPointF(7, 9), files->mapToGlobal(QPointF(7, 9)), button,
                        Qt::NoButton, Qt::NoModifier);
    QCoreApplication::sendEvent(files, &release);
  }
  EXPECT_EQ(shownAt, std::vector<QPoint>{files->mapToGlobal(QPoint(7, 9))});
  std::vector<bool> ticks;
  for (const PathEntry& e : window.files().entries()) ticks.push_back(e.ticked);
  EXPECT_EQ(ticks, (std::vector<bool>{true, false, true, true, true}));
}

// The browser runs the window modally; each case acts on it once it is up.
TEST_F(FrmImageBrowseTest, TheBrowserRemembersTheLastAcceptedFolderAndACancelReturnsNothing) {
  ImageBrowser browser(context);
  const auto act = whenOpen;
  QString folder = pictures.path();
  act([](FrmImageBrowse& w) {
    w.setTicked(0, true);
    w.Accept();
  });
  const std::optional<QStringList> chosen = browser.ImportarImagenes(folder, "", nullptr);
  ASSERT_TRUE(chosen);
  EXPECT_EQ(*chosen, QStringList{pictures.path() + "/a.jpg"});
  EXPECT_EQ(folder, pictures.path());

  QString elsewhere = pictures.path() + "/empty";
  act([](FrmImageBrowse& w) { w.Cancel(); });
  EXPECT_FALSE(browser.ImportarImagenes(elsewhere, "", nullptr));
  EXPECT_EQ(elsewhere, pictures.path()) << "the folder of the last accepted choice";
}

// "Add this folder" is offered only to a caller that takes a folder (the
// picture list, not the texture list) and answers the folder the tree shows,
// without a trailing "/", and no files.
TEST_F(FrmImageBrowseTest, AddThisFolderAnswersTheShownFolderWhereItIsOffered) {
  ImageBrowser browser(context);
  QString folder = pictures.path() + "/";
  bool offered = true;
  whenOpen([&offered](FrmImageBrowse& w) {
    offered = w.controls().get<controls::QVButton>("Btn_AgregarCarpeta")->isVisible();
    w.AcceptFolder();  // not offered: nothing happens
    w.Cancel();
  });
  EXPECT_FALSE(browser.ImportarImagenes(folder, "", nullptr));
  EXPECT_FALSE(offered);

  QString chosenFolder;
  QString caption;
  whenOpen([&](FrmImageBrowse& w) {
    auto* button = w.controls().get<controls::QVButton>("Btn_AgregarCarpeta");
    offered = button->isVisible();
    caption = button->Caption();
    w.AcceptFolder();
  });
  folder = pictures.path();
  const std::optional<QStringList> chosen = browser.ImportarImagenes(folder, "", nullptr, &chosenFolder);
  ASSERT_TRUE(chosen);
  EXPECT_TRUE(chosen->isEmpty());
  EXPECT_TRUE(offered);
  EXPECT_EQ(caption, "Add this folder");
  EXPECT_EQ(chosenFolder, pictures.path());
  EXPECT_EQ(folder, pictures.path());
}

// With no folder to open, or one that is gone, the browser opens at the
// pictures folder the desktop names, else at the home.
TEST_F(FrmImageBrowseTest, TheBrowserOpensAtThePicturesFolder) {
  QDir(home.path()).mkpath("Bilder");
  QDir(home.path()).mkpath("config");
  const QString bilder = home.path() + "/Bilder";
  const struct {
    const char* why;
    bool named;  // user-dirs.dirs names Bilder
    QString folder;
    QString opens;
  } cases[] = {
      {"nothing to open", true, "", bilder},
      {"a folder that is gone", true, pictures.path() + "/gone", bilder},
      {"no pictures folder named", false, "", home.path()},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.why);
    QFile::remove(home.path() + "/config/user-dirs.dirs");
    if (c.named) std::ofstream((home.path() + "/config/user-dirs.dirs").toStdString()) << "XDG_PICTURES_DIR=\"$HOME/Bilder\"\n";
    ImageBrowser browser(context);
    QString folder = c.folder, opened, shown;
    whenOpen([&](FrmImageBrowse& w) {
      opened = w.ResultFolder();
      shown = w.controls().get<QLineEdit>("Txt_FolderPath")->text();
      w.Cancel();
    });
    EXPECT_FALSE(browser.ImportarImagenes(folder, "", nullptr));
    EXPECT_EQ(opened, c.opens);
    EXPECT_EQ(shown, c.opens) << "the open folder's full path in the path line";
  }
}

// A path typed into the path line opens on Enter; one that names no folder
// is reported and the open folder stays. The line then shows the open folder.
TEST_F(FrmImageBrowseTest, ThePathLineOpensATypedFolder) {
  const struct {
    QString typed;
    QString opens;  // "" : stays, reported
  } cases[] = {
      {"empty", pictures.path() + "/empty"},
      {"..", QDir::cleanPath(pictures.path() + "/..")},
      {"~", home.path()},
      {pictures.path() + "/empty/", pictures.path() + "/empty"},
      {pictures.path() + "/missing", ""},
      {pictures.path() + "/notes.txt", ""},
  };
  FrmImageBrowse window(context);
  auto* line = window.controls().get<QLineEdit>("Txt_FolderPath");
  for (const auto& c : cases) {
    SCOPED_TRACE(c.typed.toStdString());
    window.Open(pictures.path(), "");
    dialogs.shown.clear();
    enter(line, c.typed);
    const QString expected = c.opens.isEmpty() ? pictures.path() : c.opens;
    EXPECT_EQ(window.ResultFolder(), expected);
    EXPECT_EQ(line->text(), expected);
    if (c.opens.isEmpty()) {
      ASSERT_EQ(dialogs.shown.size(), 1u);
      EXPECT_EQ(dialogs.shown[0].text, "The folder " + c.typed + " does not exist.");
    } else {
      EXPECT_TRUE(dialogs.shown.empty());
    }
  }
}

// Names are not cut while the list has room: the columns widen for a long
// name, three columns stay for short ones, and a name longer than the whole
// list gets one column as wide as the list.
TEST_F(FrmImageBrowseTest, NamesAreShownWholeWhileTheListHasRoom) {
  const QString longName = "holiday-in-the-mountains-with-the-whole-family.jpg";
  const QString hugeName = QString("x").repeated(200) + ".jpg";
  for (const QString& name : {longName, hugeName}) {
    QDir(pictures.path()).mkpath(name.left(4));
    QFile::copy(QV_SOURCE_DIR "/assets/logo_scr_chico.jpg", pictures.path() + "/" + name.left(4) + "/" + name);
  }
  FrmImageBrowse window(context);
  window.show();
  auto* list = window.controls().get<QListView>("Lst_Filenames");
  const int room = list->viewport()->width();
  const auto first = [&] { return window.files().index(0); };

  window.Open(pictures.path(), "");
  EXPECT_EQ(list->gridSize().width(), room / 3 - 2) << "three columns for short names";
  window.Open(pictures.path() + "/" + longName.left(4), "");
  EXPECT_GE(list->gridSize().width(), list->sizeHintForIndex(first()).width()) << "the long name whole";
  EXPECT_LE(list->gridSize().width(), room);
  window.Open(pictures.path() + "/" + hugeName.left(4), "");
  EXPECT_EQ(list->gridSize().width(), room) << "one column as wide as the list";
}

// Ticked pictures deleted since the folder was listed are named once, in
// one message, and not handed on; with none left the window stays open on
// the folder read anew, and a folder that is gone gives way to its parent.
TEST_F(FrmImageBrowseTest, TickedPicturesGoneSinceListingAreReportedOnceAndLeftOut) {
  const QString trip = pictures.path() + "/trip";
  const struct {
    const char* why;
    QStringList gone;  // under trip; "" for trip itself
    QStringList taken;
    QString openAfter;
    QStringList listedAfter;
  } cases[] = {
      {"one of two", {"b.jpg"}, {trip + "/a.jpg"}, trip, {}},
      {"every ticked one", {"a.jpg", "b.jpg"}, {}, trip, {"c.jpg"}},
      {"their folder", {""}, {}, pictures.path(), {"a.jpg", "b.JPG", "broken.jpg", "c.jpg", "d.jpg"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.why);
    QDir(pictures.path()).mkpath("trip");
    for (const char* name : {"a.jpg", "b.jpg", "c.jpg"}) picture(QString("trip/%1").arg(name).toUtf8().constData());
    FrmImageBrowse window(context);
    window.Open(trip, "");
    window.setTicked(0, true);
    window.setTicked(1, true);
    for (const QString& name : c.gone)
      name.isEmpty() ? QDir(trip).removeRecursively() : QFile::remove(trip + "/" + name);
    dialogs.shown.clear();
    window.Accept();
    EXPECT_EQ(window.ResultPaths(), c.taken);
    ASSERT_EQ(dialogs.count("message"), 1);
    QStringList named;
    for (const QString& name : c.gone.first().isEmpty() ? QStringList{"a.jpg", "b.jpg"} : c.gone) named << trip + "/" + name;
    EXPECT_EQ(dialogs.shown[0].text, QString("These files no longer exist and were not added (%1):\n%2")
                                         .arg(named.size())
                                         .arg(named.join("\n")));
    EXPECT_EQ(window.ResultFolder(), c.openAfter);
    if (c.taken.isEmpty()) {
      EXPECT_EQ(names(window), c.listedAfter);
    }
    QDir(trip).removeRecursively();
  }
}

}  // namespace
}  // namespace qv::manager
