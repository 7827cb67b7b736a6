// The browsers' folder tree: the file system's folders only, one selected
// folder that can be set (to navigate) and read, and a signal when the user
// or the program selects another. A path that is not a folder leaves the
// selection where it is. Paths are the file system's bytes as text
// (pathText), as the file lists take them.
#pragma once

#include <QString>
#include <QWidget>

class QTreeView;

namespace qv::manager {

class FolderTreeModel;

class FolderTree : public QWidget {
  Q_OBJECT
 public:
  explicit FolderTree(QWidget* parent = nullptr);

  QString SelectedFolder() const { return selected_; }
  // False (nothing changes) when `folder` is not an existing folder.
  bool setSelectedFolder(const QString& folder);

 signals:
  void FolderChanged(const QString& folder);

 protected:
  void resizeEvent(QResizeEvent* event) override;

 private:
  void select(const QString& folder);

  FolderTreeModel* model_;
  QTreeView* view_;
  QString selected_;
};

}  // namespace qv::manager
