// The background page of the configuration window, driven through a
// stand-in window: the type selector and its frames (loading shows the
// theme's type, the type already shown is ignored), the colour and
// gradient samples and their timers on a manual clock, the colour pickers,
// loading writes nothing, the designed texts and their translation, the
// layout.
#include "manager/forms/config_background_page.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <map>
#include <set>

#include "controls/control_table.h"
#include "controls/qvbutton.h"
#include "controls/registro.h"
#include "controls/window_register.h"
#include "manager/forms/bound_columns.h"
#include "manager/forms/color_picker.h"
#include "manager/language/apply_language.h"
#include "platform/clock/manual_clock.h"
#include "tests/qt_application.h"
#include "tests/support/fake_config_window.h"
#include "tests/support/scripted_dialogs.h"

namespace qv::manager {
namespace {

using test::FakeWindow;
using test::captionFits;

using controls::Color;
using controls::ControlDecl;
using controls::ControlKind;
using controls::packRgb;
using controls::QVButton;

// The three colours the theme row stores. They differ from each other, so a sample shows which
// column it came from.
const Color kFixed = packRgb(20, 40, 60);
const Color kFrom = packRgb(200, 0, 0);
const Color kTo = packRgb(0, 0, 200);

// A theme row; the arguments change what the tests look at.
std::map<QString, db::Value> themeRow(int type, int direction = 0, bool randomGradient = false,
                                      bool randomColours = false, int intensity = 0) {
  // The keys are the theme's column names. Flags go through db::Value::boolean so they compare
  // equal to the values the page writes.
  return {{"TipoFondo", type},
          {"Color_Fondo", kFixed},
          {"Colores_Aleatorios", db::Value::boolean(randomColours)},
          {"color_intensidad", intensity},
          {"Deg_Color1", kFrom},
          {"Deg_Color2", kTo},
          {"Deg_direccion", direction},
          {"Deg_aleatorio", db::Value::boolean(randomGradient)}};
}

// The gradient preview's begin colour, end colour and direction, compared as a whole through the
// defaulted operator==.
struct Gradient {
  Color begin;
  Color end;
  int direction;
  bool operator==(const Gradient&) const = default;
};

// Fixture that builds the window's tabs and the page's controls into form, all driven by
// window.clock, so every timer fires only when a test advances that clock.
class BackgroundPageTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(install.isValid());
    // The trailing slash is needed because later paths are made by plain concatenation, as in
    // installFolder + "languages.ini".
    window.state.installFolder = install.path() + "/";
    window.state.languageName = "English";
    form.resize(521, 425);
    // The controls must exist before Attach, because the page finds its controls in this list.
    controls::BuildControls(&form, tableOf(page), controls, window.clock);
    page.Attach(controls);
    type = controls.get<QComboBox>("TipoFondo");
    preview = controls.get<QVButton>("Grad_prev");
    sample = controls.get<QLabel>("Color_ejemplo");
    ASSERT_NE(type, nullptr) << "TipoFondo";
    ASSERT_NE(preview, nullptr) << "Grad_prev";
    ASSERT_NE(sample, nullptr) << "Color_ejemplo";
  }

