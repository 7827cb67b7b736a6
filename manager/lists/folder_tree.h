// The browsers' folder tree: the user's places (home, a named folder such
// as the pictures folder, mounted volumes) above the file system's root,
// one selected folder that can be set (to navigate) and read, and a signal
// when the user or the program selects another. A path that is not a
// folder leaves the selection where it is. Paths are the file system's
// bytes as text (pathText), as the file lists take them.
//
// A folder deleted after it was listed leaves the tree when it is next
// touched: opened, clicked, or refreshed (Refresh, or a click on the
// selected folder). When the selected folder is the one gone, the nearest
// folder still there becomes selected and is reported.
#pragma once

#include <QString>
#include <QWidget>

#include "platform/system/user_folders.h"

class QModelIndex;
class QTreeView;

namespace qv::manager {

class FolderTreeModel;

class FolderTree : public QWidget {
  Q_OBJECT
 public:
  explicit FolderTree(QWidget* parent = nullptr);

  // Puts the home, the user's `which` folder and the mounted volumes above the root.
  void ShowUserPlaces(sys::UserFolder which);

  QString SelectedFolder() const { return selected_; }
  // False (nothing changes) when `folder` is not an existing folder.
  bool setSelectedFolder(const QString& folder);
  // Reads the selected folder anew and reports it again (FolderChanged), so
  // its files are listed anew; a selected folder that is gone leaves the tree.
  void Refresh();

 signals:
  void FolderChanged(const QString& folder);

 protected:
  void resizeEvent(QResizeEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void select(const QString& folder);
  bool dropIfVanished(const QModelIndex& index);
  void drop(const QModelIndex& gone);
  void relist(const QModelIndex& index);

  FolderTreeModel* model_;
  QTreeView* view_;
  QString selected_;
  bool pressedOnSelected_ = false;
};

}  // namespace qv::manager
