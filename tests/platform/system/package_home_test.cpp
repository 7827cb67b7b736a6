// Which programs belong to the Debian package: those in <prefix>/lib/quorvane
// beside the package's installer, with <prefix>/share/quorvane present;
// their first start lays out the user's home.
#include "platform/system/package_home.h"

#include <gtest/gtest.h>

#include <fstream>
#include <optional>

#include "tests/platform/system/temp_home.h"

namespace qv::sys {
namespace {

namespace fs = std::filesystem;

TEST(PackageHomeTest, OnlyAProgramBesideThePackagesInstallerAndAssetsIsThePackages) {
  test::TempHome root;
  for (const char* file : {"usr/lib/quorvane/quorvane-install", "usr/share/quorvane/schema.sql",
                           "opt/lib/quorvane/quorvane.scr", "opt/share/quorvane/schema.sql",
                           "build/bin/quorvane-install", "data/lib/quorvane/quorvane-install"})
    root.makeFile(file);
  const fs::path r = root.path();
  const struct {
    fs::path program;
    std::optional<fs::path> prefix;
  } cases[] = {
      {r / "usr/lib/quorvane/quorvane.scr", r / "usr"},
      {r / "usr/lib/quorvane/Quorvane Screen Saver.exe", r / "usr"},
      {r / "opt/lib/quorvane/quorvane.scr", std::nullopt},   // no installer beside it
      {r / "data/lib/quorvane/quorvane.scr", std::nullopt},  // no assets
      {r / "build/bin/quorvane.scr", std::nullopt},          // a build folder
      {r / "usr/lib/other/quorvane.scr", std::nullopt},
  };
  for (const auto& c : cases) {
    const std::optional<PackageFolders> folders = packageFoldersOf(c.program);
    ASSERT_EQ(folders.has_value(), c.prefix.has_value()) << c.program;
    if (!folders) continue;
    EXPECT_EQ(folders->programs, *c.prefix / "lib/quorvane");
    EXPECT_EQ(folders->assets, *c.prefix / "share/quorvane");
  }
}

}  // namespace
}  // namespace qv::sys
