// The media player control on a manual clock, with ideal media devices that
// keep time on that clock, so that its end detection runs without waiting.
#include "controls/mci.h"

#include <QApplication>
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>

#include "platform/clock/manual_clock.h"
#include "platform/media/command_parser.h"
#include "platform/system/path_text.h"

namespace qv {
namespace {

namespace fs = std::filesystem;
using media::MediaError;

// QApplication keeps references to argc and argv, so both are static. The application is made once
// per process and never deleted.
QApplication& application() {
  static int argc = 1;
  static char name[] = "mci_test";
  static char* argv[] = {name, nullptr};
  static QApplication* app = new QApplication(argc, argv);
  return *app;
}

// Ideal devices: a file of known length opens, plays in clock time and stops
// at its end. Every command is logged.
class ClockMedia : public media::CommandInterface {
 public:
  // The clock is held by reference and must outlive this object.
  explicit ClockMedia(clock::ManualClock& clock) : clock_(clock) {}
  // Only paths given a length here can be opened; any other open answers FileNotFound.
  void addFile(const std::string& path, int64_t lengthMs) { lengths_[path] = lengthMs; }
  bool isOpen(const std::string& path) const { return devices_.contains(path); }
  // An unopened path answers false before at() is reached, because at() would throw for a missing
  // key.
  bool isRunning(const std::string& path) const {
    return isOpen(path) && devices_.at(path).running;
  }

  MediaError sendString(std::string_view text, std::string& reply) override {
    // Each command is logged before it is parsed, including ones that fail, so tests can check the
    // exact order of commands.
    log.emplace_back(text);
    const auto command = media::parseCommand(text);
    if (!command) return MediaError::UnrecognizedCommand;
    // Opening a path that is already open replaces its device with a fresh one: position 0 and
    // stopped.
    if (command->verb == "open") {
      if (!lengths_.contains(command->device)) return MediaError::FileNotFound;
      devices_[command->device] = Device{lengths_[command->device]};
      return MediaError::Ok;
    }
    auto found = devices_.find(command->device);
    // Every verb except open needs the device to be open already.
    if (found == devices_.end()) return MediaError::InvalidDeviceName;
    Device& d = found->second;
    const auto& w = command->words;
    if (command->verb == "close") devices_.erase(found);
    else if (command->verb == "play") d.moveTo(w.empty() ? d.at(now()) : std::stoll(w[1]), now(), true);
    else if (command->verb == "seek") d.moveTo(std::stoll(w[1]), now(), false);
    else if (command->verb == "stop") d.moveTo(d.at(now()), now(), false);
    else if (command->verb == "status") reply = std::to_string(w[0] == "length" ? d.length : d.at(now()));
    return MediaError::Ok;
  }

  std::vector<std::string> log;

 private:
  // While running, the position is from plus the time since startedAt, capped at length. For
  // example, from 2000, started at 5000 and now 6500 gives 3500; with a length of 3000 it reads
  // 3000.
  struct Device {
    int64_t length = 0;
    int64_t from = 0;       // position when it last started or stopped
    int64_t startedAt = 0;  // clock time of that moment
    bool running = false;
    int64_t at(int64_t now) const {
      return std::min(length, from + (running ? now - startedAt : 0));
    }
    void moveTo(int64_t position, int64_t now, bool run) {
      from = position;
      startedAt = now;
      running = run;
    }
  };
  // Time moves only when a test advances the manual clock.
  int64_t now() const { return clock_.nowMs(); }

  clock::ManualClock& clock_;
  std::map<std::string, int64_t> lengths_;
  std::map<std::string, Device> devices_;
};

// Members are built in declaration order. The application comes first so that it exists before the
// MCI widget, and clock_ is built before media_ and mci_, which both take it by reference.
class MCITest : public ::testing::Test {
 protected:
  MCITest() {
    dir_ = fs::temp_directory_path() / ("qv_mci_" + std::to_string(::getpid()));
    fs::create_directories(dir_);
    // ends_ records the clock time of each MediaEnded, so a test can check both how many ends
    // there were and when they came.
    QObject::connect(&mci_, &MCI::MediaEnded, [this] { ends_.push_back(clock_.nowMs()); });
  }
  ~MCITest() override { fs::remove_all(dir_); }

  // A file on disk that the media plays for lengthMs.
  QString file(const std::string& name, int64_t lengthMs) {
    const fs::path path = dir_ / name;
    // Parent folders are made for nested names, such as the deep path used later.
    fs::create_directories(path.parent_path());
    std::ofstream(path) << "sound";
    // The length is registered under the same path string that the control later sends as its
    // device name.
    media_.addFile(path.string(), lengthMs);
    return sys::pathText(path.native());
  }

