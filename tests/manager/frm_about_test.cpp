// The about box on a temporary install folder: the licence button's toggle
// and the acknowledgements, the translated captions, the version in the
// about text, the embedded licence against the root LICENSE, links handed
// to the desktop instead of followed, and the ways the window closes.
#include "manager/forms/frm_about.h"

#include <QFile>
#include <QGuiApplication>
#include <QRegularExpression>
#include <QScreen>
#include <QTextCursor>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QTextBlock>
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "controls/qvbutton.h"
#include "controls/registro.h"
#include "qv_version.h"
#include "tests/platform/system/temp_home.h"
#include "tests/qt_application.h"
#include "tests/support/scripted_dialogs.h"

namespace qv::manager {
namespace {

namespace fs = std::filesystem;
using controls::QVButton;
// The register key under which each test declares, loads, finds and unloads the about box.
const QString kAbout = QStringLiteral("FrmAbout");

void sendMouse(QWidget* target, QEvent::Type type, QPoint at) {
  // The press holds the left button in both button and buttons, while the release holds no
  // buttons, as a real click does; the global point is mapped from the widget so the two positions
  // agree.
  QMouseEvent e(type, QPointF(at), QPointF(target->mapToGlobal(at)), Qt::LeftButton,
                type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton, Qt::NoModifier);
  QCoreApplication::sendEvent(target, &e);
}

// A press and a release at one point, sent synchronously, which is enough for a button click or
// for a link in the text view.
void click(QWidget* target, QPoint at) {
  sendMouse(target, QEvent::MouseButtonPress, at);
  sendMouse(target, QEvent::MouseButtonRelease, at);
}

class FrmAboutTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The language file and two images are copied into an install folder under the temporary home
    // before ProgramStateFor reads that folder.
    install = home.path() / "Program Files" / "Quorvane";
    fs::create_directories(install);
    for (const char* file : {"languages.ini", "logo_scr_chico.jpg", "logo_previewer.jpg"})
      fs::copy_file(fs::path(QV_SOURCE_DIR "/assets") / file, install / file);
    state = ProgramStateFor(QString::fromStdString(install.string()));
    state.languageName = "English";
    // Each FrmAbout made through the register gets a link opener that records the url and reports
    // success, so links never reach the desktop and the tests read them back from opened.
    windows.Declare(kAbout, [this] {
      return new FrmAbout(context, [this](const std::string& url) {
        opened.push_back(url);
        return true;
      });
    });
  }
  // Unloading in TearDown frees any window still loaded, even after a failed check, before the
  // register and context members are destroyed.
  void TearDown() override { windows.UnloadAll(); }

  FrmAbout& load() { return *static_cast<FrmAbout*>(windows.Load(kAbout)); }
  QVButton* button(FrmAbout& about, const char* name) { return about.controls().get<QVButton>(name); }
  AboutTextView* view(FrmAbout& about) { return about.controls().get<AboutTextView>("RichText"); }
  // simplified collapses runs of whitespace, so phrases match wherever the rich text breaks its
  // lines.
  QString shownPlain(FrmAbout& about) { return view(about)->toPlainText().simplified(); }
  void clickButton(FrmAbout& about, const char* name) {
    QVButton* b = button(about, name);
    click(b, b->rect().center());
  }

  test::TempHome home;
  fs::path install;
  ProgramState state;
  test::ScriptedDialogs dialogs;
  controls::WindowRegister windows;
  ManagerContext context{state, dialogs, windows};
  std::vector<std::string> opened;
};

struct ToggleCase {
  const char* clicks;  // L: the licence button, T: the thanks button
  FrmAbout::Shown shown;
  const char* tag;
  const char* caption;
  const char* textHolds;  // a phrase of the text that is shown
};

