// The idle starter's reads from a temporary machine: the timeout in the
// registry, the switch, a show's mark, and its own mark per display.
#include "idle/machine_state.h"

#include <gtest/gtest.h>

#include "platform/registry/registry.h"
#include "platform/system/named_mutex.h"
#include "platform/system/screensaver_params.h"
#include "tests/platform/system/temp_home.h"

namespace qv::idle {
namespace {

// Builds a registry String value from the text's bytes followed by one zero byte, the terminator a
// stored string carries.
reg::Value Text(const std::string& text) {
  reg::Value value{reg::Kind::String, {text.begin(), text.end()}};
  value.data.push_back(0);
  return value;
}

// A fresh home has no ScreenSaveTimeOut, so ReadTimeoutSeconds falls back to 600; the text "120"
// reads as 120, and the text "0" falls back to 600 as an unset value does.
TEST(MachineStateTest, TheTimeoutComesFromTheRegistryAsWindowsKeepsIt) {
  test::TempHome home;
  EXPECT_EQ(ReadTimeoutSeconds(), 600);
  const char key[] = "Control Panel\\Desktop";
  ASSERT_TRUE(reg::setValue(reg::Root::CurrentUser, key, "ScreenSaveTimeOut", Text("120")));
  EXPECT_EQ(ReadTimeoutSeconds(), 120);
  reg::setValue(reg::Root::CurrentUser, key, "ScreenSaveTimeOut", Text("0"));
  EXPECT_EQ(ReadTimeoutSeconds(), 600);
  // The same value stored as a little-endian Dword also counts: 0x2c + 0x01 * 256 = 44 + 256 = 300
  // seconds.
  reg::setValue(reg::Root::CurrentUser, key, "ScreenSaveTimeOut", reg::Value{reg::Kind::Dword, {0x2c, 0x01, 0, 0}});
  EXPECT_EQ(ReadTimeoutSeconds(), 300);
}

TEST(MachineStateTest, TheSwitchIsOnUntilSomeoneTurnsItOff) {
  test::TempHome home;
  EXPECT_TRUE(ScreenSaverSwitchOn());
  sys::setScreenSaveActiveParam(false);
  EXPECT_FALSE(ScreenSaverSwitchOn());
  sys::setScreenSaveActiveParam(true);
  EXPECT_TRUE(ScreenSaverSwitchOn());
}

TEST(MachineStateTest, ASwitchLeftOffByAShowThatDiedCountsAsOn) {
  test::TempHome home;
  // The system parameter is set off while the registry's ScreenSaveActive holds "1", the state a
  // show leaves behind when it dies before switching back on.
  sys::setScreenSaveActiveParam(false);
  reg::setValue(reg::Root::CurrentUser, "Control Panel\\Desktop", "ScreenSaveActive", Text("1"));
  {
    // While this scope holds the show's named mutex, the off parameter wins; after the scope ends,
    // the registry's "1" makes the switch count as on.
    sys::NamedMutex show("quorvane.scr show");
    EXPECT_FALSE(ScreenSaverSwitchOn()) << "the show runs";
  }
  EXPECT_TRUE(ScreenSaverSwitchOn()) << "the show is gone without closing";
  // With the registry value also "0", no show is needed to keep the switch off.
  reg::setValue(reg::Root::CurrentUser, "Control Panel\\Desktop", "ScreenSaveActive", Text("0"));
  EXPECT_FALSE(ScreenSaverSwitchOn()) << "switched off with no show behind it";
}

TEST(MachineStateTest, AShowIsSeenByTheMarkItHolds) {
  test::TempHome home;
  EXPECT_FALSE(ShowHoldsItsMark());
  {
    // The mark is the named mutex "quorvane.scr show", seen only while this scope holds it.
    sys::NamedMutex show("quorvane.scr show");
    EXPECT_TRUE(ShowHoldsItsMark());
  }
  EXPECT_FALSE(ShowHoldsItsMark());
}

TEST(MachineStateTest, OneMarkPerDisplayWhateverTheScreen) {
  // The screen number after the dot does not change the mark's name, but a different display
  // number or a host name does.
  EXPECT_EQ(StarterMarkName(":0"), StarterMarkName(":0.0"));
  EXPECT_EQ(StarterMarkName(":0"), StarterMarkName(":0.1"));
  EXPECT_NE(StarterMarkName(":0"), StarterMarkName(":1"));
  EXPECT_NE(StarterMarkName("host:0"), StarterMarkName(":0"));
}

}  // namespace
}  // namespace qv::idle
