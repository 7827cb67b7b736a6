// The display page of the configuration window, driven through a stand-in
// window: the effects mask follows the theme loaded and the user's ticks,
// is written once per change, never into another theme; the effects menu;
// the demonstration of effects and fittings; loading writes nothing; the
// designed texts and their translation; the layout.
#include "manager/forms/config_display_page.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFocusEvent>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QMouseEvent>
#include <QRadioButton>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <algorithm>
#include <map>

#include "controls/control_table.h"
#include "controls/window_register.h"
#include "manager/forms/bound_columns.h"
#include "manager/language/apply_language.h"
#include "platform/clock/manual_clock.h"
#include "platform/xshow/render/renderer.h"
#include "platform/xshow/widget/xshow.h"
#include "tests/qt_application.h"
#include "tests/support/fake_config_window.h"
#include "tests/support/scripted_dialogs.h"

namespace qv::manager {
namespace {

using test::FakeWindow;
using test::captionFits;

using controls::ControlDecl;
using controls::ControlKind;

// Every mask is this long. The tests address entry 127, so the list has at least 128 entries.
constexpr int kEffects = ConfigDisplayPage::kEffectCount;

// Repeats the pattern and cuts it to kEffects characters. For 128 entries, mask("0110") is 32
// copies of "0110", and mask("1x") alternates 1 and x.
QString mask(const char* pattern) {  // the pattern repeated to 128 characters
  QString m;
  while (m.size() < kEffects) m += QString::fromLatin1(pattern);
  return m.left(kEffects);
}

class DisplayPageTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(install.isValid());
    window.state.installFolder = install.path() + "/";
    window.state.languageName = "English";
    // The logo must be in the install folder before the controls are built, because building them
    // already shows it in the demonstration.
    ASSERT_TRUE(QFile::copy(QV_SOURCE_DIR "/assets/logo_scr_chico.jpg", window.state.installFolder + "logo_scr_chico.jpg"));
    std::vector<ControlDecl> table = {page::TabsDeclaration()};
    const std::vector<ControlDecl> own = page.Controls();
    table.insert(table.end(), own.begin(), own.end());
    form.resize(521, 425);
    controls::BuildControls(&form, table, controls, window.clock);
    // Handles under the window name FrmConfig. The page attaches to them, and bound takes over the
    // page's bound columns so that, as in the window, the page does not write them.
    const controls::ControlHandles handles(controls, "FrmConfig");
    page.Attach(handles);
    bound.take(handles, page.BoundColumns());
    list = controls.get<QListWidget>("Lst_efectos");
    show = controls.get<xshow::XShow>("XShow1");
    ASSERT_NE(list, nullptr) << "Lst_efectos";
    ASSERT_NE(show, nullptr) << "XShow1";
  }

  // As the window loads a theme: the bound controls first, then the page,
  // all under Loading.
  void loadTheme(std::map<QString, db::Value> row) {
    window.row = std::move(row);
    window.loading = true;
    // The bound controls are filled first and the page second, all while Loading is set.
    bound.fill(window);
    page.LoadTheme();
    window.loading = false;
  }
  // One '1' or '0' per list entry in list order, so the ticks compare directly with a mask.
  QString ticks() const {
    QString t;
    for (int i = 0; i < list->count(); ++i) t += list->item(i)->checkState() == Qt::Checked ? '1' : '0';
    return t;
  }
  // Sets a tick outside loading, so the page treats it as the user's tick.
  void tick(int entry, bool on) { list->item(entry)->setCheckState(on ? Qt::Checked : Qt::Unchecked); }
  // Sends the focus loss straight to the list; pending ticks are written at this point.
  void loseFocus() {
    QFocusEvent out(QEvent::FocusOut, Qt::TabFocusReason);
    QCoreApplication::sendEvent(list, &out);
  }
  QRadioButton* fitting(int i) const { return controls.get<QRadioButton>("Opt_Despliegue", i); }

