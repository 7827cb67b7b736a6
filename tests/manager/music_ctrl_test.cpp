// The sounds control over a real settings database, real sound files and
// real media devices on the null sink, with the media browser, the dialogs
// and the web browser scripted: showing a theme writes nothing, the music
// list's buttons, the switches, the event rows and their missing-file
// check, the free-music address, long and quoted paths, translation and
// layout.
#include "manager/lists/music_ctrl.h"

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QMouseEvent>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QUrl>
#include <QUrlQuery>
#include <gtest/gtest.h>

#include <algorithm>
#include <deque>
#include <filesystem>
#include <string>

#include "controls/control_table.h"
#include "controls/mci.h"
#include "controls/qvbutton.h"
#include "manager/language/language_text.h"
#include "manager/lists/frm_media_browser.h"
#include "manager/lists/list_data.h"
#include "platform/database/settings_queries.h"
#include "platform/media/command_parser.h"
#include "tests/platform/database/settings_fixture.h"
#include "tests/qt_application.h"
#include "tests/support/recording_media.h"
#include "tests/support/fake_config_window.h"

// gtest uses this overload to print a QString in a failure message as quoted UTF-8 text instead of
// as raw bytes.
void PrintTo(const QString& text, std::ostream* os) { *os << '"' << text.toStdString() << '"'; }

namespace qv::manager {
namespace {

using controls::QVButton;

using test::RecordingMedia;

// The fixture builds a settings database with one theme and copies five sample sounds into a
// temporary folder. It then creates the control with a scripted browser and a scripted web opener,
// and records every request either one gets in the fields below.
class MusicCtrlTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // This is set before any media device is opened, so every test in the suite plays on the null
    // sink.
    qputenv("QV_AUDIO_SINK", "null");
    ASSERT_TRUE(fx.created());
    window.state.installFolder = fx.folder();
    window.state.languageName = "English";
    window.state.programTitle = "Quorvane Screen Saver 2.0";
    window.state.ownerName = "ana";
    // The language file must be in the install folder before makeControl runs, because the control
    // reads its captions when it is built.
    ASSERT_TRUE(QFile::copy(QV_SOURCE_DIR "/assets/languages.ini", fx.folder() + "languages.ini"));
    theme = fx.addTheme("ana", "Holidays", true);
    ASSERT_TRUE(db.Open(fx.dbPath()));
    // Each sample is copied under its own name, so sound maps a file name to its temporary full
    // path; for example, sound["end.wav"] is sounds.path() + "/end.wav".
    for (const char* name : {"start.wav", "between.wav", "end.wav", "music1.ogg", "music2.mid"})
      sound[name] = copySound(name, name);
    // The control is made last, so it finds the language file, the open database and the copied
    // sounds already in place.
    makeControl();
  }
  void TearDown() override {
    // ctrl is still null if an assertion in SetUp returned before makeControl ran, so it is tested
    // before any sound is stopped.
    if (ctrl) ctrl->StopSounds();
  }

