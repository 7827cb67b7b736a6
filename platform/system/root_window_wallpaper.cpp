// Root window painting with Xlib. The picture is composed by the show's
// renderer, turned into the root visual's pixels and put into a pixmap of the
// root's depth; the connection then closes with RetainPermanent so the
// pixmap stays. The property _QUORVANE_ROOTPMAP_ID marks the pixmap as ours:
// next time, when the root properties still name it, its retained resources
// are freed with XKillClient, as root setters do with theirs.
#include "platform/system/root_window_wallpaper.h"

#include <QFile>
#include <QImage>
#include <bit>
#include <cstdlib>
#include <memory>

#include "platform/xshow/render/renderer.h"
#include "platform/xshow/widget/picture_decoder.h"

// Xlib last: its macros (None, Bool, Status) would clash with Qt's names.
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

namespace qv::sys {
namespace {

constexpr const char* kOurPixmapProperty = "_QUORVANE_ROOTPMAP_ID";
constexpr const char* kPixmapProperties[] = {"_XROOTPMAP_ID", "ESETROOT_PMAP_ID", kOurPixmapProperty};

DesktopWallpaperResult failed(const std::string& why) { return {false, "X root window: " + why}; }

struct DisplayCloser {
  void operator()(Display* display) const { XCloseDisplay(display); }
};
using DisplayPtr = std::unique_ptr<Display, DisplayCloser>;

struct ImageDestroyer {
  void operator()(XImage* image) const { XDestroyImage(image); }
};
using XImagePtr = std::unique_ptr<XImage, ImageDestroyer>;

// Records X errors instead of letting Xlib's default handler end the
// program. The handler is process-wide, as Xlib has it; the previous one
// comes back when the trap goes.
class XErrorTrap {
 public:
  XErrorTrap() : previous_(XSetErrorHandler(&XErrorTrap::record)) { failed_ = false; }
  ~XErrorTrap() { XSetErrorHandler(previous_); }
  XErrorTrap(const XErrorTrap&) = delete;
  XErrorTrap& operator=(const XErrorTrap&) = delete;

  // True when a request sent so far was refused.
  bool failedAfterSync(Display* display) const {
    XSync(display, False);
    return failed_;
  }