  QTemporaryDir install;
  FakeWindow window;
  ConfigDisplayPage page{window};
  QWidget form;
  controls::ControlList controls;
  BoundControls bound;  // filled, as the window fills them; their writes are the window's
  QListWidget* list = nullptr;
  xshow::XShow* show = nullptr;
};

TEST_F(DisplayPageTest, TheListNamesEveryEffectByTheDemonstrationsNumbering) {
  ASSERT_EQ(list->count(), kEffects);
  // Checks the first entry, the last entry and two entries that share a name against
  // xshow::effectName.
  for (int i : {0, 18, 33, 127}) {
    const std::string_view name = xshow::effectName(i);
    EXPECT_EQ(list->item(i)->text(), QString::fromUtf8(name.data(), qsizetype(name.size())));
  }
  EXPECT_EQ(list->item(18)->text(), list->item(33)->text()) << "repeated names stay separate entries";
  EXPECT_EQ(list->font().pointSizeF(), 6.75);
  auto* interval = controls.get<QComboBox>("Intervalo");
  // One entry per second from 5 to 60: 60 - 5 + 1 = 56.
  ASSERT_EQ(interval->count(), 56);
  EXPECT_EQ(interval->itemText(0), "5");
  EXPECT_EQ(interval->itemText(55), "60");
}

TEST_F(DisplayPageTest, LoadingAThemeTicksItsMaskAndWritesNothing) {
  const QString stored = mask("0110");
  // Each case gives the stored Efectos value and the mask the page must end up with after loading
  // it.
  const struct {
    const char* what;
    db::Value efectos;
    QString expected;
  } cases[] = {
      {"a full mask", stored, stored},
      {"spaces around it are trimmed", "  " + stored + " ", stored},
      {"shorter than 128: every effect on", "0101", mask("1")},
      {"longer than 128: cut", stored + "0000", stored},
      {"null: every effect on", db::Value(), mask("1")},
      {"other characters count as off", mask("1x"), mask("10")},
  };
  for (const auto& c : cases) {
    loadTheme({{"Efectos", c.efectos}, {"despliegue", 1}});
    EXPECT_EQ(page.EffectsMask(), c.expected) << c.what;
    EXPECT_EQ(ticks(), c.expected) << c.what;
    EXPECT_EQ(list->currentRow(), 0) << c.what;
    // Neither a focus loss nor SavePending may write after a load, because loading leaves nothing
    // pending.
    loseFocus();
    page.SavePending();
  }
  // The message, which names the first written column, is built only when the check fails, so
  // front() is never reached on an empty list.
  EXPECT_TRUE(window.writes.empty()) << window.writes.front().column.toStdString();
}

TEST_F(DisplayPageTest, TheFirstTickEditsTheMaskOfTheThemeNowShown) {
  loadTheme({{"Efectos", mask("1")}});
  // The second load replaces the first. The tick must therefore edit the all-off mask, and the
  // write is all zeros except entry 3.
  loadTheme({{"Efectos", mask("0")}});
  tick(3, true);
  loseFocus();
  QString expected = mask("0");
  expected[3] = '1';
  const auto writes = window.writesOf("Efectos");
  ASSERT_EQ(writes.size(), 1u);
  EXPECT_EQ(writes[0].value, db::Value(expected));
}

TEST_F(DisplayPageTest, TicksAreWrittenOnceWhenTheListLosesTheFocus) {
  loadTheme({{"Efectos", mask("1")}});
  tick(0, false);
  tick(5, false);
  // Entry 5 goes off and on again, so only entries 0 and 127 end up changed. The two focus losses
  // still give a single write.
  tick(5, true);
  tick(127, false);
  EXPECT_TRUE(window.writes.empty()) << "no write per tick";
  loseFocus();
  loseFocus();
  QString expected = mask("1");
  expected[0] = expected[127] = '0';
  const auto writes = window.writesOf("Efectos");
  ASSERT_EQ(writes.size(), 1u);
  EXPECT_EQ(writes[0].value, db::Value(expected));
  EXPECT_EQ(page.EffectsMask(), expected);
}

