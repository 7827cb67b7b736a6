// The date on a photo as the show writes it: the interface language's own
// pattern with its locale's month names, whatever the system's locale;
// a language without a pattern, or no language file, still writes a date.
#include "saver/photo_date_text.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "tests/support/exif_photos.h"

namespace qv::saver {
namespace {

class PhotoDateTextTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(dir.isValid());
    QLocale::setDefault(QLocale(QLocale::French, QLocale::France));  // the system's, never used
  }
  void TearDown() override { QLocale::setDefault(QLocale::c()); }
  QString languages() const { return dir.filePath("languages.ini"); }

  QTemporaryDir dir;
  const QDate taken{2019, 7, 14};
};

TEST_F(PhotoDateTextTest, TheShippedLanguagesWriteTheDateInTheirOwnOrder) {
  QFile shipped(QV_SOURCE_DIR "/assets/languages.ini");
  ASSERT_TRUE(shipped.open(QIODevice::ReadOnly));
  const QByteArray file = shipped.readAll();
  const struct {
    const char* language;
    const char* text;
  } cases[] = {
      {"English", "July 14, 2019"},
      {"Spanish", "14 de julio de 2019"},
      {"spanish", "14 de julio de 2019"},  // sections match without regard to case
  };
  for (const auto& c : cases) {
    QByteArray chosen = file;
    chosen.replace("default=English", QByteArray("default=") + c.language);
    ASSERT_TRUE(test::WriteFileBytes(languages(), chosen));
    EXPECT_EQ(PhotoDateText(languages())(taken), c.text) << c.language;
  }
}

TEST_F(PhotoDateTextTest, ALanguageBringsItsPatternAndItsLocalesMonthNames) {
  const struct {
    const char* what;
    QByteArray file;  // empty: no language file
    QString text;
  } cases[] = {
      {"a new language with its own pattern and locale",
       "[LANGUAGES]\ndefault=Portugues\n[Portugues]\nLocale=pt_BR\nPhotoDateFormat=d 'de' MMMM 'de' yyyy\n",
       "14 de julho de 2019"},
      {"the locale told by the section's name",
       "[LANGUAGES]\ndefault=German\n[German]\nPhotoDateFormat=d. MMMM yyyy\n", "14. Juli 2019"},
      {"no pattern: the locale's long date", "[LANGUAGES]\ndefault=German\n[German]\nLocale=de\n",
       QLocale(QLocale::German).toString(QDate(2019, 7, 14), QLocale::LongFormat)},
      {"no language chosen: English", "[English]\nPhotoDateFormat=MMMM d, yyyy\n", "July 14, 2019"},
      {"a locale nobody can tell: Qt's neutral one",
       "[LANGUAGES]\ndefault=Klingon\n[Klingon]\nPhotoDateFormat=d MMMM yyyy\n", "14 July 2019"},
      {"no language file", {},
       QLocale(QLocale::English, QLocale::UnitedStates).toString(QDate(2019, 7, 14), QLocale::LongFormat)},
  };
  for (const auto& c : cases) {
    QFile::remove(languages());
    if (!c.file.isEmpty()) {
      ASSERT_TRUE(test::WriteFileBytes(languages(), c.file)) << c.what;
    }
    EXPECT_EQ(PhotoDateText(languages())(taken), c.text) << c.what;
  }
}

}  // namespace
}  // namespace qv::saver
