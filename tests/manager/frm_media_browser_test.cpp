// The media browser driven offscreen: where it opens, the folder it
// remembers, accepting (paths in list order, nothing selected keeps it
// open, files gone since listing left out), every way of cancelling, the caller's pattern and selection mode,
// audition through real media devices on the null sink, translation and
// layout, and the modal opening itself.
#include "manager/lists/frm_media_browser.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QTemporaryDir>
#include <QTimer>
#include <gtest/gtest.h>

#include <sys/stat.h>

#include "controls/mci.h"
#include "controls/qvbutton.h"
#include "controls/registro.h"
#include "controls/varios.h"
#include "controls/window_register.h"
#include "platform/media/command_parser.h"
#include "tests/platform/system/scoped_env.h"
#include "tests/qt_application.h"
#include "tests/support/recording_media.h"
#include "tests/support/scripted_dialogs.h"

// Readable paths in failure messages.
void PrintTo(const QString& text, std::ostream* os) { *os << '"' << text.toStdString() << '"'; }

namespace qv::manager {
namespace {

using test::RecordingMedia;

// The remembered folder is reset because it outlasts a single browser, as the
// visited-and-cancelled test shows. The language file is copied into a temporary home that also
// holds the Music and Other folders.
class MediaBrowserTest : public ::testing::Test {
 protected:
  void SetUp() override {
    qputenv("QV_AUDIO_SINK", "null");
    qputenv("QUORVANE_HOME", home.path().toUtf8());
    SetRememberedMediaFolder(QString());  // as at program start
    state.installFolder = home.path() + "/";
    state.languageName = "English";
    ASSERT_TRUE(QFile::copy(QV_SOURCE_DIR "/assets/languages.ini", state.installFolder + "languages.ini"));
    // Music is created in the order b, a, notes, c, d. The listing below must sort it and drop
    // notes.txt, and the upper-case c.MID must still count as a sound.
    music = makeFolder("Music", {"b.wav", "a.mp3", "notes.txt", "c.MID", "d.ogg"});
    other = makeFolder("Other", {"x.wav"});
  }
  void TearDown() override { browser.Player()->StopPlay(); }

  // A folder under the test's home holding copies of a real sound.
  QString makeFolder(const QString& name, const QStringList& files) {
    const QString folder = home.path() + "/" + name;
    QDir().mkpath(folder);
    // Every file is a copy of the same sound whatever its extension, so only the name decides
    // whether a file is listed.
    for (const QString& f : files) QFile::copy(QV_SOURCE_DIR "/assets/sounds/start.wav", folder + "/" + f);
    return folder;
  }
  QStringList listed() const {
    QStringList names;
    for (int row = 0; row < browser.FileView()->count(); ++row) names << browser.FileView()->item(row)->text();
    return names;
  }
  // Adds each name to the selection without clearing earlier ones; names are matched exactly.
  void select(const QStringList& names) {
    for (const QString& n : names) browser.FileView()->findItems(n, Qt::MatchExactly).front()->setSelected(true);
  }
  controls::QVButton* button(const char* name) const { return browser.controls().get<controls::QVButton>(name); }