TEST_F(DisplayPageTest, APendingMaskIsSavedByTheWindowOnceAndKeptWhileAWriteFails) {
  loadTheme({{"Efectos", mask("1")}});
  page.SavePending();
  EXPECT_TRUE(window.writes.empty()) << "nothing pending after a load";
  tick(7, false);
  // writes records the failed attempt as well, so the failed try and the retry make two writes.
  // The fourth call writes nothing because nothing is pending any more.
  window.saveSucceeds = false;
  page.SavePending();
  window.saveSucceeds = true;
  page.SavePending();
  page.SavePending();
  const auto writes = window.writesOf("Efectos");
  ASSERT_EQ(writes.size(), 2u) << "the failed write is tried again, then nothing is pending";
  EXPECT_EQ(writes[1].value, writes[0].value);
  EXPECT_EQ(writes[1].value.toText()->at(7), '0');
}

TEST_F(DisplayPageTest, TicksFromTheProgramWhileLoadingChangeNoMask) {
  loadTheme({{"Efectos", mask("1")}});
  // Ticks made while loading count as the program's own. A later focus loss finds nothing to
  // write.
  window.loading = true;
  tick(9, false);
  window.loading = false;
  loseFocus();
  EXPECT_EQ(page.EffectsMask(), mask("1"));
  EXPECT_TRUE(window.writes.empty());
}

TEST_F(DisplayPageTest, TheEffectsMenuSetsEveryTickAndSavesTheMaskOnce) {
  const struct {
    const char* what;
    QString before;
    int index;
    QString after;
    size_t writes;
  } cases[] = {
      {"invert on all on", mask("1"), 2, mask("0"), 1},
      {"invert a pattern", mask("110"), 2, mask("001"), 1},
      {"tick all", mask("0010"), 0, mask("1"), 1},
      {"untick all", mask("0110"), 1, mask("0"), 1},
      {"another index", mask("0110"), 3, mask("0110"), 0},
      {"a negative index", mask("0110"), -1, mask("0110"), 0},
  };
  for (const auto& c : cases) {
    loadTheme({{"Efectos", c.before}});
    window.writes.clear();
    page.EffectsMenuOptions(c.index);
    // The menu has already written the mask, so the focus loss that follows must not write it a
    // second time.
    loseFocus();
    EXPECT_EQ(ticks(), c.after) << c.what;
    EXPECT_EQ(page.EffectsMask(), c.after) << c.what;
    const auto writes = window.writesOf("Efectos");
    ASSERT_EQ(writes.size(), c.writes) << c.what;
    if (c.writes) {
      EXPECT_EQ(writes[0].value, db::Value(c.after)) << c.what;
    }
    // The count also covers other columns, so the menu writes only Efectos.
    EXPECT_EQ(window.writes.size(), c.writes) << c.what;
  }
}

TEST_F(DisplayPageTest, TheRightButtonReleasedOverTheListPopsUpTheEffectsMenu) {
  QWidget* area = list->viewport();
  const struct {
    Qt::MouseButton button;
    size_t menus;
  } cases[] = {{Qt::LeftButton, 0}, {Qt::RightButton, 1}, {Qt::MiddleButton, 1}};
  for (const auto& c : cases) {
    QMouseEvent release(QEvent::MouseButtonRelease, QPointF(10, 12), area->mapToGlobal(QPointF(10, 12)), c.button,
                        Qt::NoButton, Qt::NoModifier);
    QCoreApplication::sendEvent(area, &release);
    EXPECT_EQ(window.menus.size(), c.menus);
  }
  // The menu appears at the release point mapped to screen coordinates.
  EXPECT_EQ(window.menus.at(0), area->mapToGlobal(QPoint(10, 12)));
}

TEST_F(DisplayPageTest, TheWindowLoadShowsTheLogoFromTheInstallFolder) {
  // Straight after construction, the demonstration holds the installed logo at 240 by 150, still
  // and on effect 0.
  EXPECT_EQ(show->pictureWidth(), 240);
  EXPECT_EQ(show->pictureHeight(), 150);
  EXPECT_EQ(show->effect(), 0);
  EXPECT_FALSE(show->busy());
  EXPECT_FALSE(show->currentFrame().empty());
}