  // The page's controls on the window's tabs.
  static std::vector<ControlDecl> tableOf(const ConfigBackgroundPage& p) {
    // The table starts with the window's tabs declaration, followed by the page's own declarations
    // in the page's order.
    std::vector<ControlDecl> table = {page::TabsDeclaration()};
    const std::vector<ControlDecl> own = p.Controls();
    table.insert(table.end(), own.begin(), own.end());
    return table;
  }
  // As the window loads a theme: the bound controls first, then the page,
  // all under Loading.
  void loadTheme(std::map<QString, db::Value> row) {
    window.row = std::move(row);
    // Loading stays true while the bound controls and the page are filled. Handlers fired by that
    // filling must write nothing, and several tests check that writes stays empty.
    window.loading = true;
    FillBoundControls(controls, window);
    page.LoadTheme();
    window.loading = false;
  }
  void chooseType(int index) {
    // setCurrentIndex alone does not emit activated; Qt emits activated only for a user's choice.
    // The test therefore emits it itself so the page reacts as it would to the user.
    type->setCurrentIndex(index);
    emit type->activated(index);
  }
  QWidget* widget(const char* name, int index = controls::kNoIndex) const {
    return controls.get<QWidget>(name, index);
  }
  // Visible among its siblings, whether or not the window is on screen.
  bool shown(const char* name, int index = controls::kNoIndex) const {
    // Uses isHidden rather than isVisible, because the form is only shown in the layout test and
    // isVisible would be false for every widget before that.
    return !widget(name, index)->isHidden();
  }
  // Returns the index of the one type frame shown, or -1 when none is. It also checks that each
  // frame is visible exactly when the TipoImagen sample with the same index is.
  int shownType() const {
    int found = -1;
    const char* frames[] = {"Color_Frame", "Degradado_Frame", "Texture_Frame"};
    for (int k = 0; k < 3; ++k) {
      EXPECT_EQ(shown(frames[k]), shown("TipoImagen", k)) << "frame and sample " << k;
      if (shown(frames[k])) {
        EXPECT_EQ(found, -1) << "one frame only";
        found = k;
      }
    }
    return found;
  }
  // Reads the preview's live properties, so every timer tick can be seen in the result.
  Gradient gradient() const { return {preview->BeginColor(), preview->EndColor(), preview->GradDirection()}; }
  // The sample's colour lives in its Window palette role. It is converted back to a Color so it
  // can be compared with packRgb values.
  Color sampleColour() const { return controls::fromQColor(sample->palette().color(QPalette::Window)); }
  QRadioButton* option(const char* name, int i) const { return controls.get<QRadioButton>(name, i); }
  ColorPicker* picker(const char* name, int index = controls::kNoIndex) const {
    return controls.get<ColorPicker>(name, index);
  }

  QTemporaryDir install;
  FakeWindow window;
  // The texture selector has tests of its own; here a panel holds its place.
  ConfigBackgroundPage page{window, [](QWidget* parent) -> QWidget* { return new QWidget(parent); }};
  QWidget form;
  controls::ControlList controls;
  QComboBox* type = nullptr;
  QVButton* preview = nullptr;
  QLabel* sample = nullptr;
};

TEST_F(BackgroundPageTest, LoadingAThemeShowsItsTypeAndWritesNothing) {
  // The order 1, 2, 0, 2 covers moving to a lower type and coming back to type 2; each load must
  // show its own type.
  for (int t : {1, 2, 0, 2}) {
    loadTheme(themeRow(t));
    EXPECT_EQ(shownType(), t);
    EXPECT_EQ(type->currentIndex(), t);
  }
  EXPECT_TRUE(window.writes.empty());
}

TEST_F(BackgroundPageTest, TheTypeAlreadyShownIsIgnoredAndAnotherIsWrittenOnce) {
  // Choosing the type that is already loaded must do nothing. Any other type is written once, and
  // leaving for anything but the texture type (2) unloads the taster.
  const struct {
    int loaded;
    int chosen;
    bool acts;
  } cases[] = {{0, 0, false}, {1, 1, false}, {2, 2, false}, {1, 0, true}, {2, 0, true}, {0, 1, true}, {0, 2, true}};
  for (const auto& c : cases) {
    loadTheme(themeRow(c.loaded));
    // Cleared after the load, so only the effect of the choice is counted.
    window.writes.clear();
    window.tasterUnloads = 0;
    chooseType(c.chosen);
    EXPECT_EQ(shownType(), c.chosen);
    ASSERT_EQ(window.writes.size(), c.acts ? 1u : 0u) << c.loaded << " -> " << c.chosen;
    if (c.acts) {
      EXPECT_EQ(window.writes[0].column, "TipoFondo");
      EXPECT_EQ(window.writes[0].value, db::Value(c.chosen));
      EXPECT_EQ(window.tasterUnloads > 0, c.chosen != 2) << "leaving the texture type closes its taster";
    } else {
      EXPECT_EQ(window.tasterUnloads, 0);
    }
  }
}