// Worked case "LT": the licence click sets Tag 1 and the caption About; Thanks then shows its text
// but leaves the licence button as it was, so a following L (case "LTL") goes back to About with
// Tag 0.
const ToggleCase kToggles[] = {
    {"", FrmAbout::Shown::About, "0", "License", "About Quorvane Screen Saver"},
    {"L", FrmAbout::Shown::License, "1", "About", "Permission is hereby granted"},
    {"LL", FrmAbout::Shown::About, "0", "License", "About Quorvane Screen Saver"},
    {"T", FrmAbout::Shown::Thanks, "0", "License", "GStreamer"},
    {"LT", FrmAbout::Shown::Thanks, "1", "About", "GStreamer"},
    {"LTL", FrmAbout::Shown::About, "0", "License", "About Quorvane Screen Saver"},
    {"TL", FrmAbout::Shown::License, "1", "About", "Permission is hereby granted"},
    {"TT", FrmAbout::Shown::Thanks, "0", "License", "GStreamer"},
};

// Each case loads a fresh window and unloads it at the end, so clicks never carry over between
// cases.
TEST_F(FrmAboutTest, LicenseAndThanksButtonsSwitchTheText) {
  for (const ToggleCase& c : kToggles) {
    SCOPED_TRACE(std::string("clicks: \"") + c.clicks + "\"");
    FrmAbout& about = load();
    // Each character of clicks picks a button: L the licence button, anything else the thanks
    // button.
    for (const char* k = c.clicks; *k; ++k) clickButton(about, *k == 'L' ? "License" : "Btn_Thanks");
    EXPECT_EQ(about.ShownText(), c.shown);
    EXPECT_EQ(button(about, "License")->property("Tag").toString(), c.tag);
    EXPECT_EQ(button(about, "License")->Caption(), c.caption);
    EXPECT_TRUE(shownPlain(about).contains(c.textHolds)) << shownPlain(about).toStdString();
    windows.Unload(kAbout);
  }
}

// With a Tag that is neither 0 nor 1, a click changes neither the text nor the tag nor the
// caption.
TEST_F(FrmAboutTest, ALicenceButtonWithAnotherTagDoesNothing) {
  FrmAbout& about = load();
  button(about, "License")->setProperty("Tag", "2");
  clickButton(about, "License");
  EXPECT_EQ(about.ShownText(), FrmAbout::Shown::About);
  EXPECT_EQ(button(about, "License")->property("Tag").toString(), "2");
  EXPECT_EQ(button(about, "License")->Caption(), "License");
}

struct LanguageCase {
  const char* language;
  const char* forma;
  const char* ok;
  const char* thanks;
  const char* license;
  const char* licenseTip;
  const char* richTextCaption;
  const char* richTextTip;
};

// The expected strings are UTF-8 source text and are compared through fromUtf8, which the accented
// Spanish words need.
const LanguageCase kLanguages[] = {
    {"English", "About Quorvane Screen Saver", "OK", "Thanks to...", "License", "Warranty and license.",
     "Quorvane", "About Quorvane, its license and the people it thanks."},
    {"Spanish", "Acerca de Quorvane Screen Saver", "Aceptar", "Gracias a...", "Licencia",
     "Garantía y licencia.", "Quorvane", "Acerca de Quorvane, su licencia y sus agradecimientos."},
};

TEST_F(FrmAboutTest, CaptionsAndToolTipsComeFromTheLanguageFile) {
  for (const LanguageCase& c : kLanguages) {
    SCOPED_TRACE(c.language);
    // The language is set before load, since each load builds a new window that reads it.
    state.languageName = c.language;
    FrmAbout& about = load();
    EXPECT_EQ(button(about, "Forma")->Caption(), QString::fromUtf8(c.forma));
    EXPECT_EQ(button(about, "OK")->Caption(), QString::fromUtf8(c.ok));
    EXPECT_EQ(button(about, "Btn_Thanks")->Caption(), QString::fromUtf8(c.thanks));
    EXPECT_EQ(button(about, "License")->Caption(), QString::fromUtf8(c.license));
    EXPECT_EQ(button(about, "License")->ToolTipText(), QString::fromUtf8(c.licenseTip));
    EXPECT_EQ(view(about)->Caption(), QString::fromUtf8(c.richTextCaption));
    EXPECT_EQ(view(about)->toolTip(), QString::fromUtf8(c.richTextTip));
    // Caption only: the designed tool tips of these stay empty; the close box is never translated.
    EXPECT_EQ(button(about, "OK")->ToolTipText(), QString());
    EXPECT_EQ(button(about, "Close")->Caption(), "X");
    // Back from the licence, the button reads as the language has it.
    clickButton(about, "License");
    EXPECT_EQ(button(about, "License")->Caption(), "About");
    clickButton(about, "License");
    EXPECT_EQ(button(about, "License")->Caption(), QString::fromUtf8(c.license));
    windows.Unload(kAbout);
  }
}