TEST_F(DisplayPageTest, TheCurrentEntryDemonstratesItsEffectExceptWhileLoading) {
  loadTheme({{"Efectos", mask("1")}});
  // Making an entry current starts its effect's transition and sets the list's tooltip to its
  // name. Advancing the shared clock by the transition time ends it.
  list->setCurrentRow(5);
  EXPECT_EQ(show->effect(), 5);
  EXPECT_TRUE(show->busy());
  EXPECT_EQ(list->toolTip(), "Reveal from left");
  window.clock.advance(show->transitionMs());
  EXPECT_FALSE(show->busy()) << "the transition ends on the demonstration's clock";

  window.loading = true;
  // Changing the row while loading starts no demonstration, so effect 5 stays and nothing runs.
  list->setCurrentRow(40);
  window.loading = false;
  EXPECT_EQ(show->effect(), 5);
  EXPECT_FALSE(show->busy());
  EXPECT_TRUE(window.writes.empty());
}

// The columns where the demonstration shows picture rather than the bare
// (black) background.
std::pair<int, int> pictureColumns(const xshow::Image& frame) {
  int first = frame.width, last = -1;
  for (int y = 0; y < frame.height; ++y)
    for (int x = 0; x < frame.width; ++x)
      if ((frame.row(y)[x] & 0xFFFFFFu) != 0) {
        first = std::min(first, x);
        last = std::max(last, x);
      }
  return {first, last};
}

TEST_F(DisplayPageTest, AFittingOptionReplaysTheLogoWithEffectZeroAndIsWrittenOnce) {
  loadTheme({{"Efectos", mask("1")}, {"despliegue", 0}});
  const int W = show->width(), H = show->height();
  const double pw = show->pictureWidth(), ph = show->pictureHeight();
  ASSERT_GT(W, pw) << "the demonstration is wider than the logo, so its own size shows margins";
  const int ownWidth = int(pw);
  // The fitted scale is the smaller of the two ratios. For a 320 by 240 demonstration, 320/240 is
  // about 1.33 and 240/150 is 1.6, so the logo is 240 × 1.33 = 320 wide.
  const int fittedWidth = int(std::lround(pw * std::min(W / pw, H / ph)));
  const struct {
    const char* what;
    int option;
    int width;  // of the logo on screen
  } cases[] = {
      {"stretched", 0, W}, {"own size, centred", 1, ownWidth}, {"proportions kept", 2, fittedWidth},
      {"stretched again", 0, W},
  };
  for (const auto& c : cases) {
    // Rows 30 to 32 start a transition, which the fitting click must cut short: the demonstration
    // ends on effect 0 and is no longer busy.
    list->setCurrentRow(c.option + 30);  // a transition under way
    ASSERT_TRUE(show->busy());
    window.writes.clear();
    fitting(c.option)->click();
    EXPECT_EQ(show->effect(), 0) << c.what;
    EXPECT_FALSE(show->busy()) << c.what;
    const auto [first, last] = pictureColumns(show->currentFrame());
    // The logo is centred: it spans (W - width) / 2 up to (W + width) / 2, with one pixel allowed
    // for rounding.
    EXPECT_NEAR(first, (W - c.width) / 2, 1) << c.what;
    EXPECT_NEAR(last + 1, (W + c.width) / 2, 1) << c.what;
    ASSERT_EQ(window.writes.size(), 1u) << c.what;
    EXPECT_EQ(window.writes[0].column, "despliegue");
    EXPECT_EQ(window.writes[0].value, db::Value(c.option));
    for (int i = 0; i < ConfigDisplayPage::kFittingCount; ++i)
      EXPECT_EQ(fitting(i)->font().bold(), i == c.option) << c.what << " option " << i;
  }
}

