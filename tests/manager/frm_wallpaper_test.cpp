// The wallpaper setter on a temporary machine, with the desktop's own
// setting recorded: each placement's record in the bitmap, the registry and
// win.ini, the same bitmap replaced by a second picture, Cancel changing
// nothing, pictures that cannot be read, a bitmap that cannot be written
// (nothing recorded, the window stays) and a desktop that refuses.
#include "manager/forms/frm_wallpaper.h"

#include <QFile>
#include <QImage>
#include <QImageReader>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QRadioButton>
#include <gtest/gtest.h>

#include <filesystem>

#include "controls/qvbutton.h"
#include "controls/registro.h"
#include "controls/varios.h"
#include "manager/core/mod_screen_saver.h"
#include "manager/language/language_text.h"
#include "tests/platform/system/temp_home.h"
#include "tests/qt_application.h"
#include "tests/support/scripted_dialogs.h"

namespace qv::manager {
namespace {

namespace fs = std::filesystem;

// One call the window made to the desktop callback, with the path and placement it passed; the
// tests collect them in `desktop` to check what reached the desktop, or that nothing did.
struct DesktopCall {
  std::string path;
  sys::WallpaperPlacement placement;
};

// Each test gets a temporary home holding an install folder and a Windows folder, the shipped
// languages file, English as the language, and the wallpaper window declared with a desktop
// callback that records every call.
class FrmWallpaperTest : public ::testing::Test {
 protected:
  void SetUp() override {
    install = home.path() / "Program Files" / "Quorvane";
    fs::create_directories(install);
    fs::create_directories(home.path() / "Windows");
    // With the shipped languages file, LanguageText and the window's captions find their English
    // texts; TheTitleComesFromTheLanguage also writes a section of its own into it.
    fs::copy_file(QV_SOURCE_DIR "/assets/languages.ini", install / "languages.ini");
    state = ProgramStateFor(QString::fromStdString(install.string()));
    state.languageName = "English";
    // Every load builds a new FrmWallpaper. Its callback appends to `desktop` and returns whatever
    // desktopAnswer holds when it is called, so a test can change the answer before it opens the
    // window.
    windows.Declare(kWallpaperWindow, [this] {
      return new FrmWallpaper(context, [this](const std::string& path, sys::WallpaperPlacement placement) {
        desktop.push_back({path, placement});
        return desktopAnswer;
      });
    });
  }
  // Unloads any window a test left open, such as the one kept after a failed bitmap write.
  void TearDown() override { windows.UnloadAll(); }

  // Find gives null once the window is unloaded; the tests take that null to mean OK, Cancel,
  // Close, Escape or Enter closed it.
  FrmWallpaper* setter() { return static_cast<FrmWallpaper*>(windows.Find(kWallpaperWindow)); }
  // Loads the window and hands it the picture and the starting placement `tipo`, returning
  // SetAsWallpaper's answer, which is false for an unreadable or missing picture.
  bool open(const QString& picture, int tipo = 0) {
    return static_cast<FrmWallpaper*>(windows.Load(kWallpaperWindow))->SetAsWallpaper(picture, tipo);
  }
  // Emits the named button's Click signal directly, as a click on it would.
  void press(const char* button) { emit setter()->controls().get<controls::QVButton>(button)->Click(); }
  // Saves a one-colour picture of the given size into the home folder; with a null format QImage
  // picks the format from the extension (".png", ".bmp"). A failed save is flagged without
  // stopping the test.
  QString picture(const char* name, QSize size, const char* format) {
    const QString path = QString::fromStdString((home.path() / name).string());
    QImage image(size, QImage::Format_RGB32);
    image.fill(qRgb(40, 90, 160));
    EXPECT_TRUE(image.save(path, format));
    return path;
  }
  // Tests compare the result with "Not Found" to show a value was never written.
  QString registry(const char* value) {
    return GetRegValue(reg::Root::CurrentUser, "Control Panel\\Desktop", value);
  }
  // Reads the [desktop] section of win.ini in the Windows folder, giving "-" when the key is
  // missing.
  QString winIni(const char* key) { return ReadINI(WindowsFolder() + "win.ini", "desktop", key, "-"); }
  QString text(const char* key) { return LanguageText(state, key); }