// With no language file the designed texts stay, which differ from the English file's, for example
// Ok against OK.
TEST_F(FrmAboutTest, WithoutALanguageFileTheDesignedTextsStay) {
  fs::remove(install / "languages.ini");
  FrmAbout& about = load();
  EXPECT_EQ(button(about, "Forma")->Caption(), "About Quorvane Screen Saver 2.X");
  EXPECT_EQ(button(about, "OK")->Caption(), "Ok");
  EXPECT_EQ(button(about, "License")->ToolTipText(), "Warranties & License");
}

TEST_F(FrmAboutTest, TheAboutTextCarriesTheBuildVersion) {
  FrmAbout& about = load();
  // The heading carries only major and minor, while the body names the full version with the patch
  // number.
  const QString heading = QStringLiteral("About Quorvane Screen Saver %1.%2").arg(QV_VERSION_MAJOR).arg(QV_VERSION_MINOR);
  const QString version =
      QStringLiteral("%1.%2.%3").arg(QV_VERSION_MAJOR).arg(QV_VERSION_MINOR).arg(QV_VERSION_PATCH);
  EXPECT_TRUE(shownPlain(about).startsWith(heading)) << shownPlain(about).toStdString();
  EXPECT_TRUE(shownPlain(about).contains("Version " + version));
  // The build date is matched by its pattern because it changes with every build.
  EXPECT_TRUE(shownPlain(about).contains(QRegularExpression("Built on \\d{4}-\\d{2}-\\d{2}")));
  // The text is built once and shown again unchanged.
  const QString first = about.AboutText();
  clickButton(about, "License");
  clickButton(about, "License");
  EXPECT_EQ(about.AboutText(), first);
  EXPECT_TRUE(shownPlain(about).contains("Version " + version));
}

