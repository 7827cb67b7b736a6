// The menu holder: its menus as a control table, the languages submenu filled
// from the language file, and the work of every item.
#include "manager/forms/frm_images.h"

#include <QAction>
#include <QMenu>

#include <vector>

#include "controls/control_table.h"
#include "controls/frm_messages.h"
#include "controls/product_info.h"
#include "controls/registro.h"
#include "manager/core/mod_screen_saver.h"
#include "manager/language/apply_language.h"
#include "manager/language/interface_language.h"
#include "manager/language/language_text.h"
#include "manager/language/selection_menu_texts.h"
#include "platform/system/launch.h"
#include "qv_version.h"

namespace qv::manager {

namespace {

using controls::ControlDecl;
using controls::ControlKind;
using controls::kNoIndex;

// Both keys of the languages file live in this section: LoadLanguages reads "available" from it
// and ChooseLanguage writes "default" to it.
const QString kLanguagesSection = QStringLiteral("LANGUAGES");

// Each entry names its parent by control name, and an empty parent makes a top-level menu; every
// parent is listed before its children. Two indexed groups exist, Mnu_ImgBrowser 0–2 and
// Mnu_Language 0, and connectItems and languageItems find items by exactly these names and
// indices.
std::vector<ControlDecl> menuTable() {
  // Name and parent go through fromLatin1, so they must stay plain Latin-1 text; only the caption
  // arrives as a QString.
  const auto item = [](const char* name, int index, const char* parent, const QString& caption) {
    return ControlDecl{.name = QString::fromLatin1(name), .index = index, .kind = ControlKind::Menu,
                       .marker = 0, .parent = QString::fromLatin1(parent), .caption = caption};
  };
  return {
      item("Mnu_ImgBrowserMenu", kNoIndex, "", "Menu"),
      item("Mnu_ImgBrowser", 0, "Mnu_ImgBrowserMenu", DesignedSelectionCaption(0)),
      item("Mnu_ImgBrowser", 1, "Mnu_ImgBrowserMenu", DesignedSelectionCaption(1)),
      item("Mnu_ImgBrowser", 2, "Mnu_ImgBrowserMenu", DesignedSelectionCaption(2)),
      item("Mnu_settings", kNoIndex, "", "Settings"),
      item("Mnu_Languages", kNoIndex, "Mnu_settings", "Languages"),
      item("Mnu_Language", 0, "Mnu_Languages", "English"),
      item("Mnu_CheckLanguages", kNoIndex, "Mnu_settings", "Check new Languages"),
      item("Mnu_CheckUpdates", kNoIndex, "Mnu_settings", "Check Updates"),
      item("Mnu_download", kNoIndex, "Mnu_settings", "Free Downloads"),
      item("Mnu_Midis", kNoIndex, "Mnu_download", "Midis"),
      item("Mnu_texture", kNoIndex, "Mnu_download", "Textures"),
      item("Mnu_wallpapers", kNoIndex, "Mnu_download", "Wallpapers"),
      item("none", kNoIndex, "Mnu_settings", "-"),
      item("Mnu_Help", kNoIndex, "Mnu_settings", "Help"),
      item("Mnu_About", kNoIndex, "Mnu_settings", "About"),
  };
}

// A language item keeps its language as data and shows the name the
// current language gives it ("Mnu_Language." + name, the name itself when
// the file has none); its text doubles "&" so a name is never read as a
// keyboard mnemonic. The designed item, before any name has been given to
// it, stands for its own caption.
QString languageOf(const QAction* item) {
  const QVariant name = item->data();
  return name.isValid() ? name.toString() : item->text();
}

void setLanguageOf(QAction* item, const QString& name, const ProgramState& state) {
  // The raw name goes into the data before the text is escaped. For a name "A&B" the data holds
  // "A&B" and the text "A&&B", so languageOf returns "A&B" without having to undo the escape.
  item->setData(name);
  const QString shown = TextOrDesigned(state, QStringLiteral("Mnu_Language.") + name, name);
  item->setText(QString(shown).replace(QLatin1Char('&'), QLatin1String("&&")));
}

// The result is pure ASCII, so fromLatin1 loses nothing. For example, "a&b c" becomes "a%26b%20c",
// and "&", "=" and "#" in a name can no longer split the query.
QString encoded(const QString& text) { return QString::fromLatin1(QUrl::toPercentEncoding(text)); }

}  // namespace

ProgramVersion ManagerVersion() { return {QV_VERSION_MAJOR, QV_VERSION_MINOR, QV_VERSION_PATCH}; }

// NewLanguages and Updates keep the default "/scr/" path and name their page in a "url=" value;
// the other pages name their script in the path. Every query ends in "user=", so the encoded user
// is always the last value.
QUrl WebPageAddress(WebPage page, const QString& site, const QString& user, const ProgramVersion& version) {
  QString path = QStringLiteral("/scr/");
  QString query;
  switch (page) {
    case WebPage::NewLanguages:
      query = QStringLiteral("url=languages.php?user=");
      break;
    case WebPage::Updates:
      // For version {2, 5, 1} this gives "url=update.php?major=2&minor=5&revision=1&user=".
      query = QStringLiteral("url=update.php?major=%1&minor=%2&revision=%3&user=")
                  .arg(version.major)
                  .arg(version.minor)
                  .arg(version.revision);
      break;
    case WebPage::Midis:
      path = QStringLiteral("/scr/midis.php");
      query = QStringLiteral("user=");
      break;
    case WebPage::Textures:
      path = QStringLiteral("/scr/textures/main.php");
      query = QStringLiteral("user=");
      break;
    case WebPage::Wallpapers:
      path = QStringLiteral("/scr/wallpapers/main.php");
      query = QStringLiteral("user=");
      break;
  }
  QUrl url;
  url.setScheme(QStringLiteral("https"));
  url.setHost(site);
  url.setPath(path);
  // Only the user part is percent-encoded here, and StrictMode takes the string as already
  // encoded, so "%26" is kept as it is rather than encoded a second time.
  url.setQuery(query + encoded(user), QUrl::StrictMode);
  return url;
}

FrmImages::FrmImages(ManagerContext& context, QWidget* parent)
    : controls::Form(parent),
      context_(context),
      popUp_([](QMenu& menu, QPoint globalPos) { menu.exec(globalPos); }),
      opener_([](const std::string& url) { return sys::openWithAssociatedProgram(url); }),
      version_(ManagerVersion()) {
  setObjectName(QStringLiteral("FrmImages"));
  setWindowTitle(QStringLiteral("Quorvane Screen Saver menu"));
  const std::vector<ControlDecl> table = menuTable();
  controls::BuildControls(this, table, controls_);
  // This runs after BuildControls because it translates the controls that BuildControls has just
  // put in controls_.
  ApplyLanguage(context_.state, controls_, QString());
  // This runs after ApplyLanguage, which could give the separator its "-" text again from the
  // language file.
  clearSeparatorTexts();
  // Only Mnu_Language(0) is wired here. LoadLanguages connects each item it creates itself, so
  // every language item ends up with one triggered connection.
  connectItems();
  LoadLanguages();
}

// The "-" that marks a separator, in the table and in the language file,
// is not for showing: a separator with a text draws it beside its line.
void FrmImages::clearSeparatorTexts() {
  // Entries that are not QActions, and actions that are not separators, are left alone.
  for (const controls::ControlEntry& entry : controls_.entries())
    if (auto* item = qobject_cast<QAction*>(entry.object); item && item->isSeparator()) item->setText(QString());
}

// A submenu's parent is a QAction whose menu() is the QMenu. A leaf item or an unknown name gives
// nullptr, and every caller checks for that.
QMenu* FrmImages::menuOf(const QString& name) const {
  const QAction* item = controls_.get<QAction>(name);
  return item ? item->menu() : nullptr;
}

QMenu* FrmImages::settingsMenu() const { return menuOf(QStringLiteral("Mnu_settings")); }
QMenu* FrmImages::selectionMenu() const { return menuOf(QStringLiteral("Mnu_ImgBrowserMenu")); }
QMenu* FrmImages::languagesMenu() const { return menuOf(QStringLiteral("Mnu_Languages")); }

// The result is the unbroken run of indices starting at 0, and it stops at the first index that
// has no item. LoadLanguages registers indices in order, so each added item is found.
QList<QAction*> FrmImages::languageItems() const {
  QList<QAction*> items;
  for (int i = 0;; ++i) {
    auto* item = controls_.get<QAction>(QStringLiteral("Mnu_Language"), i);
    if (!item) return items;
    items << item;
  }
}

void FrmImages::connectItems() {
  // The bound 3 matches the Mnu_ImgBrowser items 0–2 in menuTable. The index reaches
  // SelectionCommand unchanged.
  for (int i = 0; i < 3; ++i)
    if (auto* item = controls_.get<QAction>(QStringLiteral("Mnu_ImgBrowser"), i))
      connect(item, &QAction::triggered, this, [this, i] { SelectionCommand(i); });
  const struct {
    const char* name;
    WebPage page;
  } pages[] = {
      {"Mnu_CheckLanguages", WebPage::NewLanguages},
      {"Mnu_CheckUpdates", WebPage::Updates},
      {"Mnu_Midis", WebPage::Midis},
      {"Mnu_texture", WebPage::Textures},
      {"Mnu_wallpapers", WebPage::Wallpapers},
  };
  for (const auto& p : pages)
    if (auto* item = controls_.get<QAction>(QString::fromLatin1(p.name)))
      connect(item, &QAction::triggered, this, [this, page = p.page] { OpenWebPage(page); });
  if (auto* item = controls_.get<QAction>(QStringLiteral("Mnu_Help")))
    connect(item, &QAction::triggered, this, [this] { Help(); });
  if (auto* item = controls_.get<QAction>(QStringLiteral("Mnu_About")))
    connect(item, &QAction::triggered, this, [this] { About(); });
  // At this point only item 0 exists; LoadLanguages connects the items it adds.
  if (auto* item = controls_.get<QAction>(QStringLiteral("Mnu_Language"), 0)) connectLanguageItem(item, 0);
}

void FrmImages::connectLanguageItem(QAction* item, int index) {
  // The item is made checkable so that setChecked shows a tick. The lambda captures the index, not
  // the item, so ChooseLanguage looks the item up again through languageItems.
  item->setCheckable(true);
  connect(item, &QAction::triggered, this, [this, index] { ChooseLanguage(index); });
}

// Item i takes name i of "available"; items past the first are made after
// it. Only the exact name of the current language is checked. Without any
// name (no file, no key) the designed item stays as it is.
void FrmImages::LoadLanguages() {
  const QString available = ReadINI(LanguagesFile(context_.state), kLanguagesSection,
                                    QStringLiteral("available"), QString());
  if (available.isEmpty()) return;
  // For example, "English|Deutsch|Français" gives three names: item 0 takes "English", and items 1
  // and 2 are created in the loop.
  const QStringList names = available.split(QLatin1Char('|'));
  QMenu* menu = languagesMenu();
  QList<QAction*> items = languageItems();
  if (!menu || items.isEmpty()) return;
  // The loop touches only the first names.size() items. Items from an earlier run that lie beyond
  // the new list keep their old name and check mark.
  for (int i = 0; i < names.size(); ++i) {
    QAction* item = i < items.size() ? items[i] : nullptr;
    if (!item) {
      // New items are appended after the existing ones, so the menu order equals the index order.
      // Registering each item in controls_ lets languageItems and later runs find it.
      item = menu->addAction(QString());
      item->setObjectName(QStringLiteral("Mnu_Language(%1)").arg(i));
      controls_.add({QStringLiteral("Mnu_Language"), i, ControlKind::Menu, 0, item});
      connectLanguageItem(item, i);
    }
    setLanguageOf(item, names[i], context_.state);
    item->setChecked(names[i] == context_.state.languageName);
  }
}

void FrmImages::ChooseLanguage(int index) {
  const QList<QAction*> items = languageItems();
  // An index outside the current items is ignored, and nothing is written.
  if (index < 0 || index >= items.size()) return;
  for (QAction* item : items)
    if (item->isChecked()) {
      item->setChecked(false);
      break;
    }
  items[index]->setChecked(true);
  // The name is taken from the item's data, not its text, so the "&&" escape never reaches the
  // state or the file.
  context_.state.languageName = languageOf(items[index]);
  WriteINI(LanguagesFile(context_.state), kLanguagesSection, QStringLiteral("default"), context_.state.languageName);
  // Only Qt's own texts change now; the menus are not relabelled here, and the message that
  // follows tells the user that the new language appears after a restart.
  UseQtTranslations(context_.state);
  controls::Mensaje(context_.dialogs, LanguageText(context_.state, QStringLiteral("MustRestartQuorvane")), QString());
}

// A browser that cannot be started is not reported.
void FrmImages::OpenWebPage(WebPage page) {
  // The owner's name becomes the user value, and version_ is the build's own unless setVersion
  // replaced it. FullyEncoded leaves no raw non-ASCII characters in the string passed to the
  // opener.
  const QUrl url = WebPageAddress(page, QString::fromLatin1(kProductWebAddress), context_.state.ownerName, version_);
  if (opener_) opener_(url.toString(QUrl::FullyEncoded).toStdString());
}

void FrmImages::Help() { ShowHelp(context_); }

void FrmImages::About() {
  // about_ stays empty until the owner sets it; until then the item does nothing.
  if (about_) about_();
}

void FrmImages::SelectionCommand(int index) {
  if (effectsMenuOptions_) effectsMenuOptions_(index);
}

void FrmImages::PopUpSettings(QPoint globalPos) {
  // There is no menu when Mnu_settings is missing from the controls, and no pop-up when popUp_ is
  // unset.
  if (QMenu* menu = settingsMenu(); menu && popUp_) popUp_(*menu, globalPos);
}

void FrmImages::PopUpSelection(QPoint globalPos) {
  if (QMenu* menu = selectionMenu(); menu && popUp_) popUp_(*menu, globalPos);
}

}  // namespace qv::manager
