// TextureSelector: the textures of the current theme (path entries with key
// name "TILE") and how a texture is laid behind the show's pictures:
// centred, stretched to the screen or tiled ("TileStyle" 0, 1, 2). It sits
// on the background page of the configuration window while the texture
// background is chosen. A texture clicked in the list shows in the preview
// with its size and path; a click on the preview opens the full-screen
// taster, which every later choice of texture or placement redraws. While
// the taster is open the configuration window stays above it.
//
// Placement (the "Tag" of the first option):
//   p --REINCIAR(theme, k) / the user chooses option k (PlacementChosen)--> k
// Taster:
//   closed --ShowTaster(), a picture in the preview--> open (window on top)
//   open --a texture or placement chosen--> open, redrawn
//   open --UnloadTaster() or the user closes it--> closed (window not on top)
#pragma once

#include <QPointer>
#include <QString>
#include <QWidget>

#include "controls/control_list.h"
#include "manager/pages/config_page.h"
#include "manager/pages/config_services.h"
#include "manager/pages/page_controls.h"
#include "manager/lists/frm_texture_taster.h"
#include "platform/database/database.h"

class QLabel;

namespace qv::controls {
class QVButton;
}

namespace qv::manager {

class ListData;
class Previewer;

class TextureSelector : public QWidget {
  Q_OBJECT
 public:
  static constexpr int kPlacements = 3;

  TextureSelector(ConfigWindowAccess& window, ConfigServices& services, db::Database& db, QWidget* parent);
  ~TextureSelector() override;

  // Shows the textures of theme IDs laid by TileStyleValue; stores nothing
  // while the window is Loading.
  void REINCIAR(qint64 IDs, int TileStyleValue);
  // Removes every texture of the theme, without asking.
  void VaciarLista();
  // Closes the taster when it is open.
  void UnloadTaster();

  // The user's actions.
  void AddTextures();     // Btn_Agregar
  void RemoveTextures();  // Btn_Borrar
  void EmptyList();       // Btn_BorrarTodos: asks first
  void TextureChosen(const QString& FullPath);
  void ShowTaster();      // a click on the preview, a double click in the list
  void PlacementChosen(int k);

  int Placement() const { return placement_; }
  ListData* List() const { return list_; }
  Previewer* Preview() const { return preview_; }
  FrmTextureTaster* Taster() const { return taster_; }
  const controls::ControlList& controls() const { return controls_; }

 protected:
  void resizeEvent(QResizeEvent* event) override;

 private:
  std::vector<controls::ControlDecl> table();
  void connectControls(const controls::ControlHandles& controls);
  void showPlacement(int k);
  void dropBadTexture();
  QString text(const char* key) const;

  ConfigWindowAccess& window_;
  ConfigServices& services_;
  controls::ControlList controls_;
  controls::QVButton* forma_ = nullptr;
  ListData* list_ = nullptr;
  Previewer* preview_ = nullptr;
  QLabel* size_ = nullptr;
  QLabel* fullPath_ = nullptr;
  page::OptionArray options_;
  QPointer<FrmTextureTaster> taster_;
  qint64 ids_ = 0;
  int placement_ = 0;
  QString askEmpty_;      // "Texture_BorrarTodos"
  QString badTexture_;    // "Texture_NoExiste"
};

}  // namespace qv::manager
