// The one selection menu of the path lists and the image browser: each
// item's command on a list of ticked and unticked entries, nothing chosen,
// and its captions in both shipped languages. A chooser picks the item
// instead of a blocking menu.
#include "manager/lists/selection_menu.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <filesystem>
#include <vector>

#include "controls/registro.h"
#include "manager/lists/path_list_model.h"
#include "tests/qt_application.h"

namespace qv::manager {
namespace {

namespace fs = std::filesystem;

class SelectionMenuTest : public ::testing::Test {
 protected:
  void SetUp() override {
    state.installFolder = install.path() + "/";
    state.languageName = "English";
    fs::copy_file(QV_SOURCE_DIR "/assets/languages.ini", (install.path() + "/languages.ini").toStdString());
  }
  // A list whose entries carry `ticks`.
  void fill(const std::vector<bool>& ticks) {
    std::vector<PathEntry> entries;
    for (size_t i = 0; i < ticks.size(); ++i)
      entries.push_back({QString::number(i), "/p/" + QString::number(i), qint64(i + 1), ticks[i]});
    model.replaceAll(std::move(entries));
  }
  std::vector<bool> ticks() const {
    std::vector<bool> t;
    for (const PathEntry& e : model.entries()) t.push_back(e.ticked);
    return t;
  }

  QTemporaryDir install;
  ProgramState state;
  PathListModel model;
  SelectionMenu menu{state, nullptr, SelectionMenu::Anchor::TopRight};
};

TEST_F(SelectionMenuTest, EachItemSetsEveryTickAndNoChoiceChangesNone) {
  const std::vector<bool> mixed{true, false, true, false, false};
  const struct {
    const char* what;
    int item;
    std::vector<bool> after;
  } cases[] = {
      {"tick all", 0, {true, true, true, true, true}},
      {"untick all", 1, {false, false, false, false, false}},
      {"invert", 2, {false, true, false, true, true}},
      {"nothing chosen", -1, mixed},
      {"no such item", 3, mixed},
  };
  for (const auto& c : cases) {
    fill(mixed);
    int asked = 0;
    menu.setChooser([&](const QStringList&, QPoint) {
      ++asked;
      return c.item;
    });
    menu.Retick(model, QPoint(40, 30));
    EXPECT_EQ(asked, 1) << c.what;
    EXPECT_EQ(ticks(), c.after) << c.what;
  }
}

TEST_F(SelectionMenuTest, TheCaptionsAreTheLanguageTextsOfTheMenuHoldersItems) {
  for (const char* language : {"English", "Spanish"}) {
    state.languageName = language;
    QStringList shown;
    menu.setChooser([&](const QStringList& captions, QPoint) {
      shown = captions;
      return -1;
    });
    menu.Choose(QPoint());
    QStringList expected;
    for (int i = 0; i < 3; ++i)
      expected << ReadINI(install.path() + "/languages.ini", language, QString("Mnu_ImgBrowser.cap[%1]").arg(i), "");
    EXPECT_FALSE(expected.contains("")) << language;
    EXPECT_EQ(shown, expected) << language;
  }
}

}  // namespace
}  // namespace qv::manager