// Option 2 of the direction writes direction 2 and starts a 900 ms timer that swaps the preview
// between two directions.
TEST_F(BackgroundPageTest, AlternateBothFlipsTheSampleWithTheChosenColoursEvery900Ms) {
  loadTheme(themeRow(1, 0));
  EXPECT_EQ(gradient(), (Gradient{kFrom, kTo, 0}));
  EXPECT_FALSE(page.gradientTimerOn());
  option("Opt_Deg_direccion", 2)->click();
  ASSERT_EQ(window.writes.size(), 1u);
  EXPECT_EQ(window.writes[0].column, "Deg_direccion");
  EXPECT_EQ(window.writes[0].value, db::Value(2));
  // start is the direction the preview shows right after the click, and the flips alternate
  // between start and 1 - start.
  const int start = preview->GradDirection();
  for (int step = 1; step <= 4; ++step) {
    window.clock.advance(899);
    // Worked example: at 899 ms the direction is still start and at 900 ms it becomes 1 - start.
    // At 1799 ms it is still 1 - start, and at 1800 ms it is start again.
    EXPECT_EQ(preview->GradDirection(), step % 2 ? start : 1 - start) << "not before 900 ms, step " << step;
    window.clock.advance(1);
    EXPECT_EQ(gradient(), (Gradient{kFrom, kTo, step % 2 ? 1 - start : start})) << "step " << step;
  }
}

TEST_F(BackgroundPageTest, VerticalAfterAlternateStopsTheTimerUnlessRandomColoursAreTicked) {
  for (bool random : {false, true}) {
    // A gradient theme loaded with the alternating direction, and with random gradient colours
    // only in the second round. The timer must already be running after the load.
    loadTheme(themeRow(1, 2, random));
    ASSERT_TRUE(page.gradientTimerOn());
    option("Opt_Deg_direccion", 1)->click();
    EXPECT_EQ(page.gradientTimerOn(), random);
    EXPECT_EQ(preview->GradDirection(), 1);
    const Gradient before = gradient();
    // 2700 ms is three 900 ms periods. Without random colours, the stopped timer leaves the
    // preview unchanged.
    window.clock.advance(2700);
    if (random) {
      EXPECT_NE(gradient(), before) << "random colours keep changing";
    } else {
      EXPECT_EQ(gradient(), before);
    }
    EXPECT_EQ(preview->GradDirection(), 1) << "vertical stays vertical";
  }
}

// With random gradient colours and direction 0, each 900 ms tick picks a dark begin colour and an
// end colour of any kind, and the direction stays horizontal.
TEST_F(BackgroundPageTest, RandomGradientColoursAreADarkAndAnyColour) {
  loadTheme(themeRow(1, 0, true));
  ASSERT_TRUE(page.gradientTimerOn());
  std::set<Color> seen;
  for (int i = 0; i < 6; ++i) {
    window.clock.advance(900);
    const QColor dark = controls::toQColor(preview->BeginColor());
    // Dark means that no channel is above 85.
    EXPECT_LE(std::max({dark.red(), dark.green(), dark.blue()}), 85);
    seen.insert(preview->EndColor());
    EXPECT_EQ(preview->GradDirection(), 0);
  }
  // Across six ticks, at least two different end colours must appear.
  EXPECT_GT(seen.size(), 1u);
}

TEST_F(BackgroundPageTest, RandomColoursChangeTheSampleEvery750MsWithinTheirClass) {
  const struct {
    int intensity;
    int low, high;
  } cases[] = {{0, 0, 85}, {1, 85, 170}, {2, 170, 255}, {3, 0, 255}};
  for (const auto& c : cases) {
    loadTheme(themeRow(0));
    window.writes.clear();
    // Ticking the box itself writes nothing here; only the intensity option's column is written,
    // which is why exactly one write is expected.
    controls.get<QCheckBox>("Chk_EsColorAleatorio")->click();
    option("Opt_color_intensidad", c.intensity)->click();
    ASSERT_EQ(window.writes.size(), 1u) << "the bound box's column is the window's to write";
    EXPECT_EQ(window.writes[0].column, "color_intensidad");
    EXPECT_EQ(window.writes[0].value, db::Value(c.intensity));
    EXPECT_TRUE(shown("Aleatorio_Frame"));
    EXPECT_FALSE(shown("Fijo_Frame"));
    Color last = sampleColour();
    // Five ticks: at 749 ms the sample is unchanged, and at 750 ms it is a new colour inside the
    // class's range.
    for (int tick = 0; tick < 5; ++tick) {
      window.clock.advance(749);
      EXPECT_EQ(sampleColour(), last) << "not before 750 ms";
      window.clock.advance(1);
      const Color now = sampleColour();
      EXPECT_NE(now, last) << "intensity " << c.intensity;
      const QColor q = controls::toQColor(now);
      for (int channel : {q.red(), q.green(), q.blue()}) {
        EXPECT_GE(channel, c.low);
        EXPECT_LE(channel, c.high);
      }
      last = now;
    }
  }
}

