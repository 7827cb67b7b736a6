// Background painting: random colour classes, the gradient strips and their
// files, alternation, textures in turn with their placement, and the solid
// colour (also for a texture theme without textures), checked in the frame
// the transition control composes.
#include <gtest/gtest.h>

#include <QApplication>
#include <QColor>
#include <QImage>
#include <QPainter>
#include <QTemporaryDir>
#include <algorithm>
#include <cmath>
#include <optional>
#include <list>
#include <set>
#include <vector>

#include "controls/system_colors.h"
#include "platform/xshow/widget/xshow.h"
#include "saver/background.h"
#include "saver/random_color.h"
#include "saver/theme_settings.h"
#include "tests/qt_application.h"

namespace qv::saver {
namespace {

// The largest double below 1.0, so a draw of it lands at the top end of a class's range.
const double kAlmostOne = std::nextafter(1.0, 0.0);

struct Rgb {
  int red, green, blue;
};
// Unpacks a packed colour with red in the lowest byte, then green, then blue.
Rgb split(qint32 c) { return {c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF}; }
Rgb pixelRgb(uint32_t p) { return {int(qRed(p)), int(qGreen(p)), int(qBlue(p))}; }
bool allBelow(Rgb c, int limit) { return c.red < limit && c.green < limit && c.blue < limit; }

// --- random colours ------------------------------------------------------

TEST(RandomColor, ChannelOfEachClassAtTheEndsOfTheDraw) {
  // Each case pairs a colour class and a draw in [0, 1) with the channel value expected; together
  // they pin the ranges 0–84, 85–170, 170–255 and 0–254, and show that classes outside 0–3 give 0.
  struct Case {
    int intensidad;
    double r;
    int channel;
  } const cases[] = {
      {0, 0.0, 0},   {0, kAlmostOne, 84},  {1, 0.0, 85},  {1, kAlmostOne, 170},
      {2, 0.0, 170}, {2, kAlmostOne, 255}, {3, 0.0, 0},   {3, kAlmostOne, 254},
      {4, 0.5, 0},   {-1, 0.5, 0},
  };
  for (const Case& c : cases)
    EXPECT_EQ(RandomChannel(c.intensidad, c.r), c.channel) << "class " << c.intensidad << " r " << c.r;
}

TEST(RandomColor, ManyDrawsStayInTheClassRange) {
  // Every value of the range comes out, the ends included: the light class
  // reaches 255, the any-colour class never does.
  struct Case {
    int intensidad, low, high;
  } const cases[] = {{0, 0, 84}, {1, 85, 170}, {2, 170, 255}, {3, 0, 254}};
  RandomColors colors;
  for (const Case& c : cases) {
    int lowest = 255, highest = 0;
    // 20000 colours give 60000 channel values over ranges of at most 255 values, enough to reach
    // both ends of every range.
    for (int i = 0; i < 20000; ++i) {
      const Rgb rgb = split(colors.GetRndColor(c.intensidad));
      for (int channel : {rgb.red, rgb.green, rgb.blue}) {
        lowest = std::min(lowest, channel);
        highest = std::max(highest, channel);
      }
    }
    EXPECT_EQ(lowest, c.low) << "class " << c.intensidad;
    EXPECT_EQ(highest, c.high) << "class " << c.intensidad;
  }
  EXPECT_EQ(colors.GetRndColor(4), 0);
  EXPECT_EQ(colors.GetRndColor(-1), 0);
}

// Reseeding with a clock that does not move must not repeat the draws: the
// three channels of a colour and successive colours stay separate.
TEST(RandomColor, FrozenClockStillGivesSeparateDraws) {
  for (int intensidad : {0, 1, 2, 3}) {
    // The generator has a fixed seed and the clock always returns the same value, so any variety
    // must come from the generator itself.
    RandomColors colors(RandomGenerator(42), [] { return quint32(12345); });
    std::set<qint32> seen;
    int greyColours = 0;
    for (int i = 0; i < 50; ++i) {
      const qint32 c = colors.GetRndColor(intensidad);
      const Rgb rgb = split(c);
      seen.insert(c);
      if (rgb.red == rgb.green && rgb.green == rgb.blue) ++greyColours;
    }
    // At least 41 of the 50 colours must differ, and fewer than 5 may have three equal channels.
    EXPECT_GT(seen.size(), 40u) << "class " << intensidad;
    EXPECT_LT(greyColours, 5) << "class " << intensidad;
  }
}

// --- the painter ---------------------------------------------------------

const QSize kScreen(320, 200);
const controls::Color kRed = controls::packRgb(255, 0, 0), kBlue = controls::packRgb(0, 0, 255);

enum class Orientation { Horizontal, Vertical, Other };

// Which way the colour of a full-screen gradient runs.
Orientation orientationOf(const xshow::Image& f) {
  // A gradient from red to blue running along x gives topLeft red, topRight blue and bottomLeft
  // red, so it counts as Horizontal; a solid frame, or one whose colour runs diagonally, is Other.
  const uint32_t topLeft = f.row(0)[0], topRight = f.row(0)[f.width - 1], bottomLeft = f.row(f.height - 1)[0];
  if (topLeft != topRight && topLeft == bottomLeft) return Orientation::Horizontal;
  if (topLeft == topRight && topLeft != bottomLeft) return Orientation::Vertical;
  return Orientation::Other;
}

// One show: its record, a full-screen transition control and the painter
// between them.
struct Show {
  // The theme and control members are built before the painter because they are declared first;
  // the painter is emplaced only after the control is resized, so it is made with a screen-sized
  // control. The tests read theme afterwards for what the painter recorded.
  Show(const ThemeSettings& settings, QWidget& window, const QString& folder) : theme(settings), control(&window) {
    control.resize(kScreen);
    painter.emplace(theme, control, &window, folder, kScreen);
  }
  // The background step of the next picture, and the frame the control then shows.
  const xshow::Image& nextPicture() {
    painter->PaintBackground();
    control.start();  // effect 0: the frame is there at once
    return control.currentFrame();
  }