// Pan and zoom is stored as "Paneo" beside a fit older programs show
// (proportions kept); a fit chosen after it clears it. The demonstration's
// logo drifts in pan and zoom and rests in a fit.
TEST_F(DisplayPageTest, PanAndZoomIsStoredBesideAFitAndDemonstratedMoving) {
  loadTheme({{"Efectos", mask("1")}, {"despliegue", 0}, {"Paneo", db::Value::boolean(false)}});
  // Two frames taken 1000 ms apart on the shared clock differ only while the logo is drifting.
  const auto moves = [this] {
    const xshow::Image before = show->currentFrame();
    window.clock.advance(1000);
    return show->currentFrame().pixels != before.pixels;
  };
  const struct {
    int option;
    std::vector<FakeWindow::Write> writes;
    bool moving;
  } steps[] = {
      {3, {{"despliegue", 2}, {"Paneo", db::Value::boolean(true)}}, true},
      {3, {{"despliegue", 2}}, true},
      {1, {{"despliegue", 1}, {"Paneo", db::Value::boolean(false)}}, false},
      {0, {{"despliegue", 0}}, false},
  };
  for (const auto& step : steps) {
    window.writes.clear();
    fitting(step.option)->click();
    ASSERT_EQ(window.writes.size(), step.writes.size()) << "option " << step.option;
    for (size_t i = 0; i < step.writes.size(); ++i) {
      EXPECT_EQ(window.writes[i].column, step.writes[i].column) << "option " << step.option;
      EXPECT_EQ(window.writes[i].value, step.writes[i].value) << "option " << step.option;
    }
    EXPECT_EQ(moves(), step.moving) << "option " << step.option;
    for (int i = 0; i <= ConfigDisplayPage::kPanZoomOption; ++i)
      EXPECT_EQ(fitting(i)->font().bold(), i == step.option) << "option " << step.option;
  }
}

TEST_F(DisplayPageTest, LoadingShowsTheThemesFittingAndBoxesWithoutWriting) {
  const struct {
    int fitting;
    bool panZoom;
    bool random;
    bool dates;
    // With Paneo set, the pan and zoom option (3) is shown chosen whatever fit is stored.
    int option;  // shown chosen
  } cases[] = {{2, false, true, false, 2}, {1, false, false, true, 1}, {2, true, false, true, 3},
               {0, false, true, true, 0}};
  auto* random = controls.get<QCheckBox>("Chk_Rnd_Effect");
  auto* dates = controls.get<QCheckBox>("Chk_Mostrar_Fecha");
  for (const auto& c : cases) {
    loadTheme({{"Efectos", mask("1")},
               {"despliegue", c.fitting},
               {"Paneo", db::Value::boolean(c.panZoom)},
               {"Efecto_Random", db::Value::boolean(c.random)},
               {"Mostrar_Fecha", db::Value::boolean(c.dates)}});
    EXPECT_TRUE(fitting(c.option)->isChecked());
    for (int i = 0; i <= ConfigDisplayPage::kPanZoomOption; ++i)
      EXPECT_EQ(fitting(i)->font().bold(), i == c.option);
    EXPECT_EQ(random->isChecked(), c.random);
    EXPECT_EQ(random->font().bold(), c.random);
    EXPECT_EQ(dates->isChecked(), c.dates);
    EXPECT_EQ(dates->font().bold(), c.dates);
  }
  EXPECT_TRUE(window.writes.empty());
}

// A click turns the caption bold (regular again when unticked) and writes
// the box's column of the theme, through the window's binding.
TEST_F(DisplayPageTest, TheBoxesTurnTheirCaptionsBoldAndAreWrittenToTheirColumns) {
  loadTheme({{"Efectos", mask("1")},
             {"Efecto_Random", db::Value::boolean(false)},
             {"Mostrar_Fecha", db::Value::boolean(false)}});
  // Writing on change is switched on only after the load, so filling the boxes during the load is
  // not written.
  bound.writeOnChange(window);
  for (const char* name : {"Chk_Rnd_Effect", "Chk_Mostrar_Fecha"}) {
    auto* box = controls.get<QCheckBox>(name);
    window.writes.clear();
    box->click();
    EXPECT_TRUE(box->font().bold()) << name;
    box->click();
    EXPECT_FALSE(box->font().bold()) << name;
    ASSERT_EQ(window.writes.size(), 2u) << name;
    EXPECT_EQ(window.writes[0].value, db::Value::boolean(true)) << name;
    EXPECT_EQ(window.writes[1].value, db::Value::boolean(false)) << name;
  }
  // Writes are cleared before each box, so the remaining writes belong to the last box looped
  // over.
  EXPECT_EQ(window.writes[0].column, "Mostrar_Fecha");
}