  void makeControl() {
    // This replaces any earlier control, which lets the layout test rebuild it after changing the
    // language.
    ctrl = std::make_unique<MusicCtrl>(window, db, nullptr, media);
    // The browser stub records each request in asked and hands out chosen's answers front first.
    // Once chosen is empty, it answers with an empty optional, the same as a cancel.
    ctrl->setBrowser([this](const QString& pattern, int multi) {
      asked.push_back({pattern, multi});
      if (chosen.empty()) return std::optional<QStringList>();
      auto answer = chosen.front();
      chosen.pop_front();
      return answer;
    });
    // The opener only records the address and reports success, so no real web browser is started.
    ctrl->setUrlOpener([this](const QString& url) {
      opened << url;
      return true;
    });
  }
  QString copySound(const QString& from, const QString& name) {
    // A "/" in name makes subfolders, which mkpath creates. The path is returned even when the
    // copy fails, so a failed copy shows up later as a missing file.
    const QString path = sounds.path() + "/" + name;
    QDir().mkpath(QFileInfo(path).path());
    QFile::copy(QV_SOURCE_DIR "/assets/sounds/" + from, path);
    return path;
  }
  void show(const QString& w1 = {}, const QString& w2 = {}, const QString& w3 = {}, bool repeat = false,
            bool random = false) {
    // Loading is flagged around REINCIAR the way the window flags it. The first test checks that
    // nothing is written while this flag is set.
    window.loading = true;
    ctrl->REINCIAR(theme, w1, w2, w3, repeat, random);
    window.loading = false;
  }
  QStringList stored() {
    QStringList paths;
    // This reads the theme's MIDI paths back from the database in query order, independently of
    // what the control's list shows.
    auto rs = db.OpenRecordset(db::settings::pathsOfTheme(theme, "MIDI"));
    for (; rs && !rs->Eof(); rs->MoveNext()) paths << *rs->Field("FullPath")->toText();
    return paths;
  }
  template <typename T = QVButton>
  T* control(const char* name, int index = controls::kNoIndex) const {
    // Controls that belong to an array, such as Evento or Wave_Browse, are looked up with their
    // index. Controls named without an index use the default kNoIndex.
    return ctrl->controls().get<T>(name, index);
  }
  void clickOn(QWidget* w) {
    // Only a left-button release at (2, 2) is sent, with no press before it. The label test shows
    // that this alone counts as a click on a label.
    QMouseEvent release(QEvent::MouseButtonRelease, QPointF(2, 2), w->mapToGlobal(QPointF(2, 2)),
                        Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(w, &release);
  }
  QString languageText(const char* key) const { return LanguageText(window.state, key); }

  test::SettingsFixture fx;
  // This holds the copies of the sample sounds and is deleted together with the fixture.
  QTemporaryDir sounds;
  db::Database db;
  test::FakeWindow window;
  // The media stub records every command string it receives; tests query it with opened() and its
  // log.
  RecordingMedia media;
  // This is the id of the theme added in SetUp, and stays 0 until SetUp adds it.
  qint64 theme = 0;
  std::map<QString, QString> sound;
  // Each entry answers one browser request, and an empty optional answers as a cancel.
  std::deque<std::optional<QStringList>> chosen;  // the browser's answers, in order
  std::vector<std::pair<QString, int>> asked;     // what the browser was opened with
  QStringList opened;                             // addresses given to the web browser
  // ctrl is declared last, so it is destroyed first, before the media, window and database it was
  // given.
  std::unique_ptr<MusicCtrl> ctrl;
};

TEST_F(MusicCtrlTest, ShowingAThemeFillsTheControlAndWritesNothing) {
  fx.addPath(theme, "MIDI", sound["music1.ogg"]);
  // The middle argument is empty, so row 1 must come out empty while rows 0 and 2 hold the start
  // and end sounds.
  show(sound["start.wav"], "", sound["end.wav"], true, false);
  // The message prints the count, so a failure shows how many writes slipped through during
  // loading.
  EXPECT_TRUE(window.writes.empty()) << "writes while loading: " << window.writes.size();
  EXPECT_EQ(ctrl->EventSound(0), sound["start.wav"]);
  EXPECT_EQ(ctrl->EventSound(1), "");
  EXPECT_EQ(ctrl->EventSound(2), sound["end.wav"]);
  EXPECT_TRUE(control<QCheckBox>("Chk_Repetir_Midi")->isChecked());
  EXPECT_TRUE(control<QLabel>("Lbl_repetir_midi")->font().bold());
  EXPECT_FALSE(control<QCheckBox>("Chk_MidisRandom")->isChecked());
  EXPECT_FALSE(control<QLabel>("Lbl_MidisRandom")->font().bold());
  EXPECT_EQ(ctrl->MusicList()->RecordCount(), 1);
  EXPECT_EQ(ctrl->MusicList()->entries().entries().front().text, sound["music1.ogg"]) << "full paths shown";
  // With no profile text of its own, the Path label shows the language entry Sounds_Visitanos.
  EXPECT_EQ(control<QLabel>("Path")->text(), languageText("Sounds_Visitanos"));
  // A theme whose sound columns are null shows three empty rows.
  show();
  for (int n = 0; n < MusicCtrl::kEvents; ++n) EXPECT_EQ(ctrl->EventSound(n), "");
  EXPECT_TRUE(window.writes.empty());
}

// A switch is written the moment the user clicks it or its label, and its
// label is bold while it is ticked.
TEST_F(MusicCtrlTest, TheSwitchesAreWrittenOnTheUsersClick) {
  // Each switch is tried twice, once through its box and once through its label, together with the
  // column it must write.
  struct Case {
    const char* box;
    const char* label;
    bool viaLabel;
    const char* column;
  };
  for (const Case& c : {Case{"Chk_MidisRandom", "Lbl_MidisRandom", false, "Random_Midi"},
                        Case{"Chk_MidisRandom", "Lbl_MidisRandom", true, "Random_Midi"},
                        Case{"Chk_Repetir_Midi", "Lbl_repetir_midi", false, "Repetir_Midi"},
                        Case{"Chk_Repetir_Midi", "Lbl_repetir_midi", true, "Repetir_Midi"}}) {
    SCOPED_TRACE(std::string(c.box) + (c.viaLabel ? " via its label" : ""));
    // show() resets both switches to unticked before each case, and the writes from loading are
    // then cleared.
    show();
    window.writes.clear();
    auto* box = control<QCheckBox>(c.box);
    auto* label = control<QLabel>(c.label);
    // Writes accumulate across the two clicks. After the first click the column has one write,
    // true; after the second it has two, and the last one is false.
    for (const bool expected : {true, false}) {
      c.viaLabel ? clickOn(label) : box->click();
      ASSERT_EQ(window.writesOf(c.column).size(), expected ? 1u : 2u);
      EXPECT_EQ(window.writesOf(c.column).back().value.toBool(), expected);
      EXPECT_EQ(box->isChecked(), expected);
      EXPECT_EQ(label->font().bold(), expected);
    }
    // Two writes in all means each click wrote only its own column.
    EXPECT_EQ(window.writes.size(), 2u) << "no other column";
  }
}

// Only a left release inside the label is a click on it: a right or middle
// one, or one that slid off the label, ticks nothing and writes nothing.
TEST_F(MusicCtrlTest, OnlyALeftReleaseInsideALabelClicksItsBox) {
  show();
  window.writes.clear();
  auto* box = control<QCheckBox>("Chk_Repetir_Midi");
  auto* label = control<QLabel>("Lbl_repetir_midi");
  // This x lies five pixels past the label's right edge, so the release falls outside the label.
  const QPointF outside(label->width() + 5, 2);
  const struct {
    Qt::MouseButton button;
    QPointF at;
  } notClicks[] = {{Qt::RightButton, {2, 2}}, {Qt::MiddleButton, {2, 2}}, {Qt::LeftButton, outside}};
  for (const auto& c : notClicks) {
    // Each release is sent alone, with no press before it, as clickOn does.
    QMouseEvent release(QEvent::MouseButtonRelease, c.at, label->mapToGlobal(c.at), c.button, Qt::NoButton,
                        Qt::NoModifier);
    QApplication::sendEvent(label, &release);
    EXPECT_FALSE(box->isChecked()) << "button " << c.button << " at x " << c.at.x();
  }
  EXPECT_TRUE(window.writesOf("Repetir_Midi").empty());
  // A left release inside the same label does tick the box, so the earlier releases failed only
  // because of their button or position.
  clickOn(label);
  EXPECT_TRUE(box->isChecked());
  EXPECT_EQ(window.writesOf("Repetir_Midi").size(), 1u);
}

// For every event row, a single chosen file replaces the row's sound and is written to its column.
// An answer with two files, or a cancel, leaves both the row and the database as they were.
TEST_F(MusicCtrlTest, AnEventSoundIsChosenOnlyAsOneFile) {
  struct Case {
    const char* what;
    std::optional<QStringList> answer;
    bool changes;
  };
  const std::vector<Case> cases = {
      {"one file", QStringList{"/music/new.wav"}, true},
      {"two files", QStringList{"/music/new.wav", "/music/other.wav"}, false},
      {"cancelled", std::nullopt, false},
  };
  for (int n = 0; n < MusicCtrl::kEvents; ++n) {
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(c.what) + " for event " + std::to_string(n));
      show(sound["start.wav"], sound["between.wav"], sound["end.wav"]);
      const QString before = ctrl->EventSound(n);
      window.writes.clear();
      asked.clear();
      // chosen holds exactly this case's answer, so the stub answers once and then behaves as a
      // cancel.
      chosen = {c.answer};
      emit control("Wave_Browse", n)->Click();
      ASSERT_EQ(asked.size(), 1u);
      // The browser is always opened for a single file with the event sound pattern, even though
      // the stub can hand back more files than that.
      EXPECT_EQ(asked[0], std::make_pair(QString(kEventSoundPattern), kOneFile));
      // Columns are numbered from 1, so row 0 writes wav1 and row 2 writes wav3.
      const QString column = QString("wav%1").arg(n + 1);
      if (c.changes) {
        EXPECT_EQ(ctrl->EventSound(n), "/music/new.wav");
        ASSERT_EQ(window.writes.size(), 1u);
        EXPECT_EQ(window.writes[0].column, column);
        EXPECT_EQ(window.writes[0].value.toText(), "/music/new.wav");
      } else {
        EXPECT_EQ(ctrl->EventSound(n), before);
        EXPECT_TRUE(window.writes.empty());
      }
    }
  }
}

