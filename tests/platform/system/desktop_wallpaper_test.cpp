// The desktop wallpaper through the desktops' own tools: which tool each
// desktop gets and its exact argument vectors (with a home folder that needs
// quoting everywhere), the fresh copy per call, tools that fail, hang or are
// missing, and bad input. Every tool is a stand-in script, alone on PATH,
// that records its argument vector; nothing reaches the real desktop.
#include "platform/system/desktop_wallpaper.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <QColor>
#include <QImage>
#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include "tests/platform/system/scoped_env.h"
#include "tests/platform/system/temp_home.h"

namespace qv::sys {
namespace {
namespace fs = std::filesystem;
using Vector = std::vector<std::string>;
using Vectors = std::vector<Vector>;

// The home folder's last part, and how each tool must receive it: a quote,
// double quotes, blanks and a backslash before a line break.
const std::string kOddName = "it's \"odd\" \\\nhome";
// The home's last part as a file URI: blanks, double quotes, the backslash and the line break are
// percent-encoded, while the apostrophe stays as it is.
const std::string kOddInUri = "it's%20%22odd%22%20%5C%0Ahome";
// The plain path inside a single-quoted GVariant string: the apostrophe and the backslash each
// take a backslash, and the line break stays raw.
const std::string kOddInGVariant = "it\\'s \"odd\" \\\\\nhome";
// The URI form inside a GVariant string: only the apostrophe still needs a backslash, since the
// percent-encoding already removed the backslash.
const std::string kOddUriInGVariant = "it\\'s%20%22odd%22%20%5C%0Ahome";

constexpr const char* kTools[] = {"gsettings", "xfconf-query", "qdbus", "dbus-send", "pcmanfm", "pcmanfm-qt"};

// The copy a desktop was given, in the forms the tools receive it.
struct Given {
  // The copy's plain path, as xfconf-query and pcmanfm receive it; the other three fields are the
  // URI and GVariant-quoted forms.
  std::string path;
  std::string uri;
  std::string pathInGVariant;
  std::string uriInGVariant;
};

using Expected = std::function<Vectors(const Given&)>;

// The expectation for cases where no tool may run at all.
Vectors nothing(const Given&) { return {}; }

// Builds the expected gsettings calls in order: picture-options first, then one set per URI key
// with the quoted URI, then one per path key with the quoted path.
Expected gsettingsWith(const std::string& schema, const std::string& option, const Vector& uriKeys,
                       const Vector& pathKeys = {}) {
  return [=](const Given& g) {
    Vectors v{{"gsettings", "set", schema, "picture-options", option}};
    for (const std::string& key : uriKeys) v.push_back({"gsettings", "set", schema, key, g.uriInGVariant});
    for (const std::string& key : pathKeys) v.push_back({"gsettings", "set", schema, key, g.pathInGVariant});
    return v;
  };
}

Expected gnomeWith(const std::string& option) {
  // GNOME gets the same URI under both the light and the dark picture keys, so each call records
  // three vectors.
  return gsettingsWith("org.gnome.desktop.background", option, {"picture-uri", "picture-uri-dark"});
}

Vector xfconf(const Vector& rest) {
  Vector v{"xfconf-query", "-c", "xfce4-desktop"};
  v.insert(v.end(), rest.begin(), rest.end());
  return v;
}

// The Plasma script is compared byte for byte; it switches every desktop to the image plugin and
// writes the image URI and the fill mode.
std::string plasmaScript(const std::string& uri, int fillMode) {
  const std::string head =
      "var all = desktops();\n"
      "for (var i = 0; i < all.length; i++) {\n"
      "  var d = all[i];\n"
      "  d.wallpaperPlugin = \"org.kde.image\";\n"
      "  d.currentConfigGroup = [\"Wallpaper\", \"org.kde.image\", \"General\"];\n";
  const std::string image = "  d.writeConfig(\"Image\", \"" + uri + "\");\n";
  const std::string fill = "  d.writeConfig(\"FillMode\", " + std::to_string(fillMode) + ");\n";
  return head + image + fill + "}\n";
}

// The cases expect fill mode 0 for Stretched, 6 for Centered and 3 for Tiled.
Expected qdbusWith(int fillMode) {
  return [=](const Given& g) {
    return Vectors{{"qdbus", "org.kde.plasmashell", "/PlasmaShell", "org.kde.PlasmaShell.evaluateScript",
                    plasmaScript(g.uri, fillMode)}};
  };
}

Expected pcmanfmWith(const std::string& program, const std::string& mode) {
  return [=](const Given& g) {
    return Vectors{{program, "--set-wallpaper=" + g.path, "--wallpaper-mode=" + mode}};
  };
}

class DesktopWallpaperTest : public ::testing::Test {
 protected:
  DesktopWallpaperTest() {
    fs::create_directories(oddHome);
    fs::create_directories(tools);
    QImage image(4, 3, QImage::Format_RGB32);
    image.fill(QColor(10, 120, 230));
    image.save(QString::fromStdString(picture.string()), "BMP");
    for (const char* tool : kTools) addTool(tool);
    addTool("xfconf-query",
            "[ \"$3\" = -l ] && echo 'Channel \"xfce4-desktop\" contains no properties.'\nexit 0");
  }

