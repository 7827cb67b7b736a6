// The X root window wallpaper on a private Xvfb: the root shows the picture
// laid as asked, the root pixmap properties name the new pixmap, and the
// pixmap set the time before is freed. Skipped where Xvfb is not installed.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QColor>
#include <QImage>
#include <QStandardPaths>
#include <string>
#include <vector>

#include "platform/system/desktop_wallpaper.h"
#include "tests/platform/system/scoped_env.h"
#include "tests/platform/system/temp_home.h"

// Xlib last: its macros (None, Bool) would clash with Qt's names.
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

// Passed to posix_spawn so that Xvfb gets the test's own environment.
extern char** environ;

namespace qv::sys {
namespace {

// The screen size the placements are checked against; a 3x2 picture centred in it starts at ((64 -
// 3) / 2, (48 - 2) / 2) = (30, 23).
constexpr int kWidth = 64, kHeight = 48;

// An Xvfb of its own on the first free display; display() is empty when
// it could not start.
class Xvfb {
 public:
  // Starts Xvfb with -displayfd pointing at a pipe and reads the display number it writes there;
  // any failure leaves display_ empty.
  Xvfb() {
    const std::string program = QStandardPaths::findExecutable("Xvfb").toStdString();
    int ready[2];
    if (program.empty() || ::pipe(ready) != 0) return;
    const std::string fd = std::to_string(ready[1]);
    const std::string screen = std::to_string(kWidth) + "x" + std::to_string(kHeight) + "x24";
    // The 24-bit depth is why rootPixel keeps only the low 24 bits; -nolisten tcp limits Xvfb to
    // local connections.
    std::vector<std::string> args{program, "-displayfd", fd, "-screen", "0", screen, "-nolisten", "tcp"};
    std::vector<char*> argv;
    for (std::string& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t quiet;
    posix_spawn_file_actions_init(&quiet);
    // Xvfb's stdout and stderr go to /dev/null so that they stay out of the test output.
    posix_spawn_file_actions_addopen(&quiet, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&quiet, 2, "/dev/null", O_WRONLY, 0);
    // pid_ is forced to -1 on failure, so nothing is read and the destructor kills nothing.
    if (posix_spawn(&pid_, argv[0], &quiet, nullptr, argv.data(), environ) != 0) pid_ = -1;
    posix_spawn_file_actions_destroy(&quiet);
    ::close(ready[1]);
    // Xvfb writes its display number once it accepts connections.
    char c = 0;
    std::string number;
    while (pid_ > 0 && ::read(ready[0], &c, 1) == 1 && c != '\n') number += c;
    ::close(ready[0]);
    // With no digits read (Xvfb died, or EOF), display_ stays empty and SetUp skips the test.
    if (!number.empty()) display_ = ":" + number;
  }
  ~Xvfb() {
    // Only a started Xvfb is terminated, then reaped so that no zombie remains.
    if (pid_ <= 0) return;
    ::kill(pid_, SIGTERM);
    ::waitpid(pid_, nullptr, 0);
  }
  Xvfb(const Xvfb&) = delete;
  Xvfb& operator=(const Xvfb&) = delete;

  const std::string& display() const { return display_; }

 private:
  pid_t pid_ = -1;
  std::string display_;
};

// Returning 0 swallows the X error, where the default handler would end the process.
int ignoreErrors(Display*, XErrorEvent*) { return 0; }

class RootWindowWallpaperTest : public ::testing::Test {
 protected:
  // With no Xvfb, GTEST_SKIP ends SetUp and the test body is not run.
  void SetUp() override {
    if (xvfb.display().empty()) GTEST_SKIP() << "no Xvfb to paint on";
    viewer = XOpenDisplay(xvfb.display().c_str());
    ASSERT_NE(viewer, nullptr);
    root = DefaultRootWindow(viewer);
  }
  void TearDown() override {
    if (viewer) XCloseDisplay(viewer);
  }

  // Reads one root pixel; ~0ul cannot match any 24-bit colour, so a failed read fails the
  // comparison.
  unsigned long rootPixel(int x, int y) const {
    XImage* image = XGetImage(viewer, root, x, y, 1, 1, AllPlanes, ZPixmap);
    const unsigned long pixel = image ? XGetPixel(image, 0, 0) & 0xFFFFFFul : ~0ul;
    if (image) XDestroyImage(image);
    return pixel;
  }