// Wave_borrar on row 1 empties only that row and writes an empty text to wav2; the other rows keep
// their sounds.
TEST_F(MusicCtrlTest, ClearingAnEventSoundEmptiesItsRowAndColumn) {
  show(sound["start.wav"], sound["between.wav"], sound["end.wav"]);
  emit control("Wave_borrar", 1)->Click();
  EXPECT_EQ(ctrl->EventSound(1), "");
  EXPECT_EQ(ctrl->EventSound(0), sound["start.wav"]);
  ASSERT_EQ(window.writes.size(), 1u);
  EXPECT_EQ(window.writes[0].column, "wav2");
  EXPECT_EQ(window.writes[0].value.toText(), "");
}

// Clicking a row whose file exists (or an empty row) does nothing; one whose
// file is gone is reported with its path, emptied and written empty.
TEST_F(MusicCtrlTest, ClickingAnEventRowChecksItsFile) {
  // This path holds a space and an ampersand, and no file is ever created at it.
  const QString gone = sounds.path() + "/gone & away.wav";
  show(sound["start.wav"], "", gone);
  // Row 0's file exists and row 1 is empty, so neither click may show a dialog or write anything.
  for (int n : {0, 1}) clickOn(control<QLabel>("Evento", n));
  EXPECT_TRUE(window.dialogs.shown.empty());
  EXPECT_TRUE(window.writes.empty());
  EXPECT_EQ(ctrl->EventSound(0), sound["start.wav"]);

  // The failed play leaves the row's path in place, which is why the click below still finds the
  // file missing and reports it.
  emit control("Midi_PlayWav", 2)->Click();
  EXPECT_FALSE(ctrl->Player()->IsPlaying()) << "a missing event sound does not play";
  clickOn(control<QLabel>("Evento", 2));
  ASSERT_EQ(window.dialogs.shown.size(), 1u);
  EXPECT_EQ(window.dialogs.shown[0].kind, "message");
  EXPECT_EQ(window.dialogs.shown[0].title, "");
  // The message is the language entry with "[N]" replaced by the missing path, and the dialog has
  // an empty title.
  EXPECT_EQ(window.dialogs.shown[0].text, QString(languageText("Sounds_WavNoExiste")).replace("[N]", gone));
  EXPECT_EQ(ctrl->EventSound(2), "");
  ASSERT_EQ(window.writes.size(), 1u);
  EXPECT_EQ(window.writes[0].column, "wav3");
  EXPECT_EQ(window.writes[0].value.toText(), "");
}