  ThemeSettings theme;
  xshow::XShow control;
  std::optional<BackgroundPainter> painter;
};

ThemeSettings gradientTheme(int direction) {
  ThemeSettings theme;
  theme.TipoFondo = tipo_fondo::kGradient;
  theme.Deg_direccion = direction;
  theme.Deg_Color1 = kRed;
  theme.Deg_Color2 = kBlue;
  return theme;
}

ThemeSettings textureTheme(int tileStyle, std::vector<QString> textures) {
  ThemeSettings theme;
  theme.TipoFondo = tipo_fondo::kTexture;
  theme.TileStyle = tileStyle;
  theme.textureList = std::move(textures);
  return theme;
}

// Members are destroyed in reverse order, so the shows, whose controls have the window as parent,
// go before the window, and the folder is removed last.
class BackgroundTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(dir.isValid());
    // The trailing slash lets file names be appended directly, as folder + "gradient0.bmp".
    folder = dir.path() + "/";
  }

  // A show whose background has been prepared.
  Show& startShow(const ThemeSettings& theme) {
    // A std::list never moves its elements, so the returned reference stays valid while later
    // shows are added in the same test.
    Show& show = shows.emplace_back(theme, window, folder);
    show.painter->PrepareBackground();
    return show;
  }

  // Fills the left size/2 columns with left and the rest with right; at size 20, columns 0–9 are
  // left and 10–19 right.
  QString writeTexture(const QString& name, QColor left, QColor right, int size = 8) {
    QImage image(size, size, QImage::Format_RGB32);
    image.fill(right);
    // The temporary QPainter ends with this statement, so the painting is finished before the
    // image is saved.
    QPainter(&image).fillRect(0, 0, size / 2, size, left);
    const QString path = folder + name;
    // EXPECT rather than ASSERT, since gtest's ASSERT macros only work in functions that return
    // void.
    EXPECT_TRUE(image.save(path, "PNG"));
    return path;
  }

  QTemporaryDir dir;
  QString folder;
  QWidget window;
  std::list<Show> shows;
};

TEST_F(BackgroundTest, PreparationWritesBothStripsAtTheScreenSize) {
  startShow(gradientTheme(deg_direccion::kHorizontal));

  // gradient0 is the horizontal strip and gradient1 the vertical one; the far ends are only
  // checked to be nearly blue.
  const QImage horizontal(folder + "gradient0.bmp"), vertical(folder + "gradient1.bmp");
  ASSERT_EQ(horizontal.size(), QSize(kScreen.width(), 23));
  ASSERT_EQ(vertical.size(), QSize(20, kScreen.height()));
  EXPECT_EQ(horizontal.pixel(0, 10), qRgb(255, 0, 0));
  EXPECT_GT(qBlue(horizontal.pixel(kScreen.width() - 1, 10)), 250);
  EXPECT_EQ(vertical.pixel(10, 0), qRgb(255, 0, 0));
  EXPECT_GT(qBlue(vertical.pixel(10, kScreen.height() - 1)), 250);
}

TEST_F(BackgroundTest, GradientDirectionsPictureByPicture) {
  struct Case {
    int direction;
    // Alternation starts with a vertical gradient, then switches at every picture.
    Orientation pictures[3];
  } const cases[] = {
      {deg_direccion::kHorizontal, {Orientation::Horizontal, Orientation::Horizontal, Orientation::Horizontal}},
      {deg_direccion::kVertical, {Orientation::Vertical, Orientation::Vertical, Orientation::Vertical}},
      {deg_direccion::kAlternate, {Orientation::Vertical, Orientation::Horizontal, Orientation::Vertical}},
  };
  for (const Case& c : cases) {
    Show& show = startShow(gradientTheme(c.direction));
    for (int picture = 0; picture < 3; ++picture) {
      const xshow::Image& f = show.nextPicture();
      EXPECT_EQ(orientationOf(f), c.pictures[picture]) << "direction " << c.direction << " picture " << picture;
      // Whatever the direction, the top-left pixel of every picture is the first colour, red.
      EXPECT_EQ(f.row(0)[0], 0xFFFF0000u) << "direction " << c.direction << " picture " << picture;
    }
  }
}