TEST_F(DisplayPageTest, DesignedTextsAndTheirTranslation) {
  EXPECT_EQ(controls.get<QGroupBox>("Despliegue_Frame")->title(), "Despliegue de imágenes");
  EXPECT_EQ(controls.get<QLabel>("Lbl_Effects")->text(), "Efectos de transición");
  EXPECT_EQ(controls.get<QLabel>("Lbl_Delay")->text(), "Duración de cada imagen");
  EXPECT_EQ(fitting(2)->text(), "Auto Ajuste proporcional");
  EXPECT_EQ(fitting(1)->toolTip(), "Centra a la imagen en la pantalla");
  EXPECT_EQ(fitting(3)->text(), "Paneo y zoom");
  EXPECT_EQ(controls.get<QCheckBox>("Chk_Mostrar_Fecha")->text(), "Mostrar la fecha en que se tomó la foto");

  ASSERT_TRUE(QFile::copy(QV_SOURCE_DIR "/assets/languages.ini", window.state.installFolder + "languages.ini"));
  ApplyLanguage(window.state, controls, "");
  EXPECT_EQ(controls.get<QGroupBox>("Despliegue_Frame")->title(), "Picture display");
  EXPECT_EQ(controls.get<QCheckBox>("Chk_Rnd_Effect")->text(), "Random effects");
  EXPECT_EQ(controls.get<QCheckBox>("Chk_Mostrar_Fecha")->text(), "Show the date the photo was taken");
  EXPECT_EQ(controls.get<QLabel>("Lbl_Delay")->text(), "Seconds per picture");
  EXPECT_EQ(fitting(0)->text(), "Stretch to the screen");
  EXPECT_EQ(fitting(0)->toolTip(), "The picture takes the size of the screen.");
  EXPECT_EQ(fitting(3)->text(), "Pan and zoom");
  EXPECT_EQ(fitting(3)->toolTip(), "The picture covers the screen and slowly drifts and zooms while it stays.");
  EXPECT_EQ(list->item(0)->text(), "Swap") << "the effect names are not translated";
  EXPECT_EQ(controls.get<QComboBox>("Intervalo")->itemText(0), "5");
}

// Every control lies inside its container, no two neighbours overlap and
// every caption fits, also in bold: with the designed texts and with each
// shipped language's.
TEST_F(DisplayPageTest, ThePageIsLaidOutWithoutOverlapsAndCaptionsFit) {
  form.setFont(controls::DesignedFont({.bold = true}));  // the window's font
  form.show();
  ASSERT_TRUE(QFile::copy(QV_SOURCE_DIR "/assets/languages.ini", window.state.installFolder + "languages.ini"));
  // The empty name checks the designed texts before any language is applied; English and then
  // Spanish are applied in turn to the same controls.
  for (const char* language : {"", "English", "Spanish"}) {
    if (*language) {
      window.state.languageName = language;
      ApplyLanguage(window.state, controls, "");
    }
    for (const controls::ControlEntry& e : controls.entries()) {
      auto* w = qobject_cast<QWidget*>(e.object);
      if (!w || e.name == "Tab_Config") continue;
      const std::string name = w->objectName().toStdString() + " " + language;
      EXPECT_TRUE(QRect(QPoint(0, 0), w->parentWidget()->size()).contains(w->geometry())) << name;
      for (QWidget* other : w->parentWidget()->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        if (other == w || other->objectName().isEmpty()) continue;
        EXPECT_FALSE(w->geometry().intersects(other->geometry()))
            << name << " / " << other->objectName().toStdString();
      }
      EXPECT_TRUE(captionFits(w)) << name;
    }
  }
}

}  // namespace
}  // namespace qv::manager