// Any path plays, however long and whatever it holds: the media devices
// answer for the very path of the row.
TEST_F(MusicCtrlTest, EventSoundsPlayFromLongAndQuotedPaths) {
  // A 140-character folder plus a 150-character file name makes a path of at least 300 characters,
  // which the next line asserts.
  const QString deep = copySound("start.wav", QString(140, 'd') + "/" + QString(150, 'e') + ".wav");
  ASSERT_GE(deep.size(), 300);
  // These include a name with quotes around a word and one with a doubled quote followed by a
  // trailing one.
  for (const QString& path : {sound["start.wav"], deep, copySound("between.wav", "say \"hi\".wav"),
                              copySound("end.wav", "a \"\" b\".wav")}) {
    SCOPED_TRACE(path.toStdString());
    show(path);
    emit control("Midi_PlayWav", 0)->Click();
    EXPECT_TRUE(media.opened(path));
    std::string length;
    // quoteDeviceName turns the path into the device name the query uses. An Ok answer with a
    // positive length shows that a device is open on that exact path.
    EXPECT_EQ(media.sendString("status " + media::quoteDeviceName(path.toStdString()) + " length", length),
              media::MediaError::Ok);
    // An empty answer is read as 0, so stoll does not throw and the check simply fails.
    EXPECT_GT(std::stoll(length.empty() ? "0" : length), 0);
    emit control("WaveStop", 0)->Click();
    EXPECT_FALSE(ctrl->Player()->IsPlaying());
  }
}

