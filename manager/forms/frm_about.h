// FrmAbout: the about box. A borderless window that shows one of three rich
// texts in a read-only text view (the about text with the product's version,
// the licence and warranty text, and the acknowledgements); links in them
// open with the desktop's program, never inside the view. The licence
// button's Tag tells which way it points: "0" offers the licence, "1" the
// way back to the about text.
//
//   loaded (about, Tag "0")  --License_Click()-->    licence (Tag "1", caption "About")
//   licence (Tag "1")        --License_Click()-->    about (Tag "0", caption "License")
//   about / licence          --Btn_Thanks_Click()--> thanks (Tag unchanged)
//   thanks, Tag "0" / "1"    --License_Click()-->    licence / about
//   any                      --Close/OK click, Escape, window closed (Form_Unload)--> unloaded
#pragma once

#include <QString>
#include <QTextBrowser>

#include <functional>
#include <string>

#include "controls/control_list.h"
#include "controls/window_register.h"
#include "manager/core/program_state.h"

class QUrl;

namespace qv::controls {
class QVButton;
}

namespace qv::manager {

// The about box's text view. Its caption (a translated name with no place
// on screen) becomes the view's accessible name.
class AboutTextView : public QTextBrowser {
  Q_OBJECT
  Q_PROPERTY(QString Caption READ Caption WRITE setCaption)
 public:
  explicit AboutTextView(QWidget* parent = nullptr);
  QString Caption() const { return accessibleName(); }
  void setCaption(const QString& caption) { setAccessibleName(caption); }
};

// The three texts, as HTML. The about text's words come from `words` (by
// key and designed text) as plain text.
using AboutWords = std::function<QString(const QString& key, const QString& designed)>;
QString AboutHtml(int major, int minor, int revision, const QString& buildDate, const AboutWords& words);
QString LicenseHtml();
QString ThanksHtml();
// The project's licence as the build embedded it from the root LICENSE.
QString LicenseText();

class FrmAbout : public controls::Form {
  Q_OBJECT
 public:
  // Opens an address with the desktop's program; true when started.
  using LinkOpener = std::function<bool(const std::string& url)>;
  enum class Shown { About, License, Thanks };

  explicit FrmAbout(ManagerContext& context, LinkOpener openLink = {});

  void Form_Unload() override;

  // The user's commands.
  void License_Click();
  void Btn_Thanks_Click();
  void Unload();

  Shown ShownText() const { return shown_; }
  const QString& AboutText() const { return aboutText_; }
  const controls::ControlList& controls() const { return controls_; }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void showText(Shown text);
  void openLink(const QUrl& url);

  ManagerContext& context_;
  LinkOpener openLink_;
  controls::ControlList controls_;
  controls::QVButton* forma_ = nullptr;
  controls::QVButton* license_ = nullptr;
  AboutTextView* richText_ = nullptr;
  QWidget* logo1_ = nullptr;
  QString aboutText_;           // built once at load, kept while loaded
  QString licenseCaption_;      // the licence button's caption after translation
  Shown shown_ = Shown::About;
};

}  // namespace qv::manager
