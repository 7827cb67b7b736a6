// The texture selector over a real settings database and real picture
// files, with the image browser and the dialogs scripted: where "add"
// opens, the placements and what they store, bad entries (reported once,
// removed alone; a picture whose header the quick test misses is kept),
// the empty-list question, and the taster drawing the texture tiled,
// centred and stretched as the show does.
#include "manager/lists/texture_selector.h"

#include <QBuffer>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QRadioButton>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <deque>
#include <filesystem>
#include <string>

#include "manager/language/language_text.h"
#include "manager/lists/frm_texture_taster.h"
#include "manager/lists/list_data.h"
#include "manager/lists/previewer.h"
#include "platform/system/path_text.h"
#include "tests/platform/database/settings_fixture.h"
#include "tests/qt_application.h"
#include "tests/support/fake_config_window.h"

namespace qv::manager {
namespace {

// The image browser as a script: records where it was opened and answers in turn.
class ScriptedBrowser : public ConfigServices {
 public:
  std::optional<QStringList> ImportarImagenes(QString& folder, const QString& pattern) override {
    opened.push_back({folder, pattern});
    if (answers.empty()) return std::nullopt;
    auto [files, endFolder] = answers.front();
    answers.pop_front();
    folder = endFolder;
    return files;
  }
  std::vector<std::pair<QString, QString>> opened;                // folder, pattern
  std::deque<std::pair<std::optional<QStringList>, QString>> answers;  // files, folder returned
};

// A texture whose pixel (x, y) has red x and green y, so a pixel of the
// taster tells which texture pixel lies there.
QImage CoordinateTexture(int width, int height) {
  QImage texture(width, height, QImage::Format_RGB32);
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) texture.setPixel(x, y, qRgb(x, y, 77));
  return texture;
}

// A JPEG whose frame header lies past the first 64 KiB: two large comment
// segments come before it.
QByteArray JpegWithLateFrameHeader() {
  QByteArray jpeg;
  QBuffer buffer(&jpeg);
  buffer.open(QIODevice::WriteOnly);
  CoordinateTexture(40, 30).save(&buffer, "JPG");
  QByteArray comments;
  for (int i = 0; i < 2; ++i) {
    const int length = 40000;
    comments += char(0xFF);
    comments += char(0xFE);
    comments += char(length >> 8);
    comments += char(length & 0xFF);
    comments += QByteArray(length - 2, 'c');
  }
  return jpeg.insert(2, comments);
}

class TextureSelectorTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(fx.created());
    window.state.installFolder = fx.folder();
    window.state.languageName = "English";
    window.state.programTitle = "Quorvane Screen Saver 2.0";
    ASSERT_TRUE(QFile::copy(QV_SOURCE_DIR "/assets/languages.ini", fx.folder() + "languages.ini"));
    theme = fx.addTheme("ana", "Holidays", true);
    ASSERT_TRUE(db.Open(fx.dbPath()));
    selector = std::make_unique<TextureSelector>(window, browser, db, &form);
    form.resize(selector->size());
    form.show();
    show(0);
  }
  void TearDown() override { selector->UnloadTaster(); }

  void show(int tileStyle) {
    window.loading = true;
    selector->REINCIAR(theme, tileStyle);
    window.loading = false;
  }
  QString picture(const QString& name, const QImage& image) {
    const QString path = files.path() + "/" + name;
    EXPECT_TRUE(image.save(path));
    return path;
  }
  QString file(const QString& name, const QByteArray& bytes) {
    const QString path = files.path() + "/" + name;
    QFile out(path);
    EXPECT_TRUE(out.open(QIODevice::WriteOnly));
    out.write(bytes);
    return path;
  }
  QStringList listed() const {
    QStringList paths;
    for (const PathEntry& e : selector->List()->entries().entries()) paths << e.fullPath;
    return paths;
  }
  QRadioButton* option(int k) const { return selector->controls().get<QRadioButton>("Opt_Config", k); }
  // The taster at a given size, showing the texture laid by `style`.
  FrmTextureTaster* taster(int style, QSize size) {
    selector->PlacementChosen(style);
    selector->ShowTaster();
    FrmTextureTaster* t = selector->Taster();
    if (t) t->resize(size);
    return t;
  }

  test::SettingsFixture fx;
  test::FakeWindow window;
  ScriptedBrowser browser;
  db::Database db;
  QWidget form;
  QTemporaryDir files;
  qint64 theme = 0;
  std::unique_ptr<TextureSelector> selector;
};