TEST_F(MusicCtrlTest, AddingMusicStoresTheChosenFilesAndCancellingNothing) {
  show();
  // The first click on Midi_agregar is answered with two files and the second with a cancel.
  chosen = {QStringList{sound["music1.ogg"], sound["music2.mid"]}, std::nullopt};
  emit control("Midi_agregar")->Click();
  ASSERT_EQ(asked.size(), 1u);
  // Adding music opens the browser with the music pattern and allows several files at once.
  EXPECT_EQ(asked[0], std::make_pair(QString(kMusicPattern), kSeveralFiles));
  EXPECT_EQ(stored(), (QStringList{sound["music1.ogg"], sound["music2.mid"]}));
  ctrl->MusicList()->setListIndex(0);
  emit control("Midi_play")->Click();
  EXPECT_TRUE(ctrl->Player()->IsPlaying());
  // This second add is cancelled, yet playback still stops, and both the list and the database
  // keep their two entries.
  emit control("Midi_agregar")->Click();
  EXPECT_FALSE(ctrl->Player()->IsPlaying()) << "adding stops playback first";
  EXPECT_EQ(stored(), (QStringList{sound["music1.ogg"], sound["music2.mid"]}));
  EXPECT_EQ(ctrl->MusicList()->RecordCount(), 2);
}

// Playing the selected entry opens a device on that entry's path, and Midi_stop ends the playback.
TEST_F(MusicCtrlTest, PlayAndStopTheCurrentMusicEntry) {
  fx.addPath(theme, "MIDI", sound["music2.mid"]);
  show();
  ctrl->MusicList()->setListIndex(0);
  emit control("Midi_play")->Click();
  EXPECT_TRUE(media.opened(sound["music2.mid"]));
  EXPECT_TRUE(ctrl->Player()->IsPlaying());
  emit control("Midi_stop")->Click();
  EXPECT_FALSE(ctrl->Player()->IsPlaying());
}

// Music whose name an older installation stored in the Windows code page
// (bytes that are not UTF-8) plays from those bytes.
TEST_F(MusicCtrlTest, MusicStoredInTheWindowsCodePagePlays) {
  // The path is built as std::string bytes rather than as a QString, so the non-UTF-8 byte reaches
  // the file system unchanged.
  const std::string bytes = sounds.path().toStdString() + "/canci\xf3n.mid";
  std::filesystem::copy_file(sound["music2.mid"].toStdString(), bytes);
  // The path is stored as raw bytes in the database, and a positive result is required.
  ASSERT_GT(fx.addPathBytes(theme, "MIDI", bytes), 0);
  show();
  ctrl->MusicList()->setListIndex(0);
  emit control("Midi_play")->Click();
  const std::string device = media::quoteDeviceName(bytes);
  // The log must hold an open command for the device named from the raw bytes, which shows the
  // control passed them on without re-encoding.
  EXPECT_NE(std::find(media.log.begin(), media.log.end(), "open " + device), media.log.end());
  std::string length;
  EXPECT_EQ(media.sendString("status " + device + " length", length), media::MediaError::Ok);
  EXPECT_GT(std::stoll(length.empty() ? "0" : length), 0);
  emit control("Midi_stop")->Click();
  std::filesystem::remove(bytes);  // Qt cannot name it to remove it with its folder
}

