// The pictures page of the configuration window: the theme's pictures in a
// path list, adding (through the image browser) and removing them, the
// preview of the clicked picture with its size and path, making it the
// wallpaper, and the random-order switch.
//
// The preview's Tag holds the path shown ("" for the logo, "-" before the
// first ShowPreview):
//   "-" --ShowPreview("")--> logo --ShowPreview(path)--> picture --ShowPreview("")--> logo
#pragma once

#include <QObject>
#include <QString>

#include "manager/lists/path_list_model.h"
#include "manager/pages/config_page.h"
#include "manager/pages/config_services.h"
#include "platform/database/database.h"

class QCheckBox;
class QLabel;

namespace qv::controls {
class QVButton;
}

namespace qv::xshow {
class XShow;
}

namespace qv::manager {

class ListData;

class ConfigPicturesPage : public QObject, public ConfigPage {
  Q_OBJECT
 public:
  ConfigPicturesPage(ConfigWindowAccess& window, ConfigServices& services, db::Database& db);

  std::vector<controls::ControlDecl> Controls() const override;
  std::vector<BoundColumn> BoundColumns() const override;
  void Attach(const controls::ControlHandles& controls) override;
  // The theme's pictures; the first one shown, or the logo.
  void LoadTheme() override;
  void Unload() override;

  void AddPictures();     // the "+" button
  void RemovePictures();  // the remove button and the Delete key
  void SetWallpaper();    // the wallpaper button, double clicks on the list or the preview
  void ShowPreview(const QString& path);
  void UpdatePictureCount();

  ListData* List() const { return list_; }
  QString PreviewTag() const { return tag_; }

 private:
  void pictureClicked(const QString& fullPath);
  void folderClicked(const PathEntry& entry);
  void showRandomOrderChoice();
  qint64 themeId() const;
  QString text(const char* key) const;
  // A caption the page sets itself; the designed one while the language has no texts.
  QString caption(const char* key, const QString& designed) const;

  ConfigWindowAccess& window_;
  ConfigServices& services_;
  db::Database& db_;
  ListData* list_ = nullptr;
  xshow::XShow* preview_ = nullptr;
  QLabel* count_ = nullptr;
  QLabel* dimension_ = nullptr;
  QLabel* status_ = nullptr;
  QCheckBox* randomOrder_ = nullptr;
  QLabel* randomOrderLabel_ = nullptr;
  controls::QVButton* removeButton_ = nullptr;
  controls::QVButton* wallpaperButton_ = nullptr;
  QString tag_ = QStringLiteral("-");
};

}  // namespace qv::manager