  // Returns the single PIXMAP value of the named root property, or None when the property is
  // missing, has another type or holds no item.
  Pixmap pixmapProperty(const char* name) const {
    Atom type = None;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    Pixmap pixmap = None;
    if (XGetWindowProperty(viewer, root, XInternAtom(viewer, name, False), 0, 1, False, XA_PIXMAP, &type,
                           &format, &count, &after, &data) == Success &&
        type == XA_PIXMAP && count == 1)
      pixmap = *reinterpret_cast<const Pixmap*>(data);
    if (data) XFree(data);
    return pixmap;
  }

  // XGetGeometry waits for its reply, so the error for a freed pixmap arrives while the quiet
  // handler is installed, and it yields 0.
  bool pixmapExists(Pixmap pixmap) const {
    const XErrorHandler previous = XSetErrorHandler(ignoreErrors);
    Window r;
    int x, y;
    unsigned w, h, border, depth;
    const bool exists = XGetGeometry(viewer, pixmap, &r, &x, &y, &w, &h, &border, &depth) != 0;
    XSetErrorHandler(previous);
    return exists;
  }

  // The declaration order matters: `display` reads xvfb.display(), so xvfb must be constructed
  // first.
  Xvfb xvfb;
  test::TempHome home;
  // Both variables are set for the life of the fixture and put back afterwards.
  test::ScopedEnv display{"DISPLAY", xvfb.display()};
  test::ScopedEnv choice{"QV_DESKTOP_WALLPAPER", "x11root"};
  Display* viewer = nullptr;
  Window root = 0;
};

// A 3x2 picture of six colours.
constexpr unsigned long kColours[2][3] = {{0xFF0000, 0x00FF00, 0x0000FF}, {0xFFFF00, 0x00FFFF, 0xFF00FF}};

TEST_F(RootWindowWallpaperTest, RootShowsThePictureAndTheOldPixmapIsFreed) {
  QImage image(3, 2, QImage::Format_RGB32);
  for (int y = 0; y < 2; ++y)
    for (int x = 0; x < 3; ++x) image.setPixel(x, y, QRgb(0xFF000000u | kColours[y][x]));
  // makeFile creates the folders; the "x" it writes is then overwritten by image.save.
  const std::string picture = home.makeFile("Windows/quorvane_Wallpaper.bmp").string();
  ASSERT_TRUE(image.save(QString::fromStdString(picture), "BMP"));

  struct Point {
    int x, y;
    unsigned long colour;
  };
  struct Case {
    WallpaperPlacement placement;
    std::vector<Point> points;
  } cases[] = {
      {WallpaperPlacement::Tiled, {{0, 0, kColours[0][0]}, {4, 1, kColours[1][1]}, {63, 47, kColours[1][0]}}},
      // At (30, 23): the corner of a 3x2 picture centred in 64x48.
      {WallpaperPlacement::Centered,
       {{30, 23, kColours[0][0]}, {32, 24, kColours[1][2]}, {0, 0, 0}, {63, 47, 0}}},
      {WallpaperPlacement::Stretched,
       {{0, 0, kColours[0][0]}, {63, 0, kColours[0][2]}, {63, 47, kColours[1][2]}}},
  };
  // The pixmap shown by the previous placement; from the second placement on it must have been
  // freed.
  Pixmap before = None;
  for (const Case& c : cases) {
    SCOPED_TRACE(int(c.placement));
    const DesktopWallpaperResult result = applyDesktopWallpaper(picture, c.placement);
    ASSERT_TRUE(result.ok) << result.error;
    for (const Point& p : c.points) EXPECT_EQ(rootPixel(p.x, p.y), p.colour) << p.x << "," << p.y;
    const Pixmap shown = pixmapProperty("_XROOTPMAP_ID");
    EXPECT_NE(shown, Pixmap(None));
    // Both root properties must name the same pixmap.
    EXPECT_EQ(pixmapProperty("ESETROOT_PMAP_ID"), shown);
    EXPECT_TRUE(pixmapExists(shown));
    if (before != None) {
      EXPECT_FALSE(pixmapExists(before));
    }
    before = shown;
  }
}

}  // namespace
}  // namespace qv::sys
