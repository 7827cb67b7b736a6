// Tonecaster.exe as a process: it plays the file its command line names and
// ends about a second after the sound has ended, or about a second after its
// start when there is nothing to play. Bounds are generous: these check the
// behaviour, not the timing.
#include <QElapsedTimer>
#include <QProcess>
#include <QProcessEnvironment>
#include <gtest/gtest.h>

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "tests/platform/media/tone_wav.h"

namespace {

namespace fs = std::filesystem;

class TonecasterTest : public ::testing::Test {
 protected:
  TonecasterTest() {
    dir_ = fs::temp_directory_path() /
           ("qv_tonecaster_" + std::to_string(::getpid()) + "_" +
            ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::create_directories(dir_ / "event sounds");
  }
  ~TonecasterTest() override { fs::remove_all(dir_); }

  QString tone(const std::string& name, double seconds) {
    const fs::path path = dir_ / name;
    qv::testing::writeToneWav(path, seconds);
    return QString::fromStdString(path.string());
  }

  // Starts the player with the sound forced into the null output.
  static std::unique_ptr<QProcess> start(const QStringList& args) {
    auto process = std::make_unique<QProcess>();
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("QV_AUDIO_SINK", "null");
    env.insert("ASAN_OPTIONS", "detect_leaks=0");
    process->setProcessEnvironment(env);
    process->start(QV_BIN_DIR "/Tonecaster.exe", args);
    return process;
  }

  // Seconds from start to the end of a player that exits cleanly; -1 when it
  // does not.
  static double runSeconds(const QStringList& args) {
    QElapsedTimer clock;
    clock.start();
    auto process = start(args);
    const bool finished = process->waitForFinished(30000);
    if (!finished || process->exitStatus() != QProcess::NormalExit || process->exitCode() != 0)
      return -1;
    return clock.elapsed() / 1000.0;
  }

  // Seconds from start to the end of a player given these argument bytes in
  // the session's environment less `unset` plus `set`; -1 when it does not
  // exit cleanly.
  static double runSecondsWith(const std::vector<std::string>& args, const std::vector<std::string>& unset,
                               std::vector<std::string> set) {
    set.insert(set.end(), {"QV_AUDIO_SINK=null", "ASAN_OPTIONS=detect_leaks=0"});
    std::vector<char*> env;
    for (char** e = environ; *e; ++e) {
      const std::string_view entry(*e);
      const std::string_view name = entry.substr(0, entry.find('='));
      const auto named = [&](const std::string& other) { return other.substr(0, other.find('=')) == name; };
      if (std::ranges::find(unset, name) == unset.end() && std::ranges::none_of(set, named)) env.push_back(*e);
    }
    for (std::string& entry : set) env.push_back(entry.data());
    env.push_back(nullptr);
    std::string program = QV_BIN_DIR "/Tonecaster.exe";
    std::vector<std::string> argvBytes = args;
    std::vector<char*> argv{program.data()};
    for (std::string& arg : argvBytes) argv.push_back(arg.data());
    argv.push_back(nullptr);
    QElapsedTimer clock;
    clock.start();
    pid_t pid = 0;
    if (::posix_spawn(&pid, program.c_str(), nullptr, nullptr, argv.data(), env.data()) != 0) return -1;
    int status = 0;
    if (::waitpid(pid, &status, 0) != pid || !WIFEXITED(status) || WEXITSTATUS(status) != 0) return -1;
    return clock.elapsed() / 1000.0;
  }

  fs::path dir_;
};

TEST_F(TonecasterTest, EmptyCommandLineEndsAfterAboutOneSecond) {
  const double seconds = runSeconds({});
  EXPECT_GE(seconds, 0.9);
  EXPECT_LT(seconds, 4.0);
}

TEST_F(TonecasterTest, EndsAboutASecondAfterTheSound) {
  const double seconds = runSeconds({tone("chime.wav", 4.2)});
  EXPECT_GE(seconds, 4.9);
  EXPECT_LT(seconds, 8.0);
}

// The whole command line is the path: a path with blanks plays whether it
// arrives as one argument or split at its blanks.
TEST_F(TonecasterTest, PathWithBlanksPlays) {
  const QString path = tone("event sounds/end of show.wav", 2.2);
  for (const QStringList& args : {QStringList{path}, path.split(' ')}) {
    SCOPED_TRACE(args.join('|').toStdString());
    const double seconds = runSeconds(args);
    EXPECT_GE(seconds, 2.9) << "ended as if nothing played";
    EXPECT_LT(seconds, 7.0);
  }
}

// It shows nothing, so it plays where no display can be opened: in a
// terminal, over ssh, on a Wayland session, even when the session asks Qt
// for X.
TEST_F(TonecasterTest, PlaysWithoutADisplay) {
  const std::string path = tone("end.wav", 2.2).toStdString();
  const double seconds =
      runSecondsWith({path}, {"DISPLAY", "WAYLAND_DISPLAY"}, {"QT_QPA_PLATFORM=xcb"});
  EXPECT_GE(seconds, 2.9) << "did not play";
  EXPECT_LT(seconds, 7.0);
}

// A file whose name is not UTF-8 (a Windows code page name) plays.
TEST_F(TonecasterTest, ANameThatIsNotUtf8Plays) {
  const fs::path utf8 = tone("end.wav", 2.2).toStdString();
  const std::string bytes = (dir_ / "caf\xe9 end.wav").string();
  fs::rename(utf8, bytes);
  const double seconds = runSecondsWith({bytes}, {}, {});
  EXPECT_GE(seconds, 2.9) << "ended as if nothing played";
  EXPECT_LT(seconds, 7.0);
}

TEST_F(TonecasterTest, TwoPlayersPlayAtTheSameTime) {
  const QString first = tone("first.wav", 3.2);
  const QString second = tone("second.wav", 3.2);
  QElapsedTimer clock;
  clock.start();
  auto a = start({first});
  auto b = start({second});
  ASSERT_TRUE(a->waitForFinished(30000));
  ASSERT_TRUE(b->waitForFinished(30000));
  EXPECT_EQ(a->exitCode(), 0);
  EXPECT_EQ(b->exitCode(), 0);
  const double seconds = clock.elapsed() / 1000.0;
  EXPECT_GE(seconds, 3.9);
  EXPECT_LT(seconds, 7.5) << "one after the other would take 8 s";
}

}  // namespace
