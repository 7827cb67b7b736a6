// The interpreter on real GStreamer pipelines, played into the null driver.
#include "platform/media/media_commands.h"

#include <gst/gst.h>
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <thread>

#include <sys/resource.h>

#include "tests/platform/media/gstreamer_leaks.h"
#include "tests/platform/media/tone_wav.h"

namespace qv::media {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

// Runs a gst-launch style pipeline to its end; false when an element is
// missing or the pipeline fails.
bool runPipeline(const std::string& description) {
  // gst_init may be called again after the first call, so this helper works whether or not the
  // interpreter has already set GStreamer up.
  gst_init(nullptr, nullptr);
  GError* error = nullptr;
  GstElement* pipeline = gst_parse_launch(description.c_str(), &error);
  // A missing plugin such as lamemp3enc or theoraenc shows up here as a parse error. Callers turn
  // that false into a skip. gst_parse_launch can still return a partly built pipeline alongside
  // the error, so it is released too.
  if (error) {
    g_error_free(error);
    if (pipeline) gst_object_unref(pipeline);
    return false;
  }
  gst_element_set_state(pipeline, GST_STATE_PLAYING);
  GstBus* bus = gst_element_get_bus(pipeline);
  // Waits at most 10 seconds for end-of-stream or an error. A timeout returns null and counts as
  // failure, so a stalled pipeline cannot hang the test.
  GstMessage* done = gst_bus_timed_pop_filtered(
      bus, 10 * GST_SECOND, static_cast<GstMessageType>(GST_MESSAGE_EOS | GST_MESSAGE_ERROR));
  // Only end-of-stream is success; an error message or a timeout both give false.
  const bool ok = done && GST_MESSAGE_TYPE(done) == GST_MESSAGE_EOS;
  if (done) gst_message_unref(done);
  gst_object_unref(bus);
  // The pipeline goes to the NULL state before the last unref, so every element stops and the
  // filesink closes its file before the caller reads it.
  gst_element_set_state(pipeline, GST_STATE_NULL);
  gst_object_unref(pipeline);
  return ok;
}

bool encodeMp3(const fs::path& wav, const fs::path& mp3) {
  // Paths are put in double quotes so that paths with blanks parse as one property value. xingmux
  // writes a header with the frame count, from which a player can tell the length of the file
  // without reading it through.
  return runPipeline("filesrc location=\"" + wav.string() +
                     "\" ! wavparse ! audioconvert ! lamemp3enc ! xingmux ! filesink location=\"" +
                     mp3.string() + "\"");
}

bool writeJpeg(const fs::path& jpeg) {
  // num-buffers=1 makes videotestsrc produce a single frame, so the file is one JPEG picture.
  return runPipeline("videotestsrc num-buffers=1 ! jpegenc ! filesink location=\"" +
                     jpeg.string() + "\"");
}

// A film with a picture track and a sound track of `seconds`.
bool writeFilm(const fs::path& film, double seconds) {
  // At 25 frames a second, 1.5 seconds gives int(37.5) = 37 frames.
  const int frames = int(seconds * 25);
  // Buffers hold 1024 samples at 44100 Hz. For 1.5 seconds, int(64.6) = 64 buffers, which is 65536
  // samples, about 1.486 s.
  const int audioBuffers = int(seconds * 44100 / 1024);
  // Both branches end in "mux.", so the one oggmux interleaves a Theora picture track and a Vorbis
  // sound track into a single file. The pipeline reaches end-of-stream only after both sources
  // finish.
  return runPipeline("oggmux name=mux ! filesink location=\"" + film.string() +
                     "\" videotestsrc num-buffers=" + std::to_string(frames) +
                     " ! video/x-raw,width=320,height=240,framerate=25/1 ! theoraenc ! mux. "
                     "audiotestsrc num-buffers=" + std::to_string(audioBuffers) +
                     " samplesperbuffer=1024 ! audioconvert ! vorbisenc ! mux.");
}

// The largest resident memory of the process so far, in megabytes.
double peakRssMb() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  // ru_maxrss is in kilobytes on Linux, so dividing by 1024 gives megabytes. It is a peak that
  // never falls, so callers compare readings taken before and after a step.
  return double(usage.ru_maxrss) / 1024.0;
}

