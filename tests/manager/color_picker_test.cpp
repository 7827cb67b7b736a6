// The colour picker: the value the program sets is shown and never
// reported; each choice of the user (a swatch, the dialog's OK) is reported
// once; a cancelled dialog changes nothing; the "more" caption is reached
// through the window kit like any caption.
#include "manager/forms/color_picker.h"

#include <QAbstractButton>
#include <QPushButton>
#include <gtest/gtest.h>

#include "controls/control_list.h"
#include "tests/qt_application.h"

namespace qv::manager {
namespace {

using controls::Color;
using controls::packRgb;
using controls::systemColor;

// Fixture with a fresh ColorPicker per test. Every Changed signal it emits is appended to
// reported, so the number of reports is simply reported's size.
class ColorPickerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The signal is connected before any test step runs. A report caused by setValue would
    // therefore land in reported too; that is how the first test proves there are none.
    QObject::connect(&picker, &ColorPicker::Changed, [this](Color c) { reported.push_back(c); });
  }
  // Returns the index of the checked swatch, or -1 when none is checked. If a second swatch is
  // checked, the EXPECT_EQ fails the test, but the loop carries on and returns the last one found.
  int checkedSwatch() const {
    int found = -1;
    for (int i = 0; i < ColorPicker::kSwatchCount; ++i)
      if (picker.swatch(i)->isChecked()) {
        EXPECT_EQ(found, -1) << "only one swatch is marked";
        found = i;
      }
    return found;
  }

  ColorPicker picker;
  std::vector<Color> reported;
};

TEST_F(ColorPickerTest, TheProgramsValueIsShownKeptAsGivenAndNeverReported) {
  // Swatch 6 of the picker's table; the first case expects it to show as QColor(255, 0, 0) and to
  // be the marked swatch.
  const Color red = ColorPicker::Swatches()[6];
  const struct {
    const char* what;
    Color value;
    QColor shown;
    std::optional<int> swatch;  // the marked swatch (-1 for none); not checked when absent
  } cases[] = {
      {"a swatch's colour", red, QColor(255, 0, 0), 6},
      {"a colour of no swatch", packRgb(10, 20, 30), QColor(10, 20, 30), -1},
      {"a desktop colour", systemColor(5), controls::toQColor(systemColor(5)), std::nullopt},
  };
  // All cases run in order on one picker, so each setValue replaces the previous value. The picker
  // ends holding the desktop colour, which is what the last check looks at.
  for (const auto& c : cases) {
    picker.setValue(c.value);
    EXPECT_EQ(picker.Value(), c.value) << c.what;
    EXPECT_EQ(picker.shownColor(), c.shown) << c.what;
    if (c.swatch) {
      EXPECT_EQ(checkedSwatch(), *c.swatch) << c.what;
    }
  }
  EXPECT_TRUE(reported.empty());
  // Only the third case's value is left here, and it reads as negative.
  EXPECT_LT(picker.Value(), 0) << "the desktop colour is kept as 0x80000000 + n, not resolved";
}

TEST_F(ColorPickerTest, ASwatchClickIsReportedOnceWithItsColour) {
  // Starts from a colour no swatch holds, so clicking swatch 12 is a real change that must be
  // reported.
  picker.setValue(packRgb(1, 2, 3));
  picker.swatch(12)->click();
  ASSERT_EQ(reported.size(), 1u);
  EXPECT_EQ(reported[0], ColorPicker::Swatches()[12]);
  // Swatch 12 is packRgb(0, 0, 128); the background page test reuses it under the name navy.
  EXPECT_EQ(reported[0], packRgb(0, 0, 128));
  EXPECT_EQ(picker.Value(), reported[0]);
  EXPECT_EQ(checkedSwatch(), 12);
}

TEST_F(ColorPickerTest, TheMoreButtonReportsTheDialogsColourAndNothingWhenCancelled) {
  // Starts on desktop colour 5, so the first dialog must be offered that colour resolved to a
  // QColor.
  picker.setValue(systemColor(5));
  const struct {
    std::optional<QColor> answer;
    Color expected;
    size_t reports;
  } cases[] = {
      {QColor(200, 100, 50), packRgb(200, 100, 50), 1},
      {std::nullopt, packRgb(200, 100, 50), 1},  // cancelled: value and reports unchanged
      {QColor(0, 0, 1), packRgb(0, 0, 1), 2},
  };
  std::vector<QColor> offered;
  // The chooser is replaced in each round and returns that round's answer. offered records each
  // initial colour the picker hands to the dialog.
  for (const auto& c : cases) {
    picker.setChooser([&](const QColor& initial) {
      offered.push_back(initial);
      return c.answer;
    });
    // The click runs the chooser right away, so the checks that follow already see its result.
    picker.moreButton()->click();
    EXPECT_EQ(picker.Value(), c.expected);
    EXPECT_EQ(reported.size(), c.reports);
  }
  ASSERT_EQ(offered.size(), 3u);
  EXPECT_EQ(offered[0], controls::toQColor(systemColor(5))) << "the dialog starts at the shown colour";
  // The third dialog starts at 200,100,50: the cancelled second round left the colour chosen in
  // the first round.
  EXPECT_EQ(offered[2], QColor(200, 100, 50));
  EXPECT_EQ(reported.back(), packRgb(0, 0, 1));
}

TEST_F(ColorPickerTest, TheMoreCaptionIsReachedThroughTheWindowKit) {
  // Describes the picker as a Custom control with no index, so SetCaption and CaptionOf have to
  // reach its more button through the generic control entry.
  const controls::ControlEntry entry{"ColorFondo", controls::kNoIndex, controls::ControlKind::Custom, 3, &picker};
  ASSERT_TRUE(controls::SetCaption(entry, "More..."));
  EXPECT_EQ(picker.moreButton()->text(), "More...");
  EXPECT_EQ(controls::CaptionOf(entry), "More...");
}

}  // namespace
}  // namespace qv::manager