TEST_F(MusicCtrlTest, RemoveTakesTheTickedEntries) {
  fx.addPath(theme, "MIDI", sound["music1.ogg"]);
  fx.addPath(theme, "MIDI", sound["music2.mid"]);
  show();
  // Only entry 1 is ticked, so after Midi_borrar exactly one entry remains, both in the list and
  // in the database.
  ctrl->MusicList()->setSelected(1, true);
  emit control("Midi_borrar")->Click();
  EXPECT_EQ(stored().size(), 1);
  EXPECT_EQ(ctrl->MusicList()->RecordCount(), 1);
}

// Emptying asks nothing of an empty list, keeps everything on No, and
// removes everything on Yes.
TEST_F(MusicCtrlTest, EmptyingTheListAsksFirst) {
  show();
  // The list is still empty here, so no question may be shown.
  emit control("Midi_Borrarlas")->Click();
  EXPECT_TRUE(window.dialogs.shown.empty());
  fx.addPath(theme, "MIDI", sound["music1.ogg"]);
  fx.addPath(theme, "MIDI", sound["music2.mid"]);
  show();
  for (const bool yes : {false, true}) {
    // Each pass scripts one answer, No first and then Yes, so the Yes pass still starts with both
    // entries present.
    window.dialogs.answers = {yes};
    emit control("Midi_Borrarlas")->Click();
    ASSERT_EQ(window.dialogs.shown.back().kind, "question");
    EXPECT_EQ(window.dialogs.shown.back().text, languageText("Sounds_BorrarTodos"));
    EXPECT_EQ(window.dialogs.shown.back().title, window.state.programTitle);
    EXPECT_EQ(window.dialogs.shown.back().look.icon, controls::MessageIcon::Information);
    EXPECT_TRUE(window.dialogs.shown.back().look.destructive) << "Enter keeps the list";
    EXPECT_EQ(stored().size(), yes ? 0 : 2);
    EXPECT_EQ(ctrl->MusicList()->RecordCount(), yes ? 0 : 2);
  }
}

// The user's name is one query value whatever it holds.
TEST_F(MusicCtrlTest, TheFreeMusicAddressCarriesTheUserNameSafely) {
  // These names hold a space, an ampersand with a key, a hash, a percent sign, a plus, a non-ASCII
  // letter, and a question mark with an equals sign. Each of them would change the address if it
  // were pasted in unescaped.
  for (const QString& owner : {QString("ana"), QString("ana maria"), QString("a&user=evil"), QString("x#frag"),
                               QString("50%+ü?=")}) {
    SCOPED_TRACE(owner.toStdString());
    window.state.ownerName = owner;
    opened.clear();
    emit control("Internet")->Click();
    ASSERT_EQ(opened.size(), 1);
    // StrictMode rejects unescaped characters that a tolerant parse would repair, so an owner name
    // inserted raw fails this check.
    const QUrl url(opened[0], QUrl::StrictMode);
    ASSERT_TRUE(url.isValid());
    EXPECT_EQ(url.host(), "www.quorvane.org");
    EXPECT_EQ(url.path(), "/scr/");
    EXPECT_FALSE(url.hasFragment());
    const QUrlQuery query(url);
    // FullyDecoded returns the owner exactly as it was set. The comparison below therefore fails
    // if any character was lost or moved into another item.
    const auto items = query.queryItems(QUrl::FullyDecoded);
    // There must be exactly two items; an ampersand in the name that was not escaped would add a
    // third.
    ASSERT_EQ(items.size(), 2);
    EXPECT_EQ(items[0], qMakePair(QString("url"), QString("free.php?action=midis")));
    EXPECT_EQ(items[1], qMakePair(QString("user"), owner));
  }
}