TEST_F(BackgroundPageTest, UntickingRandomColoursShowsTheFixedColourAgain) {
  loadTheme(themeRow(0, 0, false, true, 3));
  auto* random = controls.get<QCheckBox>("Chk_EsColorAleatorio");
  EXPECT_TRUE(page.colourTimerOn());
  EXPECT_TRUE(random->font().bold());
  // Three colour ticks pass first, so the sample has moved away from kFixed before the box is
  // unticked.
  window.clock.advance(750 * 3);
  random->click();
  EXPECT_FALSE(page.colourTimerOn());
  EXPECT_FALSE(random->font().bold());
  EXPECT_TRUE(shown("Fijo_Frame"));
  EXPECT_FALSE(shown("Aleatorio_Frame"));
  EXPECT_EQ(sampleColour(), kFixed);
  window.clock.advance(750 * 3);
  EXPECT_EQ(sampleColour(), kFixed);
  // Unticking writes nothing to the box's own column.
  for (const auto& w : window.writes) EXPECT_NE(w.column, "Colores_Aleatorios");
}

TEST_F(BackgroundPageTest, AChosenColourShowsOnItsSampleAndIsWritten) {
  loadTheme(themeRow(0));
  EXPECT_EQ(sampleColour(), kFixed) << "the fixed colour shows after loading";
  const Color navy = ColorPicker::Swatches()[12];
  const struct {
    const char* picker;
    int index;
    bool randomGradient;
    const char* column;
    Gradient expected;  // the gradient sample afterwards
  } cases[] = {
      {"ColorFondo", controls::kNoIndex, false, "Color_Fondo", {kFrom, kTo, 0}},
      {"DegColor", 0, false, "Deg_Color1", {navy, kTo, 0}},
      {"DegColor", 1, false, "Deg_Color2", {kFrom, navy, 0}},
      {"DegColor", 1, true, "Deg_Color2", {kFrom, kTo, 0}},  // random colours: the sample is left alone
  };
  for (const auto& c : cases) {
    // The fixed-colour picker is tested on the colour type (0), and the gradient pickers on the
    // gradient type (1).
    loadTheme(themeRow(c.picker == QString("ColorFondo") ? 0 : 1, 0, c.randomGradient));
    if (c.randomGradient) page.Unload();  // keep the random colours still for the comparison
    const Gradient before = gradient();
    window.writes.clear();
    // Swatch 12 is navy, so every case writes the same value to a different column.
    picker(c.picker, c.index)->swatch(12)->click();
    ASSERT_EQ(window.writes.size(), 1u) << c.column;
    EXPECT_EQ(window.writes[0].column, c.column);
    EXPECT_EQ(window.writes[0].value, db::Value(navy));
    // Only the fixed-colour picker has no index, and its sample must turn navy.
    if (c.index == controls::kNoIndex) {
      EXPECT_EQ(sampleColour(), navy);
    }
    EXPECT_EQ(gradient(), c.randomGradient ? before : c.expected) << c.column;
  }
}

