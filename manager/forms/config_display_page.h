// Page 2 of the configuration window, "  Configuraciones": which transition
// effects a theme uses (a list with a tick box per effect, mirrored in the
// 128-character effects mask), whether they come in random order, how long
// each picture stays, how pictures are fitted to the screen, or panned
// and zoomed, and whether the show writes on each photo the date it was
// taken. A small transition control demonstrates the chosen effect and
// fitting on the logo.
//
// The effects mask is held back while the user ticks and written once:
//
//   clean --a tick by the user (onTicked()) / EffectsMenuOptions()--> changed
//   changed --SavePending() (the list loses the focus, the window saves or
//             changes the theme; EffectsMenuOptions() ends with it)--> clean
//   any --LoadTheme() (the mask of the theme now current)--> clean
#pragma once

#include <QObject>
#include <QString>

#include <functional>
#include <optional>
#include <vector>

#include "manager/pages/config_page.h"
#include "manager/pages/page_controls.h"

class QCheckBox;
class QEvent;
class QListWidget;
class QRadioButton;
class QWidget;

namespace qv::xshow {
class XShow;
}

namespace qv::manager {


class ConfigDisplayPage : public ConfigPage {
 public:
  static constexpr int kPage = 2;
  static constexpr int kEffectCount = 128;
  static constexpr int kFittingCount = 3;
  // The option beside the fits: pan and zoom ("Paneo"). The theme's fit then
  // stays kFitBesidePanZoom, which programs that know no pan and zoom show.
  static constexpr int kPanZoomOption = kFittingCount;
  static constexpr int kFitBesidePanZoom = 2;
  // How long the demonstration's logo drifts in pan and zoom.
  static constexpr int kDemonstrationDriftMs = 6000;
  // The picture the demonstration plays, in the install folder.
  static constexpr const char* kLogo = "logo_scr_chico.jpg";

  explicit ConfigDisplayPage(ConfigWindowAccess& access);
  ~ConfigDisplayPage() override;

  std::vector<controls::ControlDecl> Controls() const override;
  // Finds the controls, connects them and shows the logo in the
  // demonstration (the window's load step for it).
  std::vector<BoundColumn> BoundColumns() const override;
  void Attach(const controls::ControlHandles& controls) override;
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
  QCheckBox* photoDates_ = nullptr;
  xshow::XShow* show_ = nullptr;
  page::OptionArray fitting_;  // the fits, then pan and zoom
  bool panZoom_ = false;       // the theme's "Paneo" as last loaded or chosen
  QString mask_;
  bool maskChanged_ = false;  // the list's "Tag": "1" when changed since the last save
};

}  // namespace qv::manager