TEST_F(BackgroundTest, RandomGradientsStartDarkAndStillAlternate) {
  ThemeSettings theme = gradientTheme(deg_direccion::kAlternate);
  theme.Deg_aleatorio = true;
  Show& show = startShow(theme);
  for (int picture = 0; picture < 6; ++picture) {
    const xshow::Image& f = show.nextPicture();
    const Orientation expected = picture % 2 == 0 ? Orientation::Vertical : Orientation::Horizontal;
    EXPECT_EQ(orientationOf(f), expected) << "picture " << picture;
    // The dark class tops out at 84, so every channel below 85 shows the random start colour was
    // dark.
    EXPECT_TRUE(allBelow(pixelRgb(f.row(0)[0]), 85)) << "picture " << picture;
    // The strip file picked for this picture must start with the same dark colour.
    const QImage strip(show.painter->gradientFile(show.theme.gradientIndex));
    EXPECT_TRUE(allBelow(pixelRgb(strip.pixel(0, 0)), 85)) << "picture " << picture;
  }
}

TEST_F(BackgroundTest, TexturesComeInTurnAndPreparationTakesNone) {
  Show& show = startShow(textureTheme(2, {writeTexture("one.png", Qt::red, Qt::red),
                                          writeTexture("two.png", Qt::green, Qt::green),
                                          writeTexture("three.png", Qt::blue, Qt::blue)}));
  // Preparation has not used a texture: the first picture still shows the first one.
  EXPECT_EQ(show.theme.textureIndex, 0);
  // Three single-colour textures, five pictures: the fourth picture wraps back to red.
  for (uint32_t colour : {0xFFFF0000u, 0xFF00FF00u, 0xFF0000FFu, 0xFFFF0000u, 0xFF00FF00u})
    EXPECT_EQ(show.nextPicture().row(0)[0], colour);
}

TEST_F(BackgroundTest, TileStyleGivesThePlacement) {
  struct Case {
    int tileStyle;
    uint32_t atOrigin, atFifteen;  // pixels (0, 0) and (15, 0) of the screen
  } const cases[] = {
      {0, 0xFF000000u, 0xFF000000u},  // centred: the background colour around it
      {1, 0xFFFF0000u, 0xFFFF0000u},  // stretched: the left half covers the left of the screen
      {2, 0xFFFF0000u, 0xFF0000FFu},  // tiled: 20-pixel tiles from the corner
  };
  // A 20-pixel texture: red columns 0–9, blue 10–19. Stretched over 320 pixels, red covers 0–159,
  // so pixel 15 is red; tiled, pixel 15 is in the first tile's blue half.
  const QString texture = writeTexture("halves.png", Qt::red, Qt::blue, 20);
  for (const Case& c : cases) {
    const xshow::Image& f = startShow(textureTheme(c.tileStyle, {texture})).nextPicture();
    EXPECT_EQ(f.row(0)[0], c.atOrigin) << "TileStyle " << c.tileStyle;
    EXPECT_EQ(f.row(0)[15], c.atFifteen) << "TileStyle " << c.tileStyle;
  }
}

// A solid theme, and a texture theme without textures, which becomes one.
TEST_F(BackgroundTest, SolidColourFixedOrRandom) {
  // A texture theme with no textures must come out as solid, as the check below requires.
  for (int kind : {tipo_fondo::kSolid, tipo_fondo::kTexture}) {
    for (bool random : {false, true}) {
      ThemeSettings theme;
      theme.TipoFondo = kind;
      theme.Color_Fondo = controls::packRgb(200, 220, 240);
      theme.Colores_Aleatorios = random;
      theme.color_intensidad = intensidad::kDark;
      Show& show = startShow(theme);
      EXPECT_EQ(show.theme.TipoFondo, tipo_fondo::kSolid) << "kind " << kind;
      for (int picture = 0; picture < 3; ++picture) {
        // The middle of the screen, clear of anything placed at the edges.
        const Rgb seen = pixelRgb(show.nextPicture().row(100)[100]);
        if (random)
          EXPECT_TRUE(allBelow(seen, 85)) << "kind " << kind << " picture " << picture;
        else
          EXPECT_TRUE(seen.red == 200 && seen.green == 220 && seen.blue == 240) << "kind " << kind;
      }
    }
  }
}

TEST_F(BackgroundTest, MissingInstallFolderLeavesThePreviousBackground) {
  folder = dir.path() + "/gone/";
  // startShow is bypassed so the back colour can be set before preparation; the painter is given a
  // folder that does not exist.
  Show& show = shows.emplace_back(gradientTheme(deg_direccion::kHorizontal), window, folder);
  show.control.setBackColor(controls::packRgb(0, 128, 0));
  show.painter->PrepareBackground();
  const xshow::Image& f = show.nextPicture();
  // Nothing could be written into the missing folder, so every corner keeps the green set before
  // preparation.
  EXPECT_EQ(f.row(0)[0], 0xFF008000u);
  EXPECT_EQ(f.row(kScreen.height() - 1)[kScreen.width() - 1], 0xFF008000u);
}

}  // namespace
}  // namespace qv::saver