  // A stand-in tool: records its argument count, name and arguments, each
  // ended by a NUL, then runs `body`.
  void addTool(const std::string& name, const std::string& body = "") const {
    const fs::path file = tools / name;
    // printf repeats its format for each argument, so the count, the script's base name and every
    // argument are appended, each ended by a NUL.
    std::ofstream(file) << "#!/bin/sh\nprintf '%s\\0' \"$#\" \"${0##*/}\" \"$@\" >> \"$QV_TOOL_RECORD\"\n"
                        << body << "\n";
    ::chmod(file.c_str(), 0755);
  }

  // Each call is read as a count n followed by the name and n arguments. For example, fields 2,
  // gsettings, set, x give the vector {gsettings, set, x}, and i advances by 4.
  Vectors recorded() const {
    std::ifstream in(record, std::ios::binary);
    std::vector<std::string> fields;
    for (std::string field; std::getline(in, field, '\0');) fields.push_back(field);
    Vectors vectors;
    for (size_t i = 0; i < fields.size();) {
      const size_t count = std::stoul(fields[i]);
      vectors.emplace_back(fields.begin() + long(i) + 1, fields.begin() + long(i + 2 + count));
      i += 2 + count;
    }
    return vectors;
  }

  // The copies in QUORVANE_HOME/desktop, by name.
  std::vector<fs::path> copies() const {
    std::vector<fs::path> found;
    if (fs::is_directory(oddHome / "desktop"))
      for (const auto& entry : fs::directory_iterator(oddHome / "desktop")) found.push_back(entry.path());
    // Directory order is unspecified, so the names are sorted to make the front copy and
    // comparisons stable.
    std::sort(found.begin(), found.end());
    return found;
  }

  Given givenFor(const fs::path& copy) const {
    // The temporary folder's path is inserted unescaped, so only the odd last part carries the
    // escapes from the constants above.
    const std::string folder = temp.path().string() + "/";
    const std::string name = "/desktop/" + copy.filename().string();
    return {copy.string(), "file://" + folder + kOddInUri + name, "'" + folder + kOddInGVariant + name + "'",
            "'file://" + folder + kOddUriInGVariant + name + "'"};
  }

  void startAfresh() const {
    // Clears the record and the copies so that each case's expectations see only its own calls.
    fs::remove(record);
    fs::remove_all(oddHome / "desktop");
  }

  static std::string fileText(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
  }

