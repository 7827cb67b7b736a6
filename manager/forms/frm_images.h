// The menu holder: a window that is never shown and only keeps the manager's
// two pop-up menus. The selection menu (select all, none, invert) serves the
// configuration window's effects list; the path lists and the image browser
// pop up a SelectionMenu of the same items and commands. The settings menu
// switches the interface language, opens pages of the product's web site,
// opens help and shows the about box.
//
// The languages submenu:
//
//   built from the control table (one designed item)
//     --constructor: LoadLanguages()--> one item per available language,
//                                       the current one checked
//     --ChooseLanguage(i)--> item i checked, "default" rewritten, Qt's own
//                            texts in the new language, the user
//                            told the new language shows after a restart
//
// The menus pop up through a replaceable function (PopUpSettings,
// PopUpSelection), so a test picks an item without a blocking menu; every
// item's work is also a public function of its own.
#pragma once

#include <QPoint>
#include <QString>
#include <QUrl>

#include <functional>
#include <string>

#include "controls/control_list.h"
#include "controls/window_register.h"
#include "manager/core/program_state.h"

class QAction;
class QMenu;

namespace qv::manager {

// The pages of the product's web site the settings menu opens.
enum class WebPage { NewLanguages, Updates, Midis, Textures, Wallpapers };

struct ProgramVersion {
  int major = 0;
  int minor = 0;
  int revision = 0;
};

// The manager's own version number, as it was built.
ProgramVersion ManagerVersion();

// The address of `page` on `site` for the logged-on `user`. The user's name
// is one percent-encoded query value, so no name can add, cut or end
// parameters; the version numbers are plain decimals.
QUrl WebPageAddress(WebPage page, const QString& site, const QString& user, const ProgramVersion& version);

class FrmImages : public controls::Form {
  Q_OBJECT
 public:
  // Shows `menu` at `globalPos`; the item the user picks fires its
  // triggered() signal. The default runs QMenu::exec.
  using PopUp = std::function<void(QMenu& menu, QPoint globalPos)>;
  // Opens an address with the desktop's program for it; false when it cannot.
  using Opener = std::function<bool(const std::string& url)>;
  // A selection command: the index of the item chosen (SelectionCommand).
  using SelectionTarget = std::function<void(int index)>;

  explicit FrmImages(ManagerContext& context, QWidget* parent = nullptr);

  // The settings menu and the selection menu at a point of the screen.
  void PopUpSettings(QPoint globalPos);
  void PopUpSelection(QPoint globalPos);

  // The languages submenu from "available" of languages.ini. The constructor
  // runs it once; a later run renames and re-checks the items it finds and
  // adds missing ones, but never removes any.
  void LoadLanguages();
  // Makes the language of item `index` the current one and the default.
  void ChooseLanguage(int index);
  void OpenWebPage(WebPage page);
  void Help();
  void About();
  // Sends a selection command to the configuration window's effect list.
  void SelectionCommand(int index);

  // Set by the owner. Unset targets make their items do nothing.
  void setPopUp(PopUp popUp) { popUp_ = std::move(popUp); }
  void setOpener(Opener opener) { opener_ = std::move(opener); }
  void setAbout(std::function<void()> about) { about_ = std::move(about); }
  void setEffectsMenuOptions(SelectionTarget effectsMenuOptions) {
    effectsMenuOptions_ = std::move(effectsMenuOptions);
  }
  // The version the update page is asked about (the build's own by default).
  void setVersion(const ProgramVersion& version) { version_ = version; }

  const controls::ControlList& controls() const { return controls_; }
  QMenu* settingsMenu() const;
  QMenu* selectionMenu() const;
  QMenu* languagesMenu() const;
  // The language items, Mnu_Language(0) first.
  QList<QAction*> languageItems() const;

 private:
  void clearSeparatorTexts();
  void connectItems();
  void connectLanguageItem(QAction* item, int index);
  QMenu* menuOf(const QString& name) const;

  ManagerContext& context_;
  controls::ControlList controls_;
  PopUp popUp_;
  Opener opener_;
  std::function<void()> about_;
  SelectionTarget effectsMenuOptions_;
  ProgramVersion version_;
};

}  // namespace qv::manager