  QTemporaryDir home;
  // HOME and XDG_CONFIG_HOME point into the temporary folder for the fixture's whole life. They
  // are declared after home, whose path they use.
  const test::ScopedEnv homeVar{"HOME", home.path().toStdString()};
  const test::ScopedEnv configVar{"XDG_CONFIG_HOME", (home.path() + "/config").toStdString()};
  ProgramState state;
  test::ScriptedDialogs dialogs;
  controls::WindowRegister windows;
  ManagerContext context{state, dialogs, windows};
  RecordingMedia media;
  // Built last, after the context and the recording media it is handed.
  FrmMediaBrowser browser{context, nullptr, clock::systemClock(), media};
  QString music, other;
};

TEST_F(MediaBrowserTest, TheFirstOpeningShowsTheWindowsMediaFolder) {
  // The local name shadows the fixture's media member. WindowsFolder() is expected to end so that
  // appending "media" reaches this folder.
  const QString media = makeFolder("Windows/media", {"chimes.wav"});
  browser.Load(QString(), kSeveralFiles);
  EXPECT_EQ(QDir::cleanPath(browser.Folder()), QDir::cleanPath(WindowsFolder() + "media"));
  EXPECT_EQ(listed(), QStringList{"chimes.wav"});
}

TEST_F(MediaBrowserTest, AcceptAnswersTheSelectedPathsInListOrder) {
  ASSERT_TRUE(browser.ShowFolder(music));
  browser.Load(QString(), kSeveralFiles);
  EXPECT_EQ(listed(), (QStringList{"a.mp3", "b.wav", "c.MID", "d.ogg"})) << "the sound patterns, any case";
  select({"d.ogg", "a.mp3"});
  browser.Accept();
  EXPECT_EQ(browser.result(), QDialog::Accepted);
  // d.ogg was selected first, yet the answer follows list order: a.mp3, then d.ogg.
  EXPECT_EQ(browser.Result(), (QStringList{music + "/a.mp3", music + "/d.ogg"}));
}

TEST_F(MediaBrowserTest, AcceptWithNothingSelectedKeepsTheWindowOpen) {
  SetRememberedMediaFolder(music);
  browser.Load(QString(), kSeveralFiles);
  browser.show();
  browser.Accept();
  EXPECT_TRUE(browser.isVisible());
  EXPECT_EQ(browser.Result(), std::nullopt);
}

// After an accept, each way of cancelling answers nothing, not the earlier choice.
TEST_F(MediaBrowserTest, EveryWayOfCancellingAnswersNothing) {
  // Four ways out: the Cancel button, the X button, closing the window and the Escape key.
  const std::vector<std::pair<const char*, std::function<void(FrmMediaBrowser&)>>> ways = {
      {"Cancelar", [](FrmMediaBrowser& b) { emit b.controls().get<controls::QVButton>("Btn_SoundCancelar")->Click(); }},
      {"X", [](FrmMediaBrowser& b) { emit b.controls().get<controls::QVButton>("Cerrar")->Click(); }},
      {"window manager", [](FrmMediaBrowser& b) { b.close(); }},
      {"Escape", [](FrmMediaBrowser& b) {
         QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
         QApplication::sendEvent(&b, &escape);
       }},
  };
  SetRememberedMediaFolder(music);
  // Each round first accepts b.wav so there is an earlier answer to lose, then reopens and plays
  // row 0. Cancelling must then both clear the answer and stop playback.
  for (const auto& [way, cancel] : ways) {
    SCOPED_TRACE(way);
    browser.Load(QString(), kSeveralFiles);
    select({"b.wav"});
    browser.Accept();
    ASSERT_EQ(browser.Result(), QStringList{music + "/b.wav"});
    browser.Load(QString(), kSeveralFiles);
    browser.show();
    browser.FileView()->setCurrentRow(0);
    browser.PlayCurrent();
    ASSERT_TRUE(browser.Player()->IsPlaying());
    cancel(browser);
    EXPECT_FALSE(browser.isVisible());
    EXPECT_EQ(browser.Result(), std::nullopt);
    EXPECT_FALSE(browser.Player()->IsPlaying()) << "closing stops playback";
  }
}

TEST_F(MediaBrowserTest, AFolderVisitedAndCancelledIsWhereTheNextOpeningStarts) {
  SetRememberedMediaFolder(music);
  browser.Load(QString(), kSeveralFiles);
  ASSERT_TRUE(browser.ShowFolder(other));
  // Cancelling must still remember the folder that was visited.
  browser.Cancel();
  EXPECT_EQ(RememberedMediaFolder(), other);
  FrmMediaBrowser next{context, nullptr, clock::systemClock(), media};
  next.Load(QString(), kSeveralFiles);
  EXPECT_EQ(next.Folder(), other);
}

// A remembered folder that is gone, or a machine without a media folder,
// gives way to the music folder the desktop names, else to the home.
TEST_F(MediaBrowserTest, AFolderThatIsGoneGivesWayToTheMusicFolder) {
  // The config folder is created so that user-dirs.dirs can be written in it. Every case reuses
  // the Music folder made in SetUp.
  QDir().mkpath(home.path() + "/config");
  const struct {
    const char* why;
    QString remembered;
    bool named;  // user-dirs.dirs names Music
    QString opens;
  } cases[] = {
      {"a remembered folder that is gone", home.path() + "/gone", true, music},
      {"no media folder", "", true, music},
      {"no music folder named", home.path() + "/gone", false, home.path()},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.why);
    // The file is removed before each case so that the third case really has no Music entry.
    QFile::remove(home.path() + "/config/user-dirs.dirs");
    if (c.named) {
      QFile dirs(home.path() + "/config/user-dirs.dirs");
      ASSERT_TRUE(dirs.open(QIODevice::WriteOnly));
      dirs.write("XDG_MUSIC_DIR=\"$HOME/Music\"\n");
    }
    SetRememberedMediaFolder(c.remembered);
    FrmMediaBrowser fresh{context, nullptr, clock::systemClock(), media};
    fresh.Load(QString(), kSeveralFiles);
    EXPECT_EQ(fresh.Folder(), c.opens);
    EXPECT_EQ(fresh.controls().get<QLineEdit>("Txt_FolderPath")->text(), c.opens) << "the path line shows it";
  }
  // A missing folder is refused and reported as false.
  EXPECT_FALSE(browser.ShowFolder(home.path() + "/gone"));
}

// Chosen files deleted since the folder was listed are named once and not
// handed on: a sound whose folder was deleted is never added to a list.
TEST_F(MediaBrowserTest, ChosenFilesGoneSinceListingAreReportedOnceAndLeftOut) {
  SetRememberedMediaFolder(music);
  browser.Load(QString(), kSeveralFiles);
  browser.show();
  select({"a.mp3", "b.wav"});
  // b.wav is deleted after it was listed and selected, so Accept finds it missing.
  QFile::remove(music + "/b.wav");
  browser.Accept();
  EXPECT_EQ(browser.Result(), QStringList{music + "/a.mp3"});
  ASSERT_EQ(dialogs.count("message"), 1);
  EXPECT_EQ(dialogs.shown[0].text, "These files no longer exist and were not added (1):\n" + music + "/b.wav");

  // Cleared so the count below covers only the second accept.
  dialogs.shown.clear();
  browser.Load(QString(), kSeveralFiles);
  ASSERT_TRUE(browser.ShowFolder(other));
  browser.show();
  select({"x.wav"});
  // Removing the whole folder leaves no chosen file. The browser stays open with no answer and
  // falls back to the parent folder, the temporary home.
  ASSERT_TRUE(QDir(other).removeRecursively());
  browser.Accept();
  EXPECT_TRUE(browser.isVisible()) << "nothing left to hand on";
  EXPECT_EQ(browser.Result(), std::nullopt);
  ASSERT_EQ(dialogs.count("message"), 1);
  EXPECT_EQ(dialogs.shown[0].text, "These files no longer exist and were not added (1):\n" + other + "/x.wav");
  EXPECT_EQ(browser.Folder(), home.path()) << "the deleted folder gives way to its parent";
}

TEST_F(MediaBrowserTest, TheCallersPatternAndSelectionModeApply) {
  SetRememberedMediaFolder(music);
  browser.Load(kEventSoundPattern, kOneFile);
  // The event-sound pattern leaves out c.MID, which the default pattern listed.
  EXPECT_EQ(listed(), (QStringList{"a.mp3", "b.wav", "d.ogg"}));
  EXPECT_EQ(browser.FileView()->selectionMode(), QAbstractItemView::SingleSelection);
  browser.Load(kMusicPattern, kSeveralFiles);
  EXPECT_EQ(browser.FileView()->selectionMode(), QAbstractItemView::ExtendedSelection);
}

// Only regular files are listed: a FIFO named like a sound never is.
TEST_F(MediaBrowserTest, OnlyRegularFilesAreListed) {
  // mkfifo answers 0 on success; the FIFO is given a .wav name so that only its file type can
  // exclude it.
  ASSERT_EQ(::mkfifo((music + "/pipe.wav").toLocal8Bit().constData(), 0600), 0);
  SetRememberedMediaFolder(music);
  browser.Load(QString(), kSeveralFiles);
  EXPECT_FALSE(listed().contains("pipe.wav"));
}

TEST_F(MediaBrowserTest, PlayAuditionsTheCurrentFileAndStopStops) {
  SetRememberedMediaFolder(music);
  browser.Load(QString(), kSeveralFiles);
  // Row 1 is b.wav in the sorted list. The double click below uses row 0, a.mp3.
  browser.FileView()->setCurrentRow(1);
  emit button("Midi_play")->Click();
  EXPECT_TRUE(media.opened(music + "/b.wav"));
  EXPECT_TRUE(browser.Player()->IsPlaying());
  emit button("Midi_stop")->Click();
  EXPECT_FALSE(browser.Player()->IsPlaying());
  emit browser.FileView()->itemDoubleClicked(browser.FileView()->item(0));
  EXPECT_TRUE(media.opened(music + "/a.mp3"));
}

TEST_F(MediaBrowserTest, TranslatedAndLaidOutWithoutOverlaps) {
  browser.Load(QString(), kSeveralFiles);
  EXPECT_EQ(button("Btn_SoundAceptar")->Caption(), "OK");
  EXPECT_EQ(button("Btn_SoundCancelar")->Caption(), "Cancel");
  EXPECT_EQ(button("SoundForma")->Caption(), "Media browser");
  EXPECT_EQ(button("Cerrar")->Caption(), "X");
  EXPECT_EQ(browser.Player()->toolTip(), "Plays the chosen sound.");
  // The SoundForma frame sets the window's size.
  EXPECT_EQ(browser.size(), button("SoundForma")->size());
  for (const char* language : {"English", "Spanish"}) {
    state.languageName = language;
    browser.Load(QString(), kSeveralFiles);
    for (const controls::ControlEntry& e : browser.controls().entries()) {
      auto* w = qobject_cast<QWidget*>(e.object);
      // SoundForma is skipped because it fills the whole window and would overlap every other
      // control.
      if (!w || e.name == "SoundForma") continue;
      EXPECT_TRUE(QRect(QPoint(0, 0), w->parentWidget()->size()).contains(w->geometry())) << e.name.toStdString();
      for (QWidget* o : w->parentWidget()->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        if (o != w && !o->objectName().isEmpty()) {
          EXPECT_FALSE(w->geometry().intersects(o->geometry())) << e.name.toStdString();
        }
      if (auto* b = qobject_cast<controls::QVButton*>(w)) {
        QFont bold = b->font();
        bold.setBold(true);
        // A bold caption plus 12 pixels of margin must fit each button, in both languages.
        EXPECT_LE(QFontMetrics(bold).horizontalAdvance(b->Caption()) + 12, b->width()) << e.name.toStdString();
      }
    }
  }
}

// The modal opening itself: the window is closed from inside its own loop.
// The title is the language's; a file without the key keeps the designed one.
TEST_F(MediaBrowserTest, TheTitleComesFromTheLanguage) {
  // "Mine" has only a play-button caption and no title key, so its title falls back to the
  // designed "Media Browser".
  WriteINI(LanguagesFile(state), "Mine", "Midi_play.cap", "Go");
  const struct {
    const char* language;
    const char* title;
  } cases[] = {{"English", "Media Browser"}, {"Spanish", "Explorador multimedia"}, {"Mine", "Media Browser"}};
  for (const auto& c : cases) {
    state.languageName = c.language;
    browser.Load(QString(), kSeveralFiles);
    EXPECT_EQ(browser.windowTitle(), c.title) << c.language;
  }
}

TEST_F(MediaBrowserTest, ImportarSonidosAnswersTheAcceptedPathsOrNothing) {
  SetRememberedMediaFolder(music);
  const auto finishOpenBrowser = [](bool accept) {
    // The zero-delay timer is queued before ImportarSonidos starts and fires inside its modal
    // loop. It finds the visible browser and either accepts its first row, a.mp3 under the music
    // pattern, or closes it.
    QTimer::singleShot(0, [accept] {
      for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* b = qobject_cast<FrmMediaBrowser*>(w); b && b->isVisible()) {
          if (accept) b->FileView()->item(0)->setSelected(true), b->Accept();
          else b->close();
        }
    });
  };
  finishOpenBrowser(true);
  EXPECT_EQ(ImportarSonidos(context, nullptr, kMusicPattern, kSeveralFiles), QStringList{music + "/a.mp3"});
  finishOpenBrowser(false);
  EXPECT_EQ(ImportarSonidos(context, nullptr, kMusicPattern, kSeveralFiles), std::nullopt);
}

}  // namespace
}  // namespace qv::manager