bool waitUntil(const std::function<bool()>& done, std::chrono::milliseconds limit) {
  const auto deadline = std::chrono::steady_clock::now() + limit;
  // The condition is checked before the deadline, so a condition that already holds returns true
  // even with a zero limit. Otherwise it polls every 50 ms.
  while (!done()) {
    if (std::chrono::steady_clock::now() > deadline) return false;
    std::this_thread::sleep_for(50ms);
  }
  return true;
}

// Each test gets its own temporary folder and a fresh interpreter. The interpreter plays into the
// Null output driver, so no sound device is needed.
class MediaCommandsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id and the test name together keep parallel runs and different tests from
    // sharing files. The "with blanks" subfolder lets tests use paths that contain spaces.
    dir_ = fs::temp_directory_path() /
           ("qv_media_" + std::to_string(::getpid()) + "_" +
            ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::create_directories(dir_ / "with blanks");
  }
  // Removes the whole folder, including the tones, MP3s and films that tests wrote into it.
  void TearDown() override { fs::remove_all(dir_); }

  std::string tone(const std::string& name, double seconds) {
    const fs::path path = dir_ / name;
    testing::writeToneWav(path, seconds);
    return path.string();
  }
  // The quotes let a device name contain blanks. Quotes inside the path are not escaped.
  static std::string quoted(const std::string& path) { return "\"" + path + "\""; }
  MediaError send(const std::string& command) {
    std::string reply;
    return commands_.sendString(command, reply);
  }
  // Returns the reply as an integer when the command succeeds and nullopt on any error. A
  // non-numeric reply would make std::stoll throw.
  std::optional<int64_t> status(const std::string& path, const char* what) {
    std::string reply;
    if (commands_.sendString("status " + quoted(path) + " " + what, reply) != MediaError::Ok)
      return std::nullopt;
    return std::stoll(reply);
  }

  // Plays a 1.5-second file from start to end: the length is known at once,
  // the position moves in real time, and at the end it stays at the length.
  void playsThrough(const std::string& path, int64_t lengthTolerance) {
    const std::string device = quoted(path);
    ASSERT_EQ(send("open " + device), MediaError::Ok);
    // The length must be known right after open, before any play.
    const auto length = status(path, "length");
    ASSERT_TRUE(length);
    // The tolerance is 80 ms for WAV and 300 ms for MP3, whose encoder pads the stream.
    EXPECT_NEAR(static_cast<double>(*length), 1500, lengthTolerance);
    EXPECT_EQ(status(path, "position"), 0);
    const auto started = std::chrono::steady_clock::now();
    ASSERT_EQ(send("play " + device), MediaError::Ok);
    // Passing 200 ms within 2 s shows that playback started.
    EXPECT_TRUE(waitUntil([&] { return status(path, "position").value_or(0) > 200; }, 2s));
    // The position must settle at exactly the length, not wrap to 0 or stop short of it.
    EXPECT_TRUE(waitUntil([&] { return status(path, "position") == length; }, 5s));
    // A 1500 ms file must take at least 1200 ms to play. The margin of 300 ms covers the time
    // before the first poll.
    EXPECT_GE(std::chrono::steady_clock::now() - started, 1200ms) << "faster than real time";
    // Played through: "stop" and a plain "play" stay at the end, "play from"
    // starts again.
    EXPECT_EQ(send("stop " + device), MediaError::Ok);
    // After playing through, a plain play leaves the position at the end instead of starting over.
    EXPECT_EQ(send("play " + device), MediaError::Ok);
    EXPECT_EQ(status(path, "position"), length);
    EXPECT_EQ(send("play " + device + " from 0"), MediaError::Ok);
    // A failed status defaults to the length, so a failed query fails this check too.
    EXPECT_LT(status(path, "position").value_or(*length), *length);
    EXPECT_EQ(send("close " + device), MediaError::Ok);
    // After close the device name is unknown, so the status query fails.
    EXPECT_FALSE(status(path, "length"));
  }

  fs::path dir_;
  MediaCommands commands_{OutputDriver::Null};
};

