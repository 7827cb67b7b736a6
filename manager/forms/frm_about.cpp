// The about box: its control table, the three texts and the licence
// button's toggle.
#include "manager/forms/frm_about.h"

#include <QGuiApplication>
#include <QLabel>
#include <QPixmap>
#include <QScreen>
#include <QUrl>

#include "controls/control_handles.h"
#include "controls/control_table.h"
#include "controls/qvbutton.h"
#include "controls/varios.h"
#include "controls/window_look.h"
#include "manager/language/apply_language.h"
#include "manager/language/language_text.h"
#include "platform/system/launch.h"
#include "platform/system/log_categories.h"
#include "qv_version.h"

// Written at configure time by about_texts.cmake; a tree that does not
// include that snippet still builds and says the text is missing.
#include "qv_about_texts.h"

namespace qv::manager {
namespace {

using controls::ControlDecl;
using controls::ControlKind;
using controls::FontDecl;
using controls::QVButton;

// These two values are the only Tag values License_Click acts on: "0" means the licence button
// offers the licence, and "1" means it offers the way back. A button holding any other Tag ignores
// the click.
const QString kTag = QStringLiteral("0");
const QString kTagLicenseShown = QStringLiteral("1");
// While the licence is shown, this caption is put on the licence button exactly as written; it
// does not go through the language texts.
const QString kAboutCaption = QStringLiteral("About");
// The Tag is kept as a dynamic Qt property on the licence button, not as a field of the window, so
// it is read and written with property() and setProperty().
const char* const kTagProperty = "Tag";
// kArial keeps every default of FontDecl. kArialBold differs from it only in being bold.
const FontDecl kArial{};
const FontDecl kArialBold{.bold = true};

// Translation markers: 1 caption only, 0 caption and tool tip, 3 untouched.
std::vector<ControlDecl> table(const ProgramState& state) {
  // Each declaration places one control in twips inside the "Forma" panel. The two "logo" entries,
  // with index 0 and 1, form an array that the constructor fetches in one call. RichText is made
  // by its own factory, and the panel's size of 7200 by 5430 twips becomes the window's fixed
  // size.
  return {
      {.name = "Forma", .kind = ControlKind::Panel, .marker = 1, .twips = {0, 0, 7200, 5430},
       .caption = QStringLiteral("About Quorvane Screen Saver 2.X"), .font = kArialBold,
       .settings = controls::WindowLook(controls::tipo::kWindowPanel)},
      {.name = "Close", .kind = ControlKind::Button, .marker = 3, .twips = {6810, 75, 300, 285},
       .parent = "Forma", .caption = "X", .font = kArialBold, .settings = controls::CancelButtonLook()},
      {.name = "logo", .index = 0, .kind = ControlKind::PictureBox, .marker = 3,
       .twips = {150, 570, 1800, 1125}, .parent = "Forma"},
      {.name = "logo", .index = 1, .kind = ControlKind::PictureBox, .marker = 3,
       .twips = {150, 1890, 1800, 1665}, .parent = "Forma"},
      {.name = "RichText", .kind = ControlKind::Custom, .marker = 0, .twips = {2100, 570, 4950, 4140},
       .parent = "Forma", .caption = state.programTitle, .font = FontDecl{.points = 9},
       .make = [](QWidget* parent) -> QWidget* { return new AboutTextView(parent); }},
      {.name = "OK", .kind = ControlKind::Button, .marker = 1, .twips = {5520, 4875, 1530, 375},
       .parent = "Forma", .caption = "Ok", .font = kArial, .settings = controls::DefaultButtonLook()},
      {.name = "License", .kind = ControlKind::Button, .marker = 0, .twips = {2100, 4875, 1530, 375},
       .parent = "Forma", .caption = "License", .toolTip = "Warranties & License", .font = kArial,
       .settings = controls::PushButtonLook()},
      {.name = "Btn_Thanks", .kind = ControlKind::Button, .marker = 1, .twips = {3810, 4875, 1530, 375},
       .parent = "Forma", .caption = "Thanks to...", .font = kArial, .settings = controls::PushButtonLook()},
  };
}

// If the file cannot be read, a warning is logged and the label stays empty. Otherwise the picture
// is centred and scaled to fit the label's current size, keeping its proportions. For example, a
// 400x200 picture in a 120x75 label scales by min(0.3, 0.375), giving 120x60.
void showPicture(QLabel* label, const QString& file) {
  const QPixmap picture(file);
  if (picture.isNull()) {
    qCWarning(lcManager, "the about box shows no picture: %s cannot be read", qUtf8Printable(file));
    return;
  }
  label->setAlignment(Qt::AlignCenter);
  label->setPixmap(picture.scaled(label->size(), Qt::KeepAspectRatio, Qt::SmoothTransformation));
}

// The text goes in as it is, with no escaping. Callers that pass plain text escape it first.
QString paragraph(const QString& text) { return QStringLiteral("<p>%1</p>").arg(text); }

}  // namespace

AboutTextView::AboutTextView(QWidget* parent) : QTextBrowser(parent) {
  setReadOnly(true);
  // Links go to the desktop's program (anchorClicked), never into the view.
  setOpenLinks(false);
  setOpenExternalLinks(false);
}

// The about text's paragraphs a language may replace, by key, with the
// designed ones. ("[N]" in About.Version and About.Built, read below, stands
// for the version and the build date.)
const struct {
  // The key is looked up in the language texts, and `designed` is what is used when a language has
  // no text for it.
  const char* key;
  const char* designed;
} kAboutParagraphs[] = {
    {"About.Text1",
     "Quorvane is a slide-show screen saver: it shows your pictures one after the other with transition "
     "effects, background music and sounds, in themes you build with this manager."},
    {"About.Text2", "Copyright \u00A9 2026 The Quorvane developers."},
    {"About.Text3",
     "Quorvane is free software under the MIT License and comes with no warranty; press License to read "
     "it, and Thanks to... for the work it is built on."},
};

QString AboutHtml(int major, int minor, int revision, const QString& buildDate, const AboutWords& words) {
  // Fetches the language text for the key, falling back to the designed text, then escapes it. A
  // translation containing "<" or "&" is therefore shown literally and cannot add markup.
  const auto plain = [&words](const char* key, const QString& designed) {
    return words(QString::fromLatin1(key), designed).toHtmlEscaped();
  };
  // For example, version 2.1.0 gives "2.1.0" on the version line, while the heading uses only
  // "2.1".
  const QString version = QStringLiteral("%1.%2.%3").arg(major).arg(minor).arg(revision);
  QString html;
  html += QStringLiteral("<h2 style=\"color:#1f4e8c\">About Quorvane Screen Saver %1.%2</h2>").arg(major).arg(minor);
  // "[N]" is replaced after escaping, so the version digits and the separately escaped build date
  // are put into text that is already escaped.
  html += QStringLiteral("<p><b>%1</b><br>%2</p>")
              .arg(plain("About.Version", QStringLiteral("Version [N]")).replace(QLatin1String("[N]"), version),
                   plain("About.Built", QStringLiteral("Built on [N]"))
                       .replace(QLatin1String("[N]"), buildDate.toHtmlEscaped()));
  // The paragraphs appear in the order of kAboutParagraphs, and each one can be translated by its
  // own key.
  for (const auto& p : kAboutParagraphs) html += paragraph(plain(p.key, QString::fromUtf8(p.designed)));
  return html;
}

// The licence text comes from the configure-time header as UTF-8.
QString LicenseText() { return QString::fromUtf8(generated::kLicenseText); }

// The licence's paragraphs flow with the view's width; its own line breaks
// only wrap the file.
QString LicenseHtml() {
  // The heading and warranty sentence are fixed English; they are not taken from the language
  // texts.
  QString html = QStringLiteral("<h3 style=\"color:#1f4e8c\">Warranties &amp; License</h3>");
  html += paragraph(QStringLiteral(
      "Quorvane Screen Saver is provided as it is, with no warranty of any kind, as the licence "
      "below says in full."));
  // Blank lines divide the paragraphs, and SkipEmptyParts drops the empty pieces that longer runs
  // of newlines would leave. simplified() then joins each paragraph's wrapped lines, so
  // "Permission is\nhereby granted" becomes "Permission is hereby granted".
  const QStringList paragraphs = LicenseText().split(QStringLiteral("\n\n"), Qt::SkipEmptyParts);
  for (const QString& p : paragraphs)
    html += paragraph(p.simplified().toHtmlEscaped());
  return html;
}

QString ThanksHtml() {
  struct Credit {
    const char* name;
    const char* url;
    const char* license;
    const char* use;
  };
  // Each credit becomes one list item: the name linked to its address, the licence after a dash,
  // and the use in small type underneath.
  static const Credit credits[] = {
      {"Qt 6", "https://www.qt.io/", "LGPLv3", "windows, pictures and text"},
      {"SQLite", "https://www.sqlite.org/", "public domain", "the settings database"},
      {"GStreamer", "https://gstreamer.freedesktop.org/", "LGPLv2.1+", "music and sounds"},
      {"GoogleTest", "https://github.com/google/googletest", "BSD-3-Clause", "our tests"},
      {"Google Benchmark", "https://github.com/google/benchmark", "Apache-2.0", "our benchmarks"},
      {"Liberation fonts", "https://github.com/liberationfonts", "SIL OFL 1.1", "the Arial-compatible font"},
      {"TiMidity GM soundfont timgm6mb", "https://packages.debian.org/timgm6mb-soundfont", "GPLv2",
       "the instruments of MIDI music"},
  };
  QString html = QStringLiteral("<h3 style=\"color:#1f4e8c\">Thanks to...</h3>");
  html += paragraph(QStringLiteral("Quorvane is built on the work of these projects, under their own licences:"));
  html += QStringLiteral("<ul>");
  // The multi-argument arg() fills %1 to %4 in a single pass, so %2 can appear before %1 in the
  // template. A value that happens to contain "%3" is not substituted a second time.
  for (const Credit& c : credits)
    html += QStringLiteral("<li><a href=\"%2\">%1</a> &mdash; %3<br><small>%4</small></li>")
                .arg(QString::fromUtf8(c.name), QString::fromUtf8(c.url), QString::fromUtf8(c.license),
                     QString::fromUtf8(c.use));
  html += QStringLiteral("</ul>");
  // This link, like those in the list, reaches the desktop only through openLink.
  html += paragraph(QStringLiteral(
      "Our pictures are made with <a href=\"https://imagemagick.org/\">ImageMagick</a> when the "
      "program is built; it is not part of what is installed."));
  return html;
}

// An empty opener falls back to the system's open-with-associated-program call, and a caller may
// pass its own instead.
FrmAbout::FrmAbout(ManagerContext& context, LinkOpener openLink)
    : context_(context), openLink_(openLink ? std::move(openLink) : LinkOpener(&sys::openWithAssociatedProgram)) {
  setFont(controls::DesignedFont());
  const std::vector<ControlDecl> declarations = table(context_.state);
  controls::BuildControls(this, declarations, controls_);
  const controls::ControlHandles handles(controls_, *this);
  forma_ = handles.take<QVButton>("Forma");
  license_ = handles.take<QVButton>("License");
  richText_ = handles.take<AboutTextView>("RichText");
  // The second logo is kept so that eventFilter can recognise presses on it.
  const auto logos = handles.takeArray<QLabel, 2>("logo");
  logo1_ = logos[1];
  // Sets the starting Tag to match the about text that the constructor shows.
  license_->setProperty(kTagProperty, kTag);

  // Load: translate, take the panel's size, build and show the about text.
  ApplyLanguage(context_.state, controls_, QStringLiteral("About"));
  licenseCaption_ = license_->Caption();
  setFixedSize(forma_->size());
  setWindowTitle(context_.state.programTitle);
  // The file name is appended directly to installFolder, with no separator added.
  showPicture(logos[0], context_.state.installFolder + QStringLiteral("logo_scr_chico.jpg"));
  showPicture(logos[1], context_.state.installFolder + QStringLiteral("logo_previewer.jpg"));
  // The about text is built once, with each word taken from the language texts or else the
  // designed text. License_Click reuses this copy rather than rebuilding it.
  aboutText_ = AboutHtml(QV_VERSION_MAJOR, QV_VERSION_MINOR, QV_VERSION_PATCH, QString::fromUtf8(generated::kBuildDate),
                         [this](const QString& key, const QString& designed) {
                           return TextOrDesigned(context_.state, key, designed);
                         });
  showText(Shown::About);
  AddSystemMenu(this);
  // Centres the window on the primary screen. With no screen, the window stays where it was
  // placed.
  if (const QScreen* screen = QGuiApplication::primaryScreen())
    move(screen->geometry().center() - rect().center());

  connect(handles.take<QVButton>("Close"), &QVButton::Click, this, &FrmAbout::Unload);
  auto* ok = handles.take<QVButton>("OK");
  connect(ok, &QVButton::Click, this, &FrmAbout::Unload);
  // Enter (13) or Escape (27) pressed on the OK button closes the box, just as a click does.
  connect(ok, &QVButton::KeyPress, this, [this](qint16& key) {
    if (key == 13 || key == 27) Unload();
  });
  connect(license_, &QVButton::Click, this, &FrmAbout::License_Click);
  connect(handles.take<QVButton>("Btn_Thanks"), &QVButton::Click, this, &FrmAbout::Btn_Thanks_Click);
  // Pressing on the panel drags the borderless window; eventFilter gives the second logo the same
  // behaviour.
  connect(forma_, &QVButton::MouseDown, this, [this] { forma_->MoverForma(this); });
  connect(richText_, &QTextBrowser::anchorClicked, this, &FrmAbout::openLink);
  logo1_->installEventFilter(this);
  // Focus starts on OK, so Enter closes the box at once.
  ok->setFocus();
}

// shown_ is set before the view changes. The licence and thanks HTML are rebuilt on every call,
// while the about text uses the copy made at load.
void FrmAbout::showText(Shown text) {
  shown_ = text;
  switch (text) {
    case Shown::About:
      richText_->setHtml(aboutText_);
      break;
    case Shown::License:
      richText_->setHtml(LicenseHtml());
      break;
    case Shown::Thanks:
      richText_->setHtml(ThanksHtml());
      break;
  }
}

// Only the Tag decides what happens, not what is shown. After Thanks, Tag "0" leads to the licence
// and Tag "1" back to the about text, and each step sets the Tag and caption to point the other
// way.
void FrmAbout::License_Click() {
  const QString tag = license_->property(kTagProperty).toString();
  if (tag == kTag) {
    showText(Shown::License);
    license_->setProperty(kTagProperty, kTagLicenseShown);
    license_->setCaption(kAboutCaption);
  } else if (tag == kTagLicenseShown) {
    showText(Shown::About);
    license_->setProperty(kTagProperty, kTag);
    license_->setCaption(licenseCaption_);
  }
}

// The Tag is left as it is, so the next licence click still goes the way the Tag points.
void FrmAbout::Btn_Thanks_Click() { showText(Shown::Thanks); }

void FrmAbout::Unload() { context_.windows.Unload(this); }

void FrmAbout::Form_Unload() { PutWindowOnTop(this, false); }

// Only web and mail addresses leave the program; anything else in a text is ignored.
void FrmAbout::openLink(const QUrl& url) {
  // The scheme is lowercased, so "HTTPS" passes too. A "file" or "javascript" link returns here
  // without doing anything.
  const QString scheme = url.scheme().toLower();
  if (scheme != QLatin1String("https") && scheme != QLatin1String("http") && scheme != QLatin1String("mailto"))
    return;
  // The opener's result is not used, so a link that fails to start leaves no trace in the window.
  openLink_(url.toString(QUrl::FullyEncoded).toStdString());
}

// A press on the second logo starts a window drag and is consumed. Every other event goes on to
// Form's filter.
bool FrmAbout::eventFilter(QObject* watched, QEvent* event) {
  if (watched == logo1_ && event->type() == QEvent::MouseButtonPress) {
    forma_->MoverForma(this);
    return true;
  }
  return controls::Form::eventFilter(watched, event);
}

}  // namespace qv::manager