// A button release on the label toggles the random-gradient box, its bold caption and the gradient
// timer together.
TEST_F(BackgroundPageTest, TheRandomGradientLabelClicksItsBox) {
  loadTheme(themeRow(1, 0, false));
  auto* box = controls.get<QCheckBox>("Deg_RandomChk");
  auto* label = controls.get<QLabel>("Lbl_RandomChk");
  for (bool expected : {true, false}) {
    // The release lands at (3, 3), inside the label. Both the local and the global position are
    // given, as Qt's event needs them.
    QMouseEvent release(QEvent::MouseButtonRelease, QPointF(3, 3), label->mapToGlobal(QPointF(3, 3)),
                        Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
    QCoreApplication::sendEvent(label, &release);
    EXPECT_EQ(box->isChecked(), expected);
    EXPECT_EQ(label->font().bold(), expected);
    EXPECT_EQ(page.gradientTimerOn(), expected);
  }
  // After two toggles the box is unticked again and the preview is back at the theme's colours and
  // direction 0.
  EXPECT_EQ(gradient(), (Gradient{kFrom, kTo, 0})) << "unticked: the chosen colours again";
  EXPECT_TRUE(window.writes.empty()) << "the bound box's column is the window's to write";
}

TEST_F(BackgroundPageTest, LoadingBringsCaptionsFramesAndTimersInLineWithTheTheme) {
  const struct {
    int direction;
    bool randomGradient;
    bool randomColours;
    int intensity;
  } cases[] = {{2, false, true, 1}, {0, true, false, 3}, {1, false, false, 0}};
  for (const auto& c : cases) {
    loadTheme(themeRow(0, c.direction, c.randomGradient, c.randomColours, c.intensity));
    EXPECT_EQ(page.colourTimerOn(), c.randomColours);
    EXPECT_EQ(shown("Aleatorio_Frame"), c.randomColours);
    EXPECT_EQ(shown("Fijo_Frame"), !c.randomColours);
    EXPECT_EQ(controls.get<QCheckBox>("Chk_EsColorAleatorio")->font().bold(), c.randomColours);
    // The gradient timer runs when the direction alternates or when the gradient colours are
    // random.
    EXPECT_EQ(page.gradientTimerOn(), c.direction == 2 || c.randomGradient);
    EXPECT_EQ(controls.get<QLabel>("Lbl_RandomChk")->font().bold(), c.randomGradient);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(option("Opt_Deg_direccion", i)->font().bold(), i == c.direction);
    for (int i = 0; i < 4; ++i) EXPECT_EQ(option("Opt_color_intensidad", i)->font().bold(), i == c.intensity);
    if (!c.randomGradient) {
      EXPECT_EQ(preview->BeginColor(), kFrom) << "the theme's colours at once, also while alternating";
      EXPECT_EQ(preview->EndColor(), kTo);
    }
  }
  // Unload stops both timers and, like the loads before it, writes nothing.
  page.Unload();
  EXPECT_FALSE(page.colourTimerOn());
  EXPECT_FALSE(page.gradientTimerOn());
  EXPECT_TRUE(window.writes.empty());
}

// Before any language is applied, the controls carry their designed Spanish texts, and the colour
// sample starts black.
TEST_F(BackgroundPageTest, DesignedTextsAndTheirTranslation) {
  ASSERT_EQ(type->count(), 3);
  EXPECT_EQ(type->itemText(1), "Fondo degradado con dos colores");
  EXPECT_EQ(type->toolTip(), "Selecciona un tipo de fondo para el despliegue.");
  EXPECT_EQ(option("Opt_Deg_direccion", 2)->text(), "Alternar Ambos");
  EXPECT_EQ(option("Opt_Deg_direccion", 2)->toolTip(), "intercalar sentidos");
  EXPECT_EQ(picker("ColorFondo")->Caption(), "Mas...");
  EXPECT_EQ(sampleColour(), 0) << "the colour sample is black at start";

  // Copies the shipped language file into the install folder. ApplyLanguage then translates into
  // the English set in SetUp.
  ASSERT_TRUE(QFile::copy(QV_SOURCE_DIR "/assets/languages.ini", window.state.installFolder + "languages.ini"));
  ApplyLanguage(window.state, controls, "");
  EXPECT_EQ(type->itemText(1), "Two-color gradient");
  EXPECT_EQ(type->toolTip(), "Choose the background shown around pictures that do not fill the screen.");
  EXPECT_EQ(controls.get<QCheckBox>("Chk_EsColorAleatorio")->text(), "Random colors");
  EXPECT_EQ(option("Opt_color_intensidad", 3)->text(), "All colors");
  EXPECT_EQ(option("Opt_Deg_direccion", 0)->toolTip(), "Horizontal gradient.");
  EXPECT_EQ(controls.get<QGroupBox>("Frame2")->title(), "Gradient background");
  EXPECT_EQ(controls.get<QCheckBox>("Deg_RandomChk")->toolTip(), "Pick two random colors for the gradient.");
  EXPECT_EQ(controls.get<QLabel>("Lbl_RandomChk")->text(), "Gradient with random colors");
  EXPECT_EQ(controls.get<QWidget>("Texture_Frame")->toolTip(),
            "The textures of this theme and how they are laid.");
  EXPECT_EQ(picker("DegColor", 1)->Caption(), "Mas...") << "the pickers are not translated";
}

// The pickers' "more" caption is the language's when it has one; a user's
// file without the key, or without the language, keeps the designed one.
TEST_F(BackgroundPageTest, ThePickersMoreCaptionComesFromTheLanguage) {
  // Adds a "Mine" language that has only a Btn_Menu.cap key, so it lacks the pickers' caption;
  // "Klingon" is absent from the file altogether.
  ASSERT_TRUE(QFile::copy(QV_SOURCE_DIR "/assets/languages.ini", window.state.installFolder + "languages.ini"));
  WriteINI(window.state.installFolder + "languages.ini", "Mine", "Btn_Menu.cap", "Menu");
  const struct {
    const char* language;
    QString more;
  } cases[] = {{"Spanish", QStringLiteral("Más...")}, {"English", "More..."}, {"Mine", "Mas..."}, {"Klingon", "Mas..."}};
  for (const auto& c : cases) {
    window.state.languageName = c.language;
    // Each language gets a newly built page and control list, so the caption read is the one set
    // when the controls are built and attached under that language.
    ConfigBackgroundPage fresh{window, [](QWidget* parent) -> QWidget* { return new QWidget(parent); }};
    QWidget freshForm;
    controls::ControlList freshControls;
    controls::BuildControls(&freshForm, tableOf(fresh), freshControls, window.clock);
    fresh.Attach(freshControls);
    for (const auto& [name, index] : {std::pair{"ColorFondo", controls::kNoIndex}, {"DegColor", 0}, {"DegColor", 1}})
      EXPECT_EQ(freshControls.get<ColorPicker>(name, index)->Caption(), c.more) << c.language << " " << name;
  }
}

// Every control lies inside its container, no two neighbours overlap
// (except the controls that share one place by design) and every caption
// fits, also in bold.
TEST_F(BackgroundPageTest, ThePageIsLaidOutWithoutOverlapsAndCaptionsFit) {
  // Bold 8.25 pt Arial, so that captions are measured at their widest.
  QFont windowFont("Arial");  // the window's font
  windowFont.setPointSizeF(8.25);
  windowFont.setBold(true);
  form.setFont(windowFont);
  form.show();
  // Controls with the same number occupy one place and are exempt from the overlap check. Indexed
  // controls are named with their index in parentheses.
  const std::map<QString, int> samePlace = {
      {"Color_Frame", 1},   {"Degradado_Frame", 1}, {"Texture_Frame", 1}, {"Fijo_Frame", 2},
      {"Aleatorio_Frame", 2}, {"TipoImagen(0)", 3},  {"TipoImagen(1)", 3},  {"TipoImagen(2)", 3}};
  const auto share = [&](const QString& a, const QString& b) {
    return samePlace.count(a) && samePlace.count(b) && samePlace.at(a) == samePlace.at(b);
  };
  for (const controls::ControlEntry& e : controls.entries()) {
    auto* w = qobject_cast<QWidget*>(e.object);
    // Skips entries that are not widgets, and the tab control.
    if (!w || e.name == "Tab_Config") continue;
    const QString name = w->objectName();
    // The widget must lie wholly inside its parent's area, measured from the parent's own origin.
    EXPECT_TRUE(QRect(QPoint(0, 0), w->parentWidget()->size()).contains(w->geometry())) << name.toStdString();
    for (QWidget* other : w->parentWidget()->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
      // Unnamed children, such as the layout's own helpers, are left out of the overlap check.
      if (other == w || other->objectName().isEmpty() || share(name, other->objectName())) continue;
      EXPECT_FALSE(w->geometry().intersects(other->geometry()))
          << name.toStdString() << " / " << other->objectName().toStdString();
    }
    EXPECT_TRUE(captionFits(w)) << name.toStdString();
  }
}
}  // namespace
}  // namespace qv::manager