// The words of the about text come from the language as plain text; a
// language file without them keeps the designed English ones.
TEST_F(FrmAboutTest, TheAboutTextSpeaksTheLanguageAsPlainText) {
  const QString languages = QString::fromStdString((install / "languages.ini").string());
  // A new section holds markup in its text; the case below checks that it is shown literally, not
  // rendered. Klingon has no section and so falls back to the designed English words.
  WriteINI(languages, "Mine", "About.Text1", "<b>Mine</b> & yours");
  const QString version =
      QStringLiteral("%1.%2.%3").arg(QV_VERSION_MAJOR).arg(QV_VERSION_MINOR).arg(QV_VERSION_PATCH);
  const struct {
    const char* language;
    QStringList holds;
  } cases[] = {
      {"Spanish",
       {QStringLiteral("Versión ") + version, "Compilado el ", ReadINI(languages, "Spanish", "About.Text1", ""),
        "Los desarrolladores de Quorvane", "pulsa Licencia"}},
      {"Mine", {"<b>Mine</b> & yours", "Version " + version, "Built on ", "The Quorvane developers."}},
      {"Klingon", {"Version " + version, "Quorvane is a slide-show screen saver", "press License to read it"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.language);
    state.languageName = c.language;
    FrmAbout& about = load();
    for (const QString& text : c.holds) EXPECT_TRUE(shownPlain(about).contains(text.simplified())) << text.toStdString();
    windows.Unload(kAbout);
  }
}

TEST_F(FrmAboutTest, TheLicenceIsTheRootLicenseFile) {
  QFile file(QStringLiteral(QV_SOURCE_DIR "/LICENSE"));
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  const QString root = QString::fromUtf8(file.readAll());
  ASSERT_FALSE(root.isEmpty());
  // LicenseText must equal the root file exactly; the shown text is only checked paragraph by
  // paragraph, since the view rewraps it.
  EXPECT_EQ(LicenseText(), root);

  FrmAbout& about = load();
  clickButton(about, "License");
  const QString shown = shownPlain(about);
  for (const QString& paragraph : root.split("\n\n", Qt::SkipEmptyParts))
    EXPECT_TRUE(shown.contains(paragraph.simplified())) << paragraph.toStdString();
}

// Finds the first link of the shown text and clicks it where it is drawn.
TEST_F(FrmAboutTest, ClickedLinksOpenOnTheDesktopAndTheTextStays) {
  FrmAbout& about = load();
  about.show();
  clickButton(about, "Btn_Thanks");
  AboutTextView* text = view(about);
  const QTextDocument* document = text->document();
  QString href;
  int at = -1;
  // The search stops at the first anchor: the break leaves the fragment loop, and at set to a
  // position ends the block loop.
  for (QTextBlock block = document->begin(); block.isValid() && at < 0; block = block.next())
    for (auto fragment = block.begin(); !fragment.atEnd(); ++fragment)
      if (fragment.fragment().charFormat().isAnchor()) {
        href = fragment.fragment().charFormat().anchorHref();
        // One past the fragment's start puts the cursor inside the link, so its cursor rectangle
        // lies on the link's text.
        at = fragment.fragment().position() + 1;
        break;
      }
  ASSERT_GE(at, 0);
  QTextCursor cursor(text->document());
  cursor.setPosition(at);
  text->setTextCursor(cursor);
  // Scrolls so that the point taken next lies inside the viewport.
  text->ensureCursorVisible();
  const QPoint point = text->cursorRect(cursor).center();
  const QString before = text->toHtml();

  // Sent to the viewport, where a text view takes its mouse input.
  click(text->viewport(), point);

  ASSERT_EQ(opened.size(), 1u);
  // The opener is handed the fully encoded form of the link's href.
  EXPECT_EQ(QString::fromStdString(opened[0]), QUrl(href).toString(QUrl::FullyEncoded));
  // An empty source and unchanged HTML show that the view did not navigate by itself.
  EXPECT_TRUE(text->source().isEmpty());
  EXPECT_TRUE(text->toHtml() == before) << "the view followed the link";
  EXPECT_EQ(about.ShownText(), FrmAbout::Shown::Thanks);
}

TEST_F(FrmAboutTest, OnlyWebAndMailAddressesLeaveTheProgram) {
  FrmAbout& about = load();
  struct Case {
    const char* url;
    bool opens;
  } cases[] = {{"https://www.qt.io/", true},
               {"mailto:team@example.org", true},
               {"file:///etc/passwd", false},
               {"javascript:alert(1)", false},
               {"relative.html", false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.url);
    opened.clear();
    // The signal is emitted directly, without a mouse; of these cases only the https and mailto
    // links may reach the opener.
    emit view(about)->anchorClicked(QUrl(c.url));
    EXPECT_EQ(opened.size(), c.opens ? 1u : 0u);
  }
}

TEST_F(FrmAboutTest, WindowIsBorderlessCentredAndTitledWithItsCaption) {
  FrmAbout& about = load();
  EXPECT_EQ(about.windowTitle(), state.programTitle);
  EXPECT_TRUE(about.windowFlags().testFlag(Qt::FramelessWindowHint));
  // The window is as wide as the Forma button.
  EXPECT_EQ(about.width(), button(about, "Forma")->width());
  const QScreen* screen = QGuiApplication::primaryScreen();
  ASSERT_NE(screen, nullptr);
  // Up to two pixels between the window's centre and the screen's centre are allowed, to absorb
  // rounding.
  EXPECT_LE((about.geometry().center() - screen->geometry().center()).manhattanLength(), 2);
  EXPECT_TRUE(view(about)->isReadOnly());
  EXPECT_FALSE(view(about)->openLinks());
}

TEST_F(FrmAboutTest, CloseOkAndEscapeUnloadTheWindow) {
  // The nullptr entry stands for pressing Escape instead of clicking a button.
  const char* closers[] = {"Close", "OK", nullptr};
  for (const char* name : closers) {
    SCOPED_TRACE(name ? name : "Escape");
    FrmAbout& about = load();
    if (name) {
      clickButton(about, name);
    } else {
      QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
      QCoreApplication::sendEvent(&about, &escape);
    }
    // After each closer the window is gone from the register, so the next round loads a fresh one.
    EXPECT_EQ(windows.Find(kAbout), nullptr);
  }
}

}  // namespace
}  // namespace qv::manager
