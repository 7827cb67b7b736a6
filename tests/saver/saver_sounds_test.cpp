// The show's sounds on a manual clock, with ideal media devices that keep time
// on that clock: the music list in order, with and without repeat, the event
// sounds sharing one control, the music stop, and the end sound handed to a
// stand-in sound player that writes down how it was started.
#include "saver/saver_sounds.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QThread>
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>

#include "platform/clock/manual_clock.h"
#include "platform/media/command_parser.h"
#include "platform/system/path_text.h"

namespace qv::saver {
namespace {

using media::MediaError;

QApplication& application() {
  static int argc = 1;
  static char name[] = "saver_sounds_test";
  static char* argv[] = {name, nullptr};
  static QApplication* app = new QApplication(argc, argv);
  return *app;
}

// Ideal devices: a known file opens and plays from the moment it is opened
// to the end of its length; "close" silences it. Every file opened is noted.
class ClockDevices : public media::CommandInterface {
 public:
  explicit ClockDevices(clock::ManualClock& clock) : clock_(clock) {}
  void addFile(const QString& path, int64_t lengthMs) { lengths_[path.toStdString()] = lengthMs; }
  bool isSounding(const QString& path) const {
    const auto found = openedAt_.find(path.toStdString());
    return found != openedAt_.end() && position(found->first) < lengths_.at(found->first);
  }

  MediaError sendString(std::string_view text, std::string& reply) override {
    const auto command = media::parseCommand(text);
    if (!command) return MediaError::UnrecognizedCommand;
    const std::string& device = command->device;
    if (command->verb == "open") {
      if (!lengths_.contains(device)) return MediaError::FileNotFound;
      openedAt_[device] = clock_.nowMs();
      opened.push_back(QString::fromStdString(device));
      return MediaError::Ok;
    }
    if (!openedAt_.contains(device)) return MediaError::InvalidDeviceName;
    if (command->verb == "close") openedAt_.erase(device);
    if (command->verb == "status")
      reply = std::to_string(command->words.at(0) == "length" ? lengths_.at(device)
                                                               : position(device));
    return MediaError::Ok;
  }

  std::vector<QString> opened;

 private:
  int64_t position(const std::string& device) const {
    return std::min(lengths_.at(device), clock_.nowMs() - openedAt_.at(device));
  }

  clock::ManualClock& clock_;
  std::map<std::string, int64_t> lengths_;
  std::map<std::string, int64_t> openedAt_;
};

class SaverSoundsTest : public ::testing::Test {
 protected:
  // A sound file on disk that the devices play for lengthMs.
  QString sound(const QString& name, int64_t lengthMs) {
    const QString path = dir_.filePath(name);
    std::ofstream(path.toStdString()) << "sound";
    devices_.addFile(path, lengthMs);
    return path;
  }