  test::TempHome home;
  fs::path install;
  ProgramState state;
  test::ScriptedDialogs dialogs;
  controls::WindowRegister windows;
  // Members are built in declaration order, so state, dialogs and windows exist before context
  // binds to them.
  ManagerContext context{state, dialogs, windows};
  std::vector<DesktopCall> desktop;
  // The desktop accepts by default.
  sys::DesktopWallpaperResult desktopAnswer{.ok = true};
};

// Options map to records: 2 (tiled) gives TileWallpaper "1" and WallpaperStyle "0", 1 (stretched)
// gives "0" and "2", and 0 (centred) gives "0" and "0". The window is reopened each round because
// OK closed it.
TEST_F(FrmWallpaperTest, EachPlacementIsRecordedInTheRegistryWinIniAndOnTheDesktop) {
  struct Case {
    int option;
    const char* tile;
    const char* style;
    sys::WallpaperPlacement placement;
  };
  const QString jpeg = picture("holiday.jpg", QSize(64, 48), "JPG");
  for (const Case& c : {Case{2, "1", "0", sys::WallpaperPlacement::Tiled},
                        Case{1, "0", "2", sys::WallpaperPlacement::Stretched},
                        Case{0, "0", "0", sys::WallpaperPlacement::Centered}}) {
    SCOPED_TRACE(c.option);
    ASSERT_TRUE(open(jpeg));
    // open passes `tipo` 0 by default, so every round starts on the centred option.
    EXPECT_EQ(setter()->Chosen(), 0) << "the centred placement is chosen first";
    EXPECT_TRUE(setter()->isVisible());
    setter()->Choose(c.option);
    press("wall_OK");
    EXPECT_EQ(setter(), nullptr) << "OK closes the window";
    EXPECT_EQ(registry("TileWallpaper"), c.tile);
    EXPECT_EQ(registry("WallpaperStyle"), c.style);
    EXPECT_EQ(winIni("TileWallpaper"), c.tile);
    EXPECT_EQ(winIni("WallpaperStyle"), c.style);
    // Guards desktop.back() below.
    ASSERT_FALSE(desktop.empty());
    EXPECT_EQ(desktop.back().placement, c.placement);
  }
  // The last round was the centred one; all three rounds wrote the same bitmap path.
  const QString bitmap = FrmWallpaper::BitmapPath();
  EXPECT_EQ(bitmap, WindowsFolder() + "quorvane_Wallpaper.bmp");
  EXPECT_EQ(registry("Wallpaper"), bitmap);
  // win.ini and the desktop get the short form of the path, while the registry keeps the full one.
  EXPECT_EQ(winIni("wallpaper"), ShortPath(bitmap));
  EXPECT_EQ(QString::fromStdString(desktop.back().path), ShortPath(bitmap));
  QImageReader written(bitmap);
  EXPECT_EQ(written.format(), "bmp") << "the JPEG is converted";
  EXPECT_EQ(written.size(), QSize(64, 48));
  EXPECT_EQ(dialogs.shown.size(), 0u);
}

// The second picture is itself a BMP; it must still replace the bitmap, which then takes its size.
TEST_F(FrmWallpaperTest, ASecondPictureReplacesTheSameBitmap) {
  for (const auto& [name, size] : {std::pair{"one.png", QSize(30, 20)}, std::pair{"two.bmp", QSize(50, 10)}}) {
    ASSERT_TRUE(open(picture(name, size, nullptr)));
    press("wall_OK");
    EXPECT_EQ(QImageReader(FrmWallpaper::BitmapPath()).size(), size);
  }
  // The source pictures lie in the home folder itself, so only bitmaps in the Windows folder are
  // counted.
  int bitmaps = 0;
  for (const auto& entry : fs::directory_iterator(home.path() / "Windows"))
    bitmaps += entry.path().extension() == ".bmp";
  EXPECT_EQ(bitmaps, 1) << "one bitmap, no temporary files left";
}

// Each button is tried after opening with placement 2, so any write would have left TileWallpaper
// at "1".
TEST_F(FrmWallpaperTest, CancelAndCloseChangeNothing) {
  const QString jpeg = picture("holiday.jpg", QSize(8, 8), "JPG");
  for (const char* button : {"Wall_Cancel", "Cerrar"}) {
    ASSERT_TRUE(open(jpeg, 2));
    EXPECT_EQ(setter()->Chosen(), 2);
    press(button);
    EXPECT_EQ(setter(), nullptr) << button;
  }
  EXPECT_FALSE(QFile::exists(FrmWallpaper::BitmapPath()));
  EXPECT_EQ(registry("Wallpaper"), "Not Found");
  EXPECT_FALSE(QFile::exists(WindowsFolder() + "win.ini"));
  EXPECT_TRUE(desktop.empty());
}

// A text file named .jpg gets the "supported formats" message under the program title; a missing
// file gets a different message, whose title ends in " Error" and whose text is only checked to be
// non-empty.
TEST_F(FrmWallpaperTest, APictureThatCannotBeReadIsReportedAndNothingWritten) {
  const QString fake = QString::fromStdString(home.makeFile("fake.jpg", "not a picture").string());
  EXPECT_FALSE(open(fake));
  EXPECT_EQ(setter(), nullptr);
  ASSERT_EQ(dialogs.shown.size(), 1u);
  EXPECT_EQ(dialogs.shown[0].text, "Only BMP, JPG or GIF image files are supported to set them as wallpaper");
  EXPECT_EQ(dialogs.shown[0].title, state.programTitle);

  EXPECT_FALSE(open(QString::fromStdString((home.path() / "missing.jpg").string())));
  ASSERT_EQ(dialogs.shown.size(), 2u);
  EXPECT_FALSE(dialogs.shown[1].text.isEmpty());
  EXPECT_EQ(dialogs.shown[1].title, state.programTitle + " Error");
  EXPECT_FALSE(QFile::exists(FrmWallpaper::BitmapPath()));
  EXPECT_EQ(registry("Wallpaper"), "Not Found");
}

// A folder where the bitmap belongs: the bitmap cannot be written.
TEST_F(FrmWallpaperTest, ABitmapThatCannotBeWrittenRecordsNothingAndKeepsTheWindow) {
  // A directory occupies the bitmap's path, so writing the bitmap fails.
  fs::create_directories(FrmWallpaper::BitmapPath().toStdString());
  ASSERT_TRUE(open(picture("holiday.jpg", QSize(8, 8), "JPG"), 2));
  press("wall_OK");
  ASSERT_NE(setter(), nullptr) << "the window stays open";
  ASSERT_EQ(dialogs.shown.size(), 1u);
  // Only the language text's first line, the part before the literal "\n", is compared, since the
  // message shown may go on past it.
  EXPECT_TRUE(dialogs.shown[0].text.startsWith(text("MsgWallpaperNotSaved").section("\\n", 0, 0)));
  EXPECT_EQ(registry("Wallpaper"), "Not Found");
  EXPECT_EQ(registry("TileWallpaper"), "Not Found");
  EXPECT_FALSE(QFile::exists(WindowsFolder() + "win.ini"));
  EXPECT_TRUE(desktop.empty());
}

// The desktop's error text must appear in the dialog. The window still closes, and the registry
// still holds the bitmap path.
TEST_F(FrmWallpaperTest, ADesktopThatRefusesIsReported) {
  desktopAnswer = {.ok = false, .error = "GNOME: gsettings: No such schema"};
  ASSERT_TRUE(open(picture("holiday.jpg", QSize(8, 8), "JPG")));
  press("wall_OK");
  EXPECT_EQ(setter(), nullptr);
  ASSERT_EQ(dialogs.shown.size(), 1u);
  EXPECT_TRUE(dialogs.shown[0].text.contains("GNOME: gsettings: No such schema"));
  EXPECT_EQ(registry("Wallpaper"), FrmWallpaper::BitmapPath()) << "the machine's record is kept";
}

// Only a release at (2, 2) is sent to label 1, with no press before it, and that alone must choose
// option 1.
TEST_F(FrmWallpaperTest, ClickingALabelChoosesItsOptionAndTheTextsAreTranslated) {
  ASSERT_TRUE(open(picture("holiday.jpg", QSize(8, 8), "JPG")));
  auto* label = setter()->controls().get<QWidget>("Lbl_Opcion", 1);
  QMouseEvent release(QEvent::MouseButtonRelease, QPointF(2, 2), QPointF(2, 2), Qt::LeftButton, Qt::NoButton,
                      Qt::NoModifier);
  QApplication::sendEvent(label, &release);
  EXPECT_EQ(setter()->Chosen(), 1);
  EXPECT_EQ(setter()->controls().get<controls::QVButton>("Forma")->Caption(), "How do you want your wallpaper?");
  EXPECT_TRUE(setter()->windowFlags() & Qt::WindowStaysOnTopHint);
}

// The window's title (the name people and the desktop find it by) is the
// language's; a file without the key keeps the designed one.
TEST_F(FrmWallpaperTest, TheTitleComesFromTheLanguage) {
  // The "Mine" section holds only Wallpaper.Forma.cap, yet its expected title is the designed one,
  // so that key does not set the title.
  WriteINI(LanguagesFile(state), "Mine", "Wallpaper.Forma.cap", "Mine");
  const struct {
    const char* language;
    const char* title;
  } cases[] = {{"English", "Wallpaper options"},
               {"Spanish", "Opciones del fondo de escritorio"},
               {"Mine", "Opciones del Wallpaper"}};
  for (const auto& c : cases) {
    state.languageName = c.language;
    // Unloading after each check makes the next Load build the window again under the new
    // languageName.
    EXPECT_EQ(windows.Load(kWallpaperWindow)->windowTitle(), c.title) << c.language;
    windows.Unload(kWallpaperWindow);
  }
}

// Centred on the configuration window, whichever window is active then:
// none (another program has the focus) or another one.
TEST_F(FrmWallpaperTest, OpensCentredOnTheConfigurationWindow) {
  // A plain Form stands as the configuration window. For geometry 260, 140, 520, 420,
  // QRect::center gives (519, 349), which the wallpaper window's centre must match.
  windows.Declare(kConfigWindow, [] { return new controls::Form; });
  controls::Form* config = windows.Load(kConfigWindow);
  config->setGeometry(260, 140, 520, 420);
  config->show();
  QWidget other;
  other.setGeometry(0, 0, 100, 80);
  other.show();
  const QString jpeg = picture("holiday.jpg", QSize(8, 8), "JPG");
  // The first round has no active window, the second an unrelated one at the top-left corner.
  for (QWidget* active : {static_cast<QWidget*>(nullptr), &other}) {
    SCOPED_TRACE(active ? "another window active" : "no window active");
    QApplication::setActiveWindow(active);
    ASSERT_TRUE(open(jpeg));
    EXPECT_EQ(setter()->geometry().center(), config->geometry().center());
    // Cancel closes the window so the next open positions a new one.
    press("Wall_Cancel");
  }
}

// Keys are sent to option 2's control, not the form, so Enter and Escape must work with the focus
// on a child.
TEST_F(FrmWallpaperTest, EnterIsOkAndEscapeIsCancelWhereverTheFocusIs) {
  const QString jpeg = picture("holiday.jpg", QSize(8, 8), "JPG");
  const auto key = [this](int qtKey, const char* text) {
    QWidget* focus = setter()->controls().get<QWidget>("Opcion", 2);
    QKeyEvent press(QEvent::KeyPress, qtKey, Qt::NoModifier, QString::fromLatin1(text));
    QApplication::sendEvent(focus, &press);
  };
  // The window opens on placement 2, which is tiled, so Enter acting as OK records TileWallpaper
  // "1".
  ASSERT_TRUE(open(jpeg, 2));
  key(Qt::Key_Escape, "\x1b");
  EXPECT_EQ(setter(), nullptr) << "Escape closes the window";
  EXPECT_FALSE(QFile::exists(FrmWallpaper::BitmapPath())) << "as Cancel: nothing written";
  ASSERT_TRUE(open(jpeg, 2));
  key(Qt::Key_Return, "\r");
  EXPECT_EQ(setter(), nullptr) << "Enter closes the window";
  EXPECT_EQ(registry("TileWallpaper"), "1") << "as OK: the chosen placement recorded";
}

}  // namespace
}  // namespace qv::manager