  QApplication& app_ = application();
  clock::ManualClock clock_;
  ClockMedia media_{clock_};
  MCI mci_{nullptr, clock_, media_};
  fs::path dir_;
  std::vector<int64_t> ends_;
};

TEST_F(MCITest, MissingFileEndsOnceAboutOneSecondLater) {
  mci_.PlayFile(QString::fromStdString((dir_ / "missing.wav").string()));
  EXPECT_TRUE(mci_.IsPlaying());
  clock_.advance(10000);
  // The missing file still reports playing, and ends exactly once at 1000 ms even though 10 s
  // pass.
  EXPECT_EQ(ends_, std::vector<int64_t>{1000});
  EXPECT_FALSE(mci_.IsPlaying());
}

TEST_F(MCITest, FileEndsOnceAtWholeLengthPlusOneSecond) {
  const QString path = file("ten and a half.wav", 10500);
  mci_.PlayFile(path);
  // Duration is in whole seconds: 10500 ms gives 10. The end comes at 11000 ms, which is 10 s plus
  // 1 s.
  EXPECT_EQ(mci_.Duration(), 10);
  clock_.advance(30000);
  EXPECT_EQ(ends_, std::vector<int64_t>{11000});
  // Opened fresh: whatever was open under that name is closed first.
  const std::string device = std::string("\"").append(path.toStdString()).append("\"");
  const std::vector<std::string> opening = {"close " + device, "open " + device,
                                            "status " + device + " length", "play " + device};
  const auto open = std::find(media_.log.begin(), media_.log.end(), "open " + device);
  ASSERT_NE(open, media_.log.end());
  // open - 1 is the close that precedes the open, so the whole sequence close, open, status
  // length, play must be contiguous in the log.
  EXPECT_TRUE(std::equal(opening.begin(), opening.end(), open - 1));
}

TEST_F(MCITest, StopPlayClosesTheDeviceAndRaisesNothing) {
  const QString path = file("music.ogg", 5000);
  mci_.PlayFile(path);
  clock_.advance(2000);
  mci_.StopPlay();
  EXPECT_FALSE(media_.isOpen(path.toStdString()));
  EXPECT_FALSE(mci_.IsPlaying());
  clock_.advance(20000);
  // After StopPlay, no end is reported, however long the clock runs.
  EXPECT_TRUE(ends_.empty());
}

TEST_F(MCITest, SecondPlayFileReplacesTheFirst) {
  const QString first = file("first.wav", 10000);
  const QString second = file("second.wav", 3000);
  mci_.PlayFile(first);
  clock_.advance(2000);
  mci_.PlayFile(second);
  EXPECT_FALSE(media_.isOpen(first.toStdString()));
  EXPECT_TRUE(media_.isRunning(second.toStdString()));
  clock_.advance(30000);
  // The second file starts at 2000 and lasts 3 s, so with the extra second it ends at 2000 + 4000.
  EXPECT_EQ(ends_, std::vector<int64_t>{2000 + 4000});
}

TEST_F(MCITest, PauseHoldsThePlaceAndPlayResumesWithoutReopening) {
  const QString path = file("song.mid", 5000);
  mci_.PlayFile(path);
  clock_.advance(2000);
  mci_.Pause();
  EXPECT_FALSE(mci_.IsPlaying());
  EXPECT_FALSE(media_.isRunning(path.toStdString()));
  clock_.advance(10000);
  EXPECT_TRUE(ends_.empty());
  // The open commands are counted before and after Play, to show that resuming sends no new open.
  const auto opens = std::count_if(media_.log.begin(), media_.log.end(),
                                   [](const std::string& c) { return c.starts_with("open "); });
  mci_.Play();
  EXPECT_EQ(opens, std::count_if(media_.log.begin(), media_.log.end(),
                                 [](const std::string& c) { return c.starts_with("open "); }));
  // The position is in seconds: 2000 ms played before the pause reads as 2.
  EXPECT_EQ(mci_.Position(), 2);
  clock_.advance(10000);
  // Counted seconds 3, 4, 5 after the resume, then the position has reached 5.
  EXPECT_EQ(ends_, std::vector<int64_t>{12000 + 4000});
}

// After Pause and StopPlay, the next file is opened, not "resumed" on a
// closed device.
TEST_F(MCITest, PlayFileAfterPauseAndStopPlaysTheNewFile) {
  mci_.PlayFile(file("old.wav", 8000));
  clock_.advance(1000);
  mci_.Pause();
  mci_.StopPlay();
  const QString next = file("next.wav", 2000);
  mci_.PlayFile(next);
  EXPECT_TRUE(media_.isRunning(next.toStdString()));
  clock_.advance(10000);
  // The paused old file is not resumed. The 2-second new file started at 1000 ends at 1000 + 3000.
  EXPECT_EQ(ends_, std::vector<int64_t>{1000 + 3000});
}

// A MediaEnded handler that starts the next file on the same control (the
// music list does this) gets the end of that file reported too.
TEST_F(MCITest, HandlerOfMediaEndedCanPlayTheNextFile) {
  const QString first = file("one.wav", 2000);
  const QString second = file("two.wav", 3000);
  // The fixture's handler was connected first and Qt calls slots in connection order, so ends_
  // already holds the first end when this runs.
  QObject::connect(&mci_, &MCI::MediaEnded, [&] {
    if (ends_.size() == 1) mci_.PlayFile(second);
  });
  mci_.PlayFile(first);
  clock_.advance(20000);
  // The first file ends at 2000 + 1000. The second starts then and ends 3 s + 1 s later.
  EXPECT_EQ(ends_, (std::vector<int64_t>{3000, 3000 + 4000}));
}

TEST_F(MCITest, ChangePositionTurnsTheCallersSecondsIntoMilliseconds) {
  const QString path = file("long.ogg", 60000);
  const std::string device = std::string("\"").append(path.toStdString()).append("\"");
  const struct {
    bool playing;
    int seconds;
    int expected;
    std::string command;
  } cases[] = {
      {true, 30, 30000, "play " + device + " from 30000"},
      {false, 30, 30000, "seek " + device + " to 30000"},
      {false, 5000000, 5000000, "seek " + device + " to 5000000"},  // past 32 bits
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.command);
    // Each case replays the file so that the device is freshly open and running; the not-playing
    // cases then pause it.
    mci_.PlayFile(path);
    if (!c.playing) mci_.Pause();
    int theSecond = c.seconds;
    mci_.ChangePosition(theSecond);
    // ChangePosition writes its result back into the argument, and that result is checked together
    // with the last command sent.
    EXPECT_EQ(theSecond, c.expected);
    EXPECT_EQ(media_.log.back(), c.command);
  }
}

// Any existing path is addressable, whatever its length or characters: a
// long path, quotes in a name and a name that is no UTF-8 reach the device
// as the path's own bytes.
TEST_F(MCITest, EveryExistingPathPlaysToItsEnd) {
  // The deep name is 150 + 1 + 150 + 4 characters, which together with the folder puts the path
  // past 300. The names also hold quotes and the byte 0xE9, which is not valid UTF-8.
  const std::string deep = std::string(150, 'd') + "/" + std::string(150, 'e') + ".wav";
  for (const std::string& name : {std::string("a.wav"), deep, std::string("say \"hi\".wav"),
                                  std::string("\"\"quoted\"\""), std::string("end\""),
                                  std::string("caf\xe9.wav")}) {
    SCOPED_TRACE(name);
    const QString path = file(name, 1000);
    // For an existing file GetShortName gives the path unchanged; for a missing file it gives an
    // empty string.
    ASSERT_EQ(mci_.GetShortName(path), path);
    const int64_t start = clock_.nowMs();
    ends_.clear();
    mci_.PlayFile(path);
    EXPECT_TRUE(media_.isRunning(sys::pathBytes(path)));
    clock_.advance(5000);
    // Each file is 1000 ms long, so it ends at start + 2000.
    EXPECT_EQ(ends_, std::vector<int64_t>{start + 2000});
    // Quoting the path's bytes and parsing them back must give the native path, whatever quotes
    // the name holds.
    const auto parsed = media::parseCommand("open " + media::quoteDeviceName(sys::pathBytes(path)));
    ASSERT_TRUE(parsed);
    EXPECT_EQ(parsed->device, (dir_ / name).native());
  }
  EXPECT_GT(QString::fromStdString((dir_ / deep).string()).size(), 300);
  EXPECT_EQ(mci_.GetShortName(QString::fromStdString((dir_ / "gone.wav").string())), "");
}

// The control starts hidden and keeps a 32x32 size through both resize and setGeometry.
TEST_F(MCITest, StaysHiddenAt32By32WhateverItIsResizedTo) {
  EXPECT_TRUE(mci_.isHidden());
  for (const QSize& size : {QSize(100, 80), QSize(1, 1), QSize(32, 500)}) {
    mci_.resize(size);
    EXPECT_EQ(mci_.size(), QSize(32, 32));
  }
  mci_.setGeometry(10, 10, 300, 300);
  EXPECT_EQ(mci_.size(), QSize(32, 32));
}

}  // namespace
}  // namespace qv
