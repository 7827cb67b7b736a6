// The inhibitions the starter holds for others: each caller's cookies are
// its own, and a caller that leaves takes its inhibitions with it.
#include "idle/inhibit_book.h"

#include <gtest/gtest.h>

#include "idle/desktop_lockers.h"

namespace qv::idle {
namespace {

TEST(InhibitBookTest, ACookieIsReleasedOnlyByItsCaller) {
  InhibitBook book;
  const uint32_t player = book.inhibit(":1.7", "player", "video");
  const uint32_t slides = book.inhibit(":1.9", "slides", "presentation");
  EXPECT_NE(player, 0u);
  EXPECT_NE(player, slides);
  EXPECT_FALSE(book.uninhibit(":1.9", player));
  EXPECT_FALSE(book.uninhibit(":1.7", 12345));
  EXPECT_TRUE(book.uninhibit(":1.7", player));
  EXPECT_FALSE(book.uninhibit(":1.7", player));  // once
  EXPECT_FALSE(book.empty());
  EXPECT_EQ(book.anyHolder(), "slides (presentation)");
  EXPECT_TRUE(book.uninhibit(":1.9", slides));
  EXPECT_TRUE(book.empty());
}

TEST(InhibitBookTest, ACallerThatLeavesTakesAllItsInhibitionsAlong) {
  InhibitBook book;
  book.inhibit(":1.7", "player", "video");
  book.inhibit(":1.7", "player", "second video");
  const uint32_t slides = book.inhibit(":1.9", "slides", "presentation");
  book.senderLeft(":1.7");
  EXPECT_FALSE(book.holds(":1.7"));
  EXPECT_TRUE(book.holds(":1.9"));
  book.senderLeft(":1.9");
  EXPECT_TRUE(book.empty());
  // A cookie given before is never given again to someone else.
  EXPECT_NE(book.inhibit(":1.12", "player", "video"), slides);
}

TEST(DesktopLockersTest, TheDesktopsOwnLockersAreNoRivalDaemons) {
  const struct {
    const char* program;
    bool locker;
  } cases[] = {{"gnome-shell", true},          {"ksmserver", true},          {"kscreenlocker_greet", true},
               {"gnome-screensaver", false},   {"mate-screensaver", false},  {"xfce4-screensaver", false},
               {"xscreensaver-systemd", false}, {"", false},                 {"gnome-shell-extension-prefs", false}};
  for (const auto& c : cases) EXPECT_EQ(IsDesktopLocker(c.program), c.locker) << c.program;
}

}  // namespace
}  // namespace qv::idle