  QApplication& app_ = application();
  QTemporaryDir dir_;
  clock::ManualClock clock_;
  ClockDevices devices_{clock_};
  QWidget window_;
  ThemeSettings record_;
  SaverSounds sounds_{record_, &window_, dir_.path() + "/", clock_, devices_};
};

// The file names of paths, joined by blanks.
std::string names(const std::vector<QString>& paths) {
  QStringList list;
  for (const QString& path : paths) list << QFileInfo(path).fileName();
  return list.join(' ').toStdString();
}

// Each music file lasts 2 s, so the next one starts 3 s after it (the control
// reports the end on the whole second after the length).
TEST_F(SaverSoundsTest, MusicListPlaysInOrderAndRepeatsOnlyWhenAsked) {
  struct Case {
    std::vector<QString> files;  // "missing.mid" names no file on disk
    bool repeat;
    std::string played;          // the files opened in the first 29 s, in order
    bool playsOn;                // still playing then
  };
  const std::vector<Case> cases = {
      {{"a.mid", "b.mid", "c.mid"}, false, "a.mid b.mid c.mid", false},
      {{"a.mid", "b.mid", "c.mid"}, true,
       "a.mid b.mid c.mid a.mid b.mid c.mid a.mid b.mid c.mid a.mid", true},
      {{"a.mid"}, true, "a.mid a.mid a.mid a.mid a.mid a.mid a.mid a.mid a.mid a.mid", true},
      {{"missing.mid", "b.mid"}, false, "b.mid", false},
      {{}, true, "", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(names(c.files) + (c.repeat ? " repeated" : " once"));
    record_.musicList.clear();
    for (const QString& file : c.files)
      record_.musicList.push_back(file == "missing.mid" ? dir_.filePath(file) : sound(file, 2000));
    record_.Repetir_Midi = c.repeat;
    record_.musicIndex = 0;
    devices_.opened.clear();

    sounds_.StartMusic();
    clock_.advance(29000);

    EXPECT_EQ(names(devices_.opened), c.played);
    EXPECT_EQ(sounds_.mci1().IsPlaying(), c.playsOn);
    if (c.files.empty()) {
      EXPECT_EQ(record_.musicIndex, 0);
    }
    sounds_.StopMusic();
  }
}

TEST_F(SaverSoundsTest, PictureSoundCutsTheStartSound) {
  record_.wav1 = sound("long start.wav", 20000);
  record_.wav2 = sound("picture.wav", 1000);
  sounds_.PlayStartSound();
  clock_.advance(5000);
  ASSERT_TRUE(devices_.isSounding(record_.wav1));

  sounds_.PlayPictureSound();
  EXPECT_FALSE(devices_.isSounding(record_.wav1));
  EXPECT_TRUE(devices_.isSounding(record_.wav2));
}

TEST_F(SaverSoundsTest, StopMusicSilencesItAndNothingFollows) {
  record_.musicList = {sound("a.mid", 10000), sound("b.mid", 10000)};
  record_.Repetir_Midi = true;
  sounds_.StartMusic();
  clock_.advance(4000);
  ASSERT_TRUE(devices_.isSounding(record_.musicList[0]));

  sounds_.StopMusic();
  EXPECT_FALSE(devices_.isSounding(record_.musicList[0]));
  clock_.advance(60000);
  EXPECT_EQ(devices_.opened, std::vector<QString>{record_.musicList[0]});
  EXPECT_FALSE(sounds_.mci1().IsPlaying());
}

// A stand-in player in an install folder with a blank in its name: it writes
// its window state, its argument count and each argument on a line of its own.
class EndSoundTest : public ::testing::Test {
 protected:
  EndSoundTest() {
    QDir(dir_.path()).mkpath("Program Files/Quorvane");
    const QString player = installFolder_ + "Tonecaster.exe";
    QFile script(player);
    script.open(QIODevice::WriteOnly);
    script.write(
        "#!/bin/sh\n"
        "out=\"$(dirname \"$0\")/argv\"\n"
        "{ echo \"$QV_WINDOW_STATE\"; echo $#; for a in \"$@\"; do echo \"$a\"; done; }"
        " > \"$out.tmp\" && mv \"$out.tmp\" \"$out.txt\"\n");
    script.close();
    script.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
  }

  // The lines the player wrote, or none when it never ran.
  QStringList recorded() const {
    QFile record(installFolder_ + "argv.txt");
    for (int i = 0; i < 200 && !record.exists(); ++i) QThread::msleep(50);
    if (!record.open(QIODevice::ReadOnly)) return {};
    return sys::pathText(record.readAll().toStdString()).split('\n', Qt::SkipEmptyParts);
  }

  QApplication& app_ = application();
  QTemporaryDir dir_;
  QString installFolder_ = dir_.path() + "/Program Files/Quorvane/";
  clock::ManualClock clock_;
  ClockDevices devices_{clock_};
  ThemeSettings record_;
  SaverSounds sounds_{record_, nullptr, installFolder_, clock_, devices_};
};

// The player gets the file's name in its own bytes, whether they are UTF-8
// or not (a name in the Windows code page, as the database may hold it).
TEST_F(EndSoundTest, PlayerGetsTheSoundAsOneArgument) {
  for (const char* name : {"/end of the show.wav", "/caf\xe9 end.wav"}) {
    SCOPED_TRACE(name);
    QFile::remove(installFolder_ + "argv.txt");
    record_.wav3 = dir_.path() + sys::pathText(name);
    std::ofstream(sys::pathBytes(record_.wav3)) << "sound";
    sounds_.StartEndSound();
    EXPECT_EQ(recorded(), (QStringList{"minimized", "1", record_.wav3}));
    std::filesystem::remove(sys::pathBytes(record_.wav3));  // Qt cannot name it to remove it
  }
}

TEST_F(EndSoundTest, EmptyOrMissingSoundStillStartsThePlayer) {
  for (const QString& wav3 : {QString(), dir_.path() + "/gone.wav"}) {
    SCOPED_TRACE(wav3.toStdString());
    QFile::remove(installFolder_ + "argv.txt");
    record_.wav3 = wav3;
    sounds_.StartEndSound();
    EXPECT_EQ(recorded(), (QStringList{"minimized", "0"}));
  }
}

}  // namespace
}  // namespace qv::saver