 private:
  static int record(Display*, XErrorEvent*) {
    failed_ = true;
    return 0;
  }
  static inline bool failed_ = false;
  XErrorHandler previous_;
};

xshow::BackgroundPlacement backgroundPlacement(WallpaperPlacement placement) {
  switch (placement) {
    case WallpaperPlacement::Centered: return xshow::BackgroundPlacement::Centered;
    case WallpaperPlacement::Tiled: return xshow::BackgroundPlacement::Tiled;
    case WallpaperPlacement::Stretched: break;
  }
  return xshow::BackgroundPlacement::Stretched;
}

xshow::Image composeRoot(const xshow::Image& picture, WallpaperPlacement placement, int width, int height) {
  xshow::Scene scene;
  scene.backgroundPicture = &picture;
  scene.placement = backgroundPlacement(placement);
  xshow::Image root;
  xshow::composeScene(scene, width, height, root);
  return root;
}

// An 8-bit channel value scaled into a true-colour visual's mask.
unsigned long channel(uint32_t value, unsigned long mask) {
  if (mask == 0) return 0;
  const int bits = std::popcount(mask);
  const unsigned long scaled = bits >= 8 ? value << (bits - 8) : value >> (8 - bits);
  return (scaled << std::countr_zero(mask)) & mask;
}

unsigned long pixelValue(uint32_t rgb, const Visual* visual) {
  return channel((rgb >> 16) & 0xFF, visual->red_mask) | channel((rgb >> 8) & 0xFF, visual->green_mask) |
         channel(rgb & 0xFF, visual->blue_mask);
}

XImagePtr toXImage(Display* display, Visual* visual, int depth, const xshow::Image& frame) {
  XImagePtr image(XCreateImage(display, visual, unsigned(depth), ZPixmap, 0, nullptr, unsigned(frame.width),
                               unsigned(frame.height), 32, 0));
  if (!image) return nullptr;
  image->data = static_cast<char*>(std::malloc(size_t(image->bytes_per_line) * size_t(frame.height)));
  if (!image->data) return nullptr;
  for (int y = 0; y < frame.height; ++y)
    for (int x = 0; x < frame.width; ++x) XPutPixel(image.get(), x, y, pixelValue(frame.row(y)[x], visual));
  return image;
}

// The pixmap a root property names; None when it is absent or of another type.
Pixmap pixmapProperty(Display* display, Window root, const char* name) {
  const Atom atom = XInternAtom(display, name, True);
  if (atom == None) return None;
  Atom type = None;
  int format = 0;
  unsigned long count = 0, after = 0;
  unsigned char* data = nullptr;
  Pixmap pixmap = None;
  if (XGetWindowProperty(display, root, atom, 0, 1, False, XA_PIXMAP, &type, &format, &count, &after,
                         &data) == Success &&
      type == XA_PIXMAP && format == 32 && count == 1)
    pixmap = *reinterpret_cast<const Pixmap*>(data);
  if (data) XFree(data);
  return pixmap;
}

// The pixmap this function set last time when the root still shows it.
Pixmap ourPixmapStillShown(Display* display, Window root) {
  const Pixmap ours = pixmapProperty(display, root, kOurPixmapProperty);
  for (const char* name : kPixmapProperties)
    if (pixmapProperty(display, root, name) != ours) return None;
  return ours;
}

void publish(Display* display, Window root, Pixmap pixmap) {
  XSetWindowBackgroundPixmap(display, root, pixmap);
  XClearWindow(display, root);
  for (const char* name : kPixmapProperties)
    XChangeProperty(display, root, XInternAtom(display, name, False), XA_PIXMAP, 32, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(&pixmap), 1);
}

DesktopWallpaperResult paint(Display* display, const XErrorTrap& trap, const xshow::Image& picture,
                             WallpaperPlacement placement) {
  const int screen = DefaultScreen(display);
  const Window root = RootWindow(display, screen);
  Visual* visual = DefaultVisual(display, screen);
  const int depth = DefaultDepth(display, screen);
  if (visual->c_class != TrueColor && visual->c_class != DirectColor)
    return failed("the screen is not true colour");
  const int width = DisplayWidth(display, screen), height = DisplayHeight(display, screen);
  const XImagePtr image = toXImage(display, visual, depth, composeRoot(picture, placement, width, height));
  if (!image) return failed("not enough memory for the picture");

  const Pixmap previous = ourPixmapStillShown(display, root);
  const Pixmap pixmap = XCreatePixmap(display, root, unsigned(width), unsigned(height), unsigned(depth));
  const GC gc = XCreateGC(display, pixmap, 0, nullptr);
  XPutImage(display, pixmap, gc, image.get(), 0, 0, 0, 0, unsigned(width), unsigned(height));
  XFreeGC(display, gc);
  // Refused (no memory on the server): closing the connection frees what it made.
  if (trap.failedAfterSync(display)) return failed("the X server refused the picture");
  publish(display, root, pixmap);
  if (previous != None) XKillClient(display, previous);
  XSetCloseDownMode(display, RetainPermanent);
  XSync(display, False);  // an error freeing the old pixmap leaves the new one standing
  return {true, {}};
}

}  // namespace

DesktopWallpaperResult paintRootWindow(const std::filesystem::path& picture, WallpaperPlacement placement) {
  const XErrorTrap trap;  // outlives the connection, so closing it cannot end the program
  const DisplayPtr display(XOpenDisplay(nullptr));
  if (!display) return failed("no X display");
  const QImage image(QFile::decodeName(picture.c_str()));
  if (image.isNull()) return failed("cannot read " + picture.string());
  return paint(display.get(), trap, xshow::ImageFromQImage(image), placement);
}

}  // namespace qv::sys