// StopSounds stops an event sound. VaciarLista also stops playback, and in addition removes the
// theme's stored music.
TEST_F(MusicCtrlTest, VaciarListaAndStopSoundsStopPlayback) {
  fx.addPath(theme, "MIDI", sound["music1.ogg"]);
  show(sound["start.wav"]);
  emit control("Midi_PlayWav", 0)->Click();
  ASSERT_TRUE(ctrl->Player()->IsPlaying());
  ctrl->StopSounds();
  EXPECT_FALSE(ctrl->Player()->IsPlaying());
  // The sound is started again so that VaciarLista has a playback to stop.
  emit control("Midi_PlayWav", 0)->Click();
  ctrl->VaciarLista();
  EXPECT_FALSE(ctrl->Player()->IsPlaying());
  EXPECT_TRUE(stored().isEmpty());
}

// show() is not called here, so every caption checked comes from the language file as read when
// the control was built.
TEST_F(MusicCtrlTest, TranslatedAtCreation) {
  auto* tabs = control<QTabWidget>("Tab_Sounds");
  EXPECT_EQ(tabs->currentIndex(), 0);
  // Tab 1's caption is the language text with two trailing spaces appended.
  EXPECT_EQ(tabs->tabText(1), languageText("Tab_Sounds1") + "  ");
  EXPECT_EQ(tabs->tabText(0), languageText("Tab_Sounds.cap")) << "the tab control's own caption is the last";
  // The expected caption is the literal English text from the shipped language file.
  EXPECT_EQ(control("Midi_agregar")->Caption(), "Add music");
  EXPECT_EQ(control("Midi_agregar")->ToolTipText(), languageText("Midi_agregar.ttt"));
  EXPECT_EQ(control("Internet")->ToolTipText(), languageText("Internet.ttt"));
  EXPECT_EQ(control("Internet")->Caption(), "") << "tool tip only";
  EXPECT_EQ(control<QLabel>("Lbl_DescripcionEvento", 2)->text(), "When the show ends");
  EXPECT_EQ(ctrl->Player()->toolTip(), languageText("MCI1.ttt"));
}

// Every control lies inside its page, no two neighbours overlap and every
// caption fits in bold, in both languages.
TEST_F(MusicCtrlTest, LaidOutWithoutOverlapsAndCaptionsFit) {
  for (const char* language : {"English", "Spanish"}) {
    SCOPED_TRACE(language);
    window.state.languageName = language;
    // A new control is built for each language, because captions are read only when the control is
    // created.
    makeControl();
    show();
    // The control's size is fixed in twips, 7450 by 4250, converted to pixels.
    EXPECT_EQ(ctrl->size(), QSize(controls::PixelsFromTwips(7450), controls::PixelsFromTwips(4250)));
    ctrl->show();
    for (const controls::ControlEntry& e : ctrl->controls().entries()) {
      auto* w = qobject_cast<QWidget*>(e.object);
      // Entries that are not widgets are skipped, and so is the tab control that holds the pages.
      if (!w || e.name == "Tab_Sounds") continue;
      const std::string name = w->objectName().toStdString();
      EXPECT_TRUE(QRect(QPoint(0, 0), w->parentWidget()->size()).contains(w->geometry())) << name;
      // Only named direct siblings are compared with each other; unnamed children are not checked.
      for (QWidget* o : w->parentWidget()->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        if (o != w && !o->objectName().isEmpty()) {
          EXPECT_FALSE(w->geometry().intersects(o->geometry())) << name << " / " << o->objectName().toStdString();
        }
      EXPECT_TRUE(test::captionFits(w)) << name;
      if (auto* b = qobject_cast<QVButton*>(w)) {
        QFont bold = b->font();
        bold.setBold(true);
        // A button's caption, drawn in bold, plus 12 pixels must still fit within the button's
        // width.
        EXPECT_LE(QFontMetrics(bold).horizontalAdvance(b->Caption()) + 12, b->width()) << name;
      }
    }
  }
}

}  // namespace
}  // namespace qv::manager