TEST_F(MediaCommandsTest, BadCommandsFailWithTheirError) {
  // Opened once here: the duplicate-open, seek and play-from cases below depend on this device
  // being open.
  const std::string wav = tone("with blanks/short one.wav", 1.0);
  const fs::path text = dir_ / "notes.wav";
  // A file named .wav that holds text: the extension alone must not make it playable.
  std::ofstream(text) << "not a sound at all\n";
  // A picture holds no sound; it must not reach for a video output either.
  const fs::path picture = dir_ / "picture.jpg";
  // Here a missing jpegenc fails the test; it is not skipped.
  ASSERT_TRUE(writeJpeg(picture));
  ASSERT_EQ(send("open " + quoted(wav)), MediaError::Ok);
  // The cases run in order against one interpreter. On the 1.0 s tone, "seek to 5000" and "from
  // 1001" both lie past its 1000 ms length. An unterminated quote counts as an unrecognized
  // command, and a folder counts as a missing file.
  const struct {
    std::string command;
    MediaError expected;
  } cases[] = {
      {"open " + quoted((dir_ / "missing.wav").string()), MediaError::FileNotFound},
      {"open " + quoted(dir_.string()), MediaError::FileNotFound},
      {"open " + quoted(text.string()), MediaError::CannotPlayFile},
      {"open " + quoted(picture.string()), MediaError::CannotPlayFile},
      {"open \"\"", MediaError::InvalidDeviceName},
      {"open " + quoted(wav), MediaError::DeviceAlreadyOpen},
      {"play \"/never/opened.wav\"", MediaError::InvalidDeviceName},
      {"status \"\" position", MediaError::InvalidDeviceName},
      {"close \"/never/opened.wav\"", MediaError::InvalidDeviceName},
      {"rewind " + quoted(wav), MediaError::UnrecognizedCommand},
      {"status " + quoted(wav) + " volume", MediaError::UnrecognizedCommand},
      {"set " + quoted(wav) + " time format frames", MediaError::UnrecognizedCommand},
      {"seek " + quoted(wav) + " to 5000", MediaError::OutOfRange},
      {"play " + quoted(wav) + " from 1001", MediaError::OutOfRange},
      {"play " + quoted(wav) + " from here", MediaError::UnrecognizedCommand},
      {"open \"" + wav, MediaError::UnrecognizedCommand},
  };
  for (const auto& c : cases) {
    // Names the command in any failure message for this iteration.
    SCOPED_TRACE(c.command);
    EXPECT_EQ(send(c.command), c.expected);
  }
  // After every failure above, the device is still open and still accepts a supported set command.
  EXPECT_EQ(send("set " + quoted(wav) + " time format milliseconds"), MediaError::Ok);
}

TEST_F(MediaCommandsTest, FailedQueryLeavesTheReplyAlone) {
  // The sentinel value shows whether a failed query wrote to the reply.
  std::string reply = "4711";
  EXPECT_NE(commands_.sendString("status \"/never/opened.wav\" position", reply), MediaError::Ok);
  EXPECT_EQ(reply, "4711");
}

// The name holds blanks and a byte that is no UTF-8 (Latin-1).
TEST_F(MediaCommandsTest, WavPlaysThroughInRealTime) {
  // The byte 0xE9 is not valid UTF-8, so the path has to reach the file system as raw bytes.
  playsThrough(tone("with blanks/tone \xe9 1.wav", 1.5), 80);
}

// MP3 encoders pad the stream with up to a few frames of silence.
TEST_F(MediaCommandsTest, Mp3PlaysThroughInRealTime) {
  const std::string mp3 = (dir_ / "with blanks/tone 1.mp3").string();
  // A false result from encodeMp3 means no MP3 encoder is available, so the test is skipped rather
  // than failed.
  if (!encodeMp3(tone("source.wav", 1.5), mp3)) GTEST_SKIP() << "no MP3 encoder";
  playsThrough(mp3, 300);
}

TEST_F(MediaCommandsTest, SeekStopAndPlayFromKeepTheirPositions) {
  // A 4-second tone leaves room to seek to 2500 and play past 2700 without reaching the end.
  const std::string wav = tone("long.wav", 4.0);
  ASSERT_EQ(send("open " + quoted(wav)), MediaError::Ok);
  ASSERT_EQ(send("seek " + quoted(wav) + " to 2500"), MediaError::Ok);
  // The seek takes effect at once, before any play.
  EXPECT_EQ(status(wav, "position"), 2500);
  ASSERT_EQ(send("play " + quoted(wav)), MediaError::Ok);
  EXPECT_TRUE(waitUntil([&] { return status(wav, "position").value_or(0) > 2700; }, 2s));
  ASSERT_EQ(send("stop " + quoted(wav)), MediaError::Ok);
  const auto stoppedAt = status(wav, "position");
  ASSERT_TRUE(stoppedAt);
  // Two readings 300 ms apart must match once the device is stopped.
  std::this_thread::sleep_for(300ms);
  EXPECT_EQ(status(wav, "position"), stoppedAt) << "a stopped device does not move";
  ASSERT_EQ(send("play " + quoted(wav) + " from 500"), MediaError::Ok);
  const auto restarted = status(wav, "position");
  // "from 500" jumps back from about 2700. The upper bound of 1500 allows up to a second of
  // playing before the read. The defaults -1 and 9999 make a failed query fail these checks.
  EXPECT_GE(restarted.value_or(-1), 500);
  EXPECT_LT(restarted.value_or(9999), 1500);
}