TEST_F(TextureSelectorTest, TheFirstAddOpensInTheBackgroundsFolderLaterOnesWhereTheLastChoiceEnded) {
  const QString a = picture("a.bmp", CoordinateTexture(8, 8));
  browser.answers = {{QStringList{a}, files.path()}, {std::nullopt, files.path()}};
  selector->AddTextures();
  selector->AddTextures();
  ASSERT_EQ(browser.opened.size(), 2u);
  EXPECT_EQ(browser.opened[0].first, fx.folder() + "backgrounds");
  EXPECT_EQ(browser.opened[0].second, "*.bmp;*.jpg;*.gif;*.jpeg");
  EXPECT_EQ(browser.opened[1].first, files.path());
  EXPECT_EQ(listed(), QStringList{a}) << "a cancelled browser adds nothing";
}

TEST_F(TextureSelectorTest, APlacementIsShownInBoldAndStoredAtOnce) {
  for (int k : {2, 0, 1}) {
    option(k)->click();
    EXPECT_EQ(selector->Placement(), k);
    for (int other = 0; other < TextureSelector::kPlacements; ++other)
      EXPECT_EQ(option(other)->font().bold(), other == k) << k << " " << other;
    ASSERT_FALSE(window.writes.empty());
    EXPECT_EQ(window.writes.back().column, "TileStyle");
    EXPECT_EQ(window.writes.back().value.toInt(), k);
  }
  show(7);
  EXPECT_EQ(selector->Placement(), 7);
  for (int k = 0; k < TextureSelector::kPlacements; ++k) EXPECT_FALSE(option(k)->isChecked()) << k;
}

// A file that yields no picture is reported once and leaves alone; a JPEG
// whose header the quick test cannot find in its first 64 KiB is kept.
TEST_F(TextureSelectorTest, OnlyAnEntryWithoutAPictureIsReportedAndRemoved) {
  const QString good = picture("good.bmp", CoordinateTexture(20, 10));
  const QString late = file("camera.jpg", JpegWithLateFrameHeader());
  const QString fake = file("fake.jpg", QByteArray("\xFF\xD8\xFF\xC0 not really a picture"));
  const QString gone = picture("gone.bmp", CoordinateTexture(4, 4));
  ASSERT_TRUE(selector->List()->AddPaths({good, late, fake, gone}, theme));
  QFile::remove(gone);

  selector->TextureChosen(late);
  EXPECT_EQ(selector->Preview()->GetImagePath(), late);
  EXPECT_EQ(selector->Preview()->GetSize(2), "40 x 30");
  EXPECT_EQ(window.dialogs.count("message"), 0);

  // Choosing an entry in the list raises its Click.
  for (const QString& bad : {fake, gone}) {
    const int before = window.dialogs.count("message");
    selector->List()->setListIndex(int(listed().indexOf(bad)));
    EXPECT_EQ(window.dialogs.count("message"), before + 1) << bad.toStdString();
    EXPECT_EQ(window.dialogs.shown.back().text, LanguageText(window.state, "Texture_NoExiste"));
    EXPECT_TRUE(selector->Preview()->IsImageEmpty());
  }
  EXPECT_EQ(listed(), (QStringList{good, late}));
}

// A texture whose name an older installation stored in the Windows code page
// (bytes that are not UTF-8) is listed and previewed from those bytes.
TEST_F(TextureSelectorTest, ATextureStoredInTheWindowsCodePageIsPreviewed) {
  const std::string bytes = files.path().toStdString() + "/pa\xf1o.bmp";
  std::filesystem::rename(picture("cloth.bmp", CoordinateTexture(20, 10)).toStdString(), bytes);
  ASSERT_GT(fx.addPathBytes(theme, "TILE", bytes), 0);
  show(0);
  selector->List()->setListIndex(0);
  EXPECT_EQ(window.dialogs.count("message"), 0);
  EXPECT_EQ(sys::pathBytes(selector->Preview()->GetImagePath()), bytes);
  EXPECT_EQ(selector->Preview()->GetSize(2), "20 x 10");
  std::filesystem::remove(bytes);  // Qt cannot name it to remove it with its folder
}

