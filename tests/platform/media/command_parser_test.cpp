/*
 * These tests check parseCommand and parseMilliseconds. parseCommand splits a command line into a
 * lowercased verb, a device taken from quotes or up to the next blank with its case kept, and the
 * remaining words lowercased. parseMilliseconds accepts only whole non-negative numbers.
 */
#include "platform/media/command_parser.h"

#include <gtest/gtest.h>

namespace qv::media {
namespace {

struct ParseCase {
  const char* text;
  const char* verb;
  const char* device;
  std::vector<std::string> words;
};

TEST(CommandParser, SplitsVerbDeviceAndWords) {
  const ParseCase cases[] = {
      {"open \"/music/My Song.mp3\"", "open", "/music/My Song.mp3", {}},
      {"PLAY \"/a b/c.wav\" FROM 1500", "play", "/a b/c.wav", {"from", "1500"}},
      {"  status /x.WAV   length ", "status", "/x.WAV", {"length"}},
      {"set \"/m.mid\" time format milliseconds", "set", "/m.mid", {"time", "format", "milliseconds"}},
      {"close \"\"", "close", "", {}},
      {"seek \"/q.ogg\"to 20", "seek", "/q.ogg", {"to", "20"}},
  };
  for (const ParseCase& c : cases) {
    SCOPED_TRACE(c.text);
    const auto parsed = parseCommand(c.text);
    ASSERT_TRUE(parsed);
    EXPECT_EQ(parsed->verb, c.verb);
    EXPECT_EQ(parsed->device, c.device);
    EXPECT_EQ(parsed->words, c.words);
  }
}

TEST(CommandParser, RejectsMalformedCommands) {
  // An empty or blank line, a verb with no device, an unclosed quote, and a quote among the words
  // are all rejected.
  for (const char* text : {"", "   ", "open", "open \"/unclosed.wav", "play \"/a.wav\" from \"1"}) {
    SCOPED_TRACE(text);
    EXPECT_FALSE(parseCommand(text));
  }
}

TEST(CommandParser, MillisecondsAreWholeNonNegativeNumbers) {
  EXPECT_EQ(parseMilliseconds("0"), 0);
  EXPECT_EQ(parseMilliseconds("30000"), 30000);
  // A sign, a fraction, trailing letters or too many digits to hold make the word invalid; none of
  // these is clamped or wrapped.
  for (const char* word : {"", "-5", "1.5", "12ab", "99999999999999999999999"}) {
    SCOPED_TRACE(word);
    EXPECT_FALSE(parseMilliseconds(word));
  }
}

}  // namespace
}  // namespace qv::media