TEST_F(MediaCommandsTest, TwoDevicesPlayAtTheSameTime) {
  const std::string a = tone("a.wav", 3.0);
  const std::string b = tone("b.wav", 3.0);
  ASSERT_EQ(send("open " + quoted(a)), MediaError::Ok);
  ASSERT_EQ(send("open " + quoted(b)), MediaError::Ok);
  ASSERT_EQ(send("play " + quoted(a)), MediaError::Ok);
  ASSERT_EQ(send("play " + quoted(b)), MediaError::Ok);
  // Both positions must pass 300 ms within 2 s, so neither device waits for the other.
  EXPECT_TRUE(waitUntil(
      [&] { return status(a, "position").value_or(0) > 300 && status(b, "position").value_or(0) > 300; },
      2s));
}

// Sounds are sound only: a large picture given as a sound is never decoded
// into pixels (it fails at once, holding no frame of it), and a film plays
// its sound without its pictures being decoded.
TEST_F(MediaCommandsTest, PicturesAreNeverDecodedAsSounds) {
  // A JPEG with an .mp3 name, so the extension misleads. At 8000 by 6000 it is 48 million pixels,
  // so decoding it would clearly show in the memory peak.
  const fs::path picture = dir_ / "holiday.mp3";
  ASSERT_TRUE(runPipeline("videotestsrc num-buffers=1 ! video/x-raw,width=8000,height=6000 ! jpegenc ! "
                          "filesink location=\"" + picture.string() + "\""));
  const fs::path film = dir_ / "film.ogg";
  // The film needs both Theora and Vorbis encoders; without either the test is skipped.
  if (!writeFilm(film, 1.5)) GTEST_SKIP() << "no Theora or Vorbis encoder";

  const double before = peakRssMb();
  const auto started = std::chrono::steady_clock::now();
  // The open must be refused, and quickly, which rules out decoding the picture first.
  EXPECT_EQ(send("open " + quoted(picture.string())), MediaError::CannotPlayFile);
  EXPECT_LT(std::chrono::steady_clock::now() - started, 2s);
  EXPECT_LT(peakRssMb() - before, 40.0) << "an 8000x6000 picture takes 72 MB decoded";

  ASSERT_EQ(send("open " + quoted(film.string())), MediaError::Ok);
  // The film's length comes from its sound track, within 100 ms of 1.5 s.
  EXPECT_NEAR(static_cast<double>(status(film.string(), "length").value_or(0)), 1500, 100);
  ASSERT_EQ(send("play " + quoted(film.string())), MediaError::Ok);
  EXPECT_TRUE(waitUntil([&] { return status(film.string(), "position").value_or(0) > 200; }, 2s));
}

// The sounds we ship decode, MIDI included, with their lengths known at open.
TEST_F(MediaCommandsTest, ShippedSoundsOpenWithTheirLengths) {
  // The expected lengths are in milliseconds and are checked within 100 ms. The MIDI entry needs a
  // MIDI decoder in GStreamer.
  const struct {
    const char* name;
    int64_t lengthMs;
  } cases[] = {{"start.wav", 1500}, {"between.wav", 400}, {"end.wav", 1500},
               {"music1.ogg", 25000}, {"music2.mid", 19188}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string path = std::string(QV_SOURCE_DIR) + "/assets/sounds/" + c.name;
    ASSERT_EQ(send("open " + quoted(path)), MediaError::Ok);
    EXPECT_NEAR(static_cast<double>(status(path, "length").value_or(0)), c.lengthMs, 100);
    ASSERT_EQ(send("play " + quoted(path)), MediaError::Ok);
    EXPECT_TRUE(waitUntil([&] { return status(path, "position").value_or(0) > 100; }, 2s));
    // Each asset is closed before the next one opens, so only one plays at a time.
    EXPECT_EQ(send("close " + quoted(path)), MediaError::Ok);
  }
}

}  // namespace
}  // namespace qv::media