TEST_F(TextureSelectorTest, EmptyingAsksOnlyWhenThereIsSomethingToRemove) {
  selector->EmptyList();
  EXPECT_EQ(window.dialogs.count("question"), 0);
  ASSERT_TRUE(selector->List()->AddPaths({picture("a.bmp", CoordinateTexture(8, 8))}, theme));
  window.dialogs.answers = {false, true};
  selector->EmptyList();
  EXPECT_EQ(selector->List()->RecordCount(), 1);
  selector->EmptyList();
  EXPECT_EQ(selector->List()->RecordCount(), 0);
  EXPECT_EQ(window.dialogs.shown.back().text, LanguageText(window.state, "Texture_BorrarTodos"));
  EXPECT_EQ(window.dialogs.shown.back().look.icon, controls::MessageIcon::Information);
  EXPECT_TRUE(window.dialogs.shown.back().look.destructive) << "Enter keeps the list";
}

TEST_F(TextureSelectorTest, TheLogoOpensNoTaster) {
  selector->ShowTaster();
  EXPECT_EQ(selector->Taster(), nullptr);
}

// 100 x 80 tiles on 1024 x 768: 11 columns (x = 0 .. 1000) and 10 rows
// (y = 0 .. 720); then centred: black around one texture in the middle.
TEST_F(TextureSelectorTest, TheTasterRedrawsAtOnceTiledThenCentredThenStretched) {
  const QString path = picture("tile.bmp", CoordinateTexture(100, 80));
  ASSERT_TRUE(selector->List()->AddPaths({path}, theme));
  selector->TextureChosen(path);
  FrmTextureTaster* t = taster(2, QSize(1024, 768));
  ASSERT_NE(t, nullptr);
  EXPECT_EQ(t->windowTitle(), "Quorvane Screen Saver") << "the product's name, without the version";
  EXPECT_TRUE(form.window()->windowFlags() & Qt::WindowStaysOnTopHint) << "the window stays above the taster";
  const QImage tiles = t->Surface();
  ASSERT_EQ(tiles.size(), QSize(1024, 768));
  for (const QPoint p : {QPoint(0, 0), QPoint(99, 79), QPoint(150, 95), QPoint(1010, 730), QPoint(1023, 767)})
    EXPECT_EQ(tiles.pixel(p), qRgb(p.x() % 100, p.y() % 80, 77)) << p.x() << "," << p.y();

  option(0)->click();
  ASSERT_EQ(selector->Taster(), t) << "one taster, redrawn";
  const QImage centred = t->Surface();
  EXPECT_EQ(centred.pixel(461, 343), qRgb(0, 0, 0));
  EXPECT_EQ(centred.pixel(462, 344), qRgb(0, 0, 77));
  EXPECT_EQ(centred.pixel(561, 423), qRgb(99, 79, 77));
  EXPECT_EQ(centred.pixel(562, 424), qRgb(0, 0, 0));
  EXPECT_EQ(centred.pixel(10, 10), qRgb(0, 0, 0)) << "the tiles are gone";

  option(1)->click();
  EXPECT_NE(t->Surface().pixel(1023, 767), qRgb(0, 0, 0)) << "stretched to the corner";
}

TEST_F(TextureSelectorTest, ClosingTheTasterTakesTheWindowOffTheTop) {
  const QString path = picture("tile.bmp", CoordinateTexture(10, 10));
  ASSERT_TRUE(selector->List()->AddPaths({path}, theme));
  selector->TextureChosen(path);
  ASSERT_NE(taster(2, QSize(200, 100)), nullptr);
  selector->UnloadTaster();
  EXPECT_EQ(selector->Taster(), nullptr);
  EXPECT_FALSE(form.window()->windowFlags() & Qt::WindowStaysOnTopHint);
  selector->PlacementChosen(1);
  EXPECT_EQ(selector->Taster(), nullptr) << "a placement chosen later opens nothing";
}

}  // namespace
}  // namespace qv::manager
