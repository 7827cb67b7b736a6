// Page 2 of the configuration window, "  Configuraciones": which transition
// effects a theme uses (a list with a tick box per effect, mirrored in the
// 128-character effects mask), whether they come in random order, how long
// each picture stays and how pictures are fitted to the screen. A small
// transition control demonstrates the chosen effect and fitting on the logo.
//
// The effects mask is held back while the user ticks and written once:
//
//   clean --a tick by the user (onTicked()) / EffectsMenuOptions()--> changed
//   changed --SavePending() (the list loses the focus, the window saves or
//             changes the theme; EffectsMenuOptions() ends with it)--> clean
//   any --LoadTheme() (the mask of the theme now current)--> clean
//
// This header also holds the few helpers both settings pages share.
#pragma once

#include <QObject>
#include <QString>

#include <functional>
#include <optional>
#include <vector>

#include "manager/forms/config_page.h"

class QCheckBox;
class QEvent;
class QListWidget;
class QRadioButton;
class QWidget;

namespace qv::xshow {
class XShow;
}

namespace qv::manager {

// ---- Shared by the settings pages -------------------------------------------

namespace page {

// A caption in bold or regular weight, keeping the rest of the font.
void SetCaptionBold(QWidget* control, bool bold);

// One column of the current theme row as a whole number; nothing when it
// cannot be read.
std::optional<int> IntField(const ConfigWindowAccess& access, const QString& column);

// The option buttons Name(0) .. Name(count - 1) of a page: the chosen one's
// caption bold, the others regular.
class OptionArray {
 public:
  void find(const controls::ControlList& controls, const QString& name, int count);
  // Calls `handler` with the index of an option the user clicks.
  void onChosen(QObject* context, std::function<void(int)> handler);
  // Checks option `index` without any signal; false (nothing changed) when
  // there is no such option.
  bool select(int index);
  // The checked option, -1 when none is.
  int chosen() const;
  void boldChosen();
  QRadioButton* at(int index) const;

 private:
  std::vector<QRadioButton*> options_;
};

// Hands the events of the objects it watches to one function; that function
// answers true to stop an event.
class EventTap : public QObject {
 public:
  using Handler = std::function<bool(QObject* watched, QEvent* event)>;
  explicit EventTap(Handler handler) : handler_(std::move(handler)) {}
  void watch(QObject* object);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  Handler handler_;
};

}  // namespace page

// ---- The display page ---------------------------------------------------------

class ConfigDisplayPage : public ConfigPage {
 public:
  static constexpr int kPage = 2;
  static constexpr int kEffectCount = 128;
  static constexpr int kFittingCount = 3;
  // The picture the demonstration plays, in the install folder.
  static constexpr const char* kLogo = "logo_scr_chico.jpg";

  explicit ConfigDisplayPage(ConfigWindowAccess& access);
  ~ConfigDisplayPage() override;

  std::vector<controls::ControlDecl> Controls() const override;
  // Finds the controls, connects them and shows the logo in the
  // demonstration (the window's load step for it).
  void Attach(const controls::ControlList& controls) override;
  void LoadTheme() override;
  void SavePending() override;
  void Unload() override;

  // The effects menu: 0 ticks every effect, 1 unticks every effect, 2
  // inverts every tick; the mask is then saved. Other indexes do nothing.
  void EffectsMenuOptions(int index);
  // Character i is "1" when effect i is ticked.
  QString EffectsMask() const { return mask_; }

 private:
  void loadMask();
  void showMask();
  void setTick(int index, bool on);
  bool ticked(int index) const;
  void onTicked(int index);
  void demonstrate(int effect);
  void showFitting(int index);
  void onFittingChosen(int index);
  bool onListEvent(QObject* watched, QEvent* event);
  QString logoPath() const;

  ConfigWindowAccess& access_;
  QObject context_;  // owns the connections: none outlives the page
  page::EventTap tap_;
  QListWidget* effects_ = nullptr;
  QWidget* listArea_ = nullptr;  // the list's viewport, where the mouse arrives
  QCheckBox* randomEffects_ = nullptr;
  xshow::XShow* show_ = nullptr;
  page::OptionArray fitting_;
  QString mask_;
  bool maskChanged_ = false;  // the list's "Tag": "1" when changed since the last save
};

}  // namespace qv::manager