  // temp comes first, so its path exists before the paths and environment members below are built
  // from it.
  test::TempHome temp;
  const fs::path oddHome = temp.path() / kOddName;
  const fs::path tools = temp.path() / "tools";
  const fs::path record = temp.path() / "record";
  const fs::path picture = temp.path() / "quorvane_Wallpaper.bmp";
  test::ScopedEnv home{"QUORVANE_HOME", oddHome.string()};
  test::ScopedEnv path{"PATH", tools.string()};
  test::ScopedEnv recordTo{"QV_TOOL_RECORD", record.string()};
  // With DISPLAY unset, the X root fallback must fail with "no X display" rather than touch a real
  // screen.
  test::ScopedEnv display{"DISPLAY", std::nullopt};
  // GLib's memory backend keeps any real gsettings call away from the user's stored settings.
  test::ScopedEnv gsettingsBackend{"GSETTINGS_BACKEND", "memory"};
  test::ScopedEnv choice{"QV_DESKTOP_WALLPAPER", "auto"};
  test::ScopedEnv desktop{"XDG_CURRENT_DESKTOP", "GNOME"};
  // An unset timeout leaves the default in force; the hang case sets its own timeout.
  test::ScopedEnv timeout{"QV_DESKTOP_TOOL_TIMEOUT_MS", std::nullopt};
};

TEST_F(DesktopWallpaperTest, EachDesktopGetsItsToolWithExactArguments) {
  using P = WallpaperPlacement;
  struct Case {
    const char* choice;  // QV_DESKTOP_WALLPAPER, null: unset
    const char* xdg;     // XDG_CURRENT_DESKTOP, null: unset
    P placement;
    Expected expected;
    std::string error;  // part of the error; empty: succeeds
  } cases[] = {
      {nullptr, "GNOME", P::Centered, gnomeWith("'centered'"), ""},
      {"auto", "ubuntu:GNOME", P::Tiled, gnomeWith("'wallpaper'"), ""},
      {"AUTO", "Budgie:GNOME", P::Stretched, gnomeWith("'stretched'"), ""},
      {"auto", "pantheon", P::Centered, gnomeWith("'centered'"), ""},
      {"auto", "Unity", P::Tiled, gnomeWith("'wallpaper'"), ""},
      {"auto", "X-Cinnamon", P::Tiled,
       gsettingsWith("org.cinnamon.desktop.background", "'wallpaper'", {"picture-uri"}), ""},
      {"auto", "MATE", P::Stretched,
       gsettingsWith("org.mate.background", "'stretched'", {}, {"picture-filename"}), ""},
      {"auto", "XFCE", P::Tiled,
       [](const Given& g) {
         return Vectors{xfconf({"-l"}),
                        xfconf({"-p", "/backdrop/screen0/monitor0/workspace0/last-image", "-n", "-t",
                                "string", "-s", g.path}),
                        xfconf({"-p", "/backdrop/screen0/monitor0/workspace0/image-style", "-n", "-t", "int",
                                "-s", "2"})};
       },
       ""},
      {"auto", "KDE", P::Stretched, qdbusWith(0), ""},
      {"auto", "Hyprland:kde", P::Centered, qdbusWith(6), ""},
      {"auto", "LXQt", P::Centered, pcmanfmWith("pcmanfm-qt", "center"), ""},
      {"auto", "LXDE", P::Tiled, pcmanfmWith("pcmanfm", "tile"), ""},
      {"auto", "sway", P::Centered, nothing, "no X display"},
      {nullptr, nullptr, P::Centered, nothing, "no X display"},
      {"x11root", "GNOME", P::Centered, nothing, "no X display"},
      {"gnome", "GNOME", P::Centered, nothing, "QV_DESKTOP_WALLPAPER=gnome"},
  };
  for (const Case& c : cases) {
    // The trace names the choice and the desktop, so a failing case can be told apart inside the
    // loop.
    SCOPED_TRACE(std::string(c.choice ? c.choice : "(unset)") + " " + (c.xdg ? c.xdg : "(unset)"));
    startAfresh();
    const test::ScopedEnv choiceNow("QV_DESKTOP_WALLPAPER",
                                    c.choice ? std::optional<std::string>(c.choice) : std::nullopt);
    const test::ScopedEnv xdgNow("XDG_CURRENT_DESKTOP",
                                 c.xdg ? std::optional<std::string>(c.xdg) : std::nullopt);
    const DesktopWallpaperResult result = applyDesktopWallpaper(picture.string(), c.placement);
    EXPECT_EQ(result.ok, c.error.empty()) << result.error;
    // An empty expected error is found at position 0 of any string, so this check passes on its
    // own for the successful cases.
    EXPECT_NE(result.error.find(c.error), std::string::npos) << result.error;
    const std::vector<fs::path> made = copies();
    if (result.ok) {
      EXPECT_EQ(made.size(), 1u);
    }
    // When no copy was made, an empty path is passed; failing cases expect no calls anyway, so its
    // forms are never compared.
    EXPECT_EQ(recorded(), c.expected(givenFor(made.empty() ? fs::path() : made.front())));
  }
}

TEST_F(DesktopWallpaperTest, NoneChangesNothing) {
  const test::ScopedEnv none("QV_DESKTOP_WALLPAPER", "none");
  const DesktopWallpaperResult result = applyDesktopWallpaper(picture.string(), WallpaperPlacement::Tiled);
  EXPECT_TRUE(result.ok) << result.error;
  EXPECT_TRUE(recorded().empty());
  EXPECT_TRUE(copies().empty());
}

TEST_F(DesktopWallpaperTest, XfceSetsEveryImageAndOnlyTheStylesThatExist) {
  // The listing holds two workspaces' last-image, one image-style, a color-style and a last-image
  // outside /backdrop.
  addTool("xfconf-query",
          "[ \"$3\" = -l ] && printf '%s\\n' /backdrop/screen0/monitorHDMI-1/workspace0/color-style "
          "/backdrop/screen0/monitorHDMI-1/workspace0/image-style "
          "/backdrop/screen0/monitorHDMI-1/workspace0/last-image "
          "/backdrop/screen0/monitorHDMI-1/workspace1/last-image /desktop-icons/last-image\nexit 0");
  const test::ScopedEnv xfce("XDG_CURRENT_DESKTOP", "XFCE");
  const DesktopWallpaperResult result = applyDesktopWallpaper(picture.string(), WallpaperPlacement::Centered);
  ASSERT_TRUE(result.ok) << result.error;
  const std::string copy = copies().at(0).string();
  // Every backdrop last-image is set to the copy, only the listed image-style is set (1 for
  // Centered), and existing properties get no -n -t; the color-style and /desktop-icons entries
  // are not touched.
  const Vectors expected{
      xfconf({"-l"}),
      xfconf({"-p", "/backdrop/screen0/monitorHDMI-1/workspace0/last-image", "-s", copy}),
      xfconf({"-p", "/backdrop/screen0/monitorHDMI-1/workspace0/image-style", "-s", "1"}),
      xfconf({"-p", "/backdrop/screen0/monitorHDMI-1/workspace1/last-image", "-s", copy}),
  };
  EXPECT_EQ(recorded(), expected);
}

TEST_F(DesktopWallpaperTest, KdeUsesDbusSendWithoutQdbus) {
  fs::remove(tools / "qdbus");
  const test::ScopedEnv kde("XDG_CURRENT_DESKTOP", "KDE");
  const DesktopWallpaperResult result = applyDesktopWallpaper(picture.string(), WallpaperPlacement::Tiled);
  ASSERT_TRUE(result.ok) << result.error;
  // Without qdbus, the same evaluateScript call goes through dbus-send with the script as a
  // "string:" argument, and Tiled gives fill mode 3.
  const Vectors expected{{"dbus-send", "--session", "--dest=org.kde.plasmashell", "--type=method_call",
                          "--print-reply", "/PlasmaShell", "org.kde.PlasmaShell.evaluateScript",
                          "string:" + plasmaScript(givenFor(copies().at(0)).uri, 3)}};
  EXPECT_EQ(recorded(), expected);
}

// Each call gives the desktop a new name, even when names of this very
// millisecond are taken; the copies shown before go once the desktop took
// the new one. The picture's name may differ in case.
TEST_F(DesktopWallpaperTest, EachCallGivesAFreshCopyAndRemovesTheOlder) {
  ASSERT_TRUE(applyDesktopWallpaper(picture.string(), WallpaperPlacement::Centered).ok);
  const std::vector<fs::path> first = copies();
  ASSERT_EQ(first.size(), 1u);
  const auto msecs = std::chrono::duration_cast<std::chrono::milliseconds>(
                         std::chrono::system_clock::now().time_since_epoch())
                         .count();
  std::vector<fs::path> taken;
  // Occupies every copy name for the next 200 milliseconds, so the second call has to find a name
  // outside these.
  for (auto ms = msecs; ms < msecs + 200; ++ms) {
    taken.push_back(oddHome / "desktop" / ("quorvane-wallpaper-" + std::to_string(ms) + ".bmp"));
    std::ofstream(taken.back()) << "older";
  }

  const std::string otherCase = (temp.path() / "QUORVANE_WALLPAPER.BMP").string();
  // The test expects the picture to be found despite the upper-case spelling.
  const DesktopWallpaperResult second = applyDesktopWallpaper(otherCase, WallpaperPlacement::Centered);
  ASSERT_TRUE(second.ok) << second.error;
  const std::vector<fs::path> now = copies();
  // Only the new copy may remain, so both the first copy and all the occupied names must have been
  // removed.
  ASSERT_EQ(now.size(), 1u);
  EXPECT_NE(now[0], first[0]);
  EXPECT_EQ(std::find(taken.begin(), taken.end(), now[0]), taken.end());
  EXPECT_EQ(fileText(now[0]), fileText(picture));
  const Vectors calls = recorded();
  // Each call makes three gsettings calls, so the value of the first call's picture-uri is at
  // index 1 and the second call's at index 4.
  ASSERT_EQ(calls.size(), 6u);
  EXPECT_EQ(calls[1][4], givenFor(first[0]).uriInGVariant);
  EXPECT_EQ(calls[4][4], givenFor(now[0]).uriInGVariant);
}

// A tool that refuses, crashes, hangs or is missing is reported with its
// name and words; the copy the desktop showed before stays.
TEST_F(DesktopWallpaperTest, ToolFailuresAreReportedAndKeepThePreviousCopy) {
  struct Case {
    const char* body;  // null: no gsettings at all
    std::string error;
    std::optional<std::string> timeoutMs;
  } cases[] = {
      {"echo \"No such key 'picture-uri-dark'\" >&2\nexit 1",
       "GNOME: gsettings: No such key 'picture-uri-dark'",
       {}},
      {"exit 4", "GNOME: gsettings: exited with status 4", {}},
      {"kill -KILL $$", "GNOME: gsettings: crashed", {}},
      {"exec /bin/sleep 60", "GNOME: gsettings: did not answer in time and was stopped", "300"},
      {nullptr, "GNOME: gsettings: not installed", {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.error);
    startAfresh();
    addTool("gsettings");
    // A working gsettings first gives the desktop a copy, so the failing call afterwards has an
    // earlier copy it must keep.
    ASSERT_TRUE(applyDesktopWallpaper(picture.string(), WallpaperPlacement::Stretched).ok);
    const fs::path shown = copies().at(0);
    if (c.body)
      addTool("gsettings", c.body);
    else
      fs::remove(tools / "gsettings");
    // Only the hanging case sets a timeout (300 ms), so the test does not wait on the 60-second
    // sleep.
    const test::ScopedEnv timeoutNow("QV_DESKTOP_TOOL_TIMEOUT_MS", c.timeoutMs);
    const DesktopWallpaperResult result =
        applyDesktopWallpaper(picture.string(), WallpaperPlacement::Stretched);
    EXPECT_FALSE(result.ok);
    // The error must match exactly: the desktop, the tool, then the tool's stderr text or a
    // description of how it ended.
    EXPECT_EQ(result.error, c.error);
    EXPECT_TRUE(fs::exists(shown));
  }
}

// A picture that cannot be found, read or copied is reported before any
// tool runs.
TEST_F(DesktopWallpaperTest, BadInputChangesNothing) {
  // A file with a picture's extension whose content is only text.
  const fs::path text = temp.makeFile("notes.bmp", "not a bitmap");
  struct Case {
    std::string picture;
    bool blockFolder;  // a file where the copies' folder should be
    std::string error;
  } cases[] = {
      {(temp.path() / "missing.bmp").string(), false, "picture not found: "},
      {"", false, "picture not found: "},
      {temp.path().string(), false, "picture not found: "},
      {text.string(), false, "not a picture: "},
      {picture.string(), true, "cannot make the folder "},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.picture);
    startAfresh();
    if (c.blockFolder) std::ofstream(oddHome / "desktop") << "x";
    const DesktopWallpaperResult result = applyDesktopWallpaper(c.picture, WallpaperPlacement::Centered);
    EXPECT_FALSE(result.ok);
    // rfind with position 0 checks that the error starts with the expected prefix.
    EXPECT_EQ(result.error.rfind(c.error, 0), 0u) << result.error;
    EXPECT_TRUE(recorded().empty());
    // Removes the blocking file so that the next case can make the folder.
    fs::remove(oddHome / "desktop");
  }
}

}  // namespace
}  // namespace qv::sys
