// A tree view over the file system's folders.
#include "manager/lists/folder_tree.h"

#include <QDir>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QHeaderView>
#include <QTreeView>

namespace qv::manager {

FolderTree::FolderTree(QWidget* parent)
    : QWidget(parent), model_(new QFileSystemModel(this)), view_(new QTreeView(this)) {
  model_->setFilter(QDir::AllDirs | QDir::NoDotAndDotDot | QDir::Drives);
  model_->setRootPath(QDir::rootPath());
  view_->setModel(model_);
  for (int column = 1; column < model_->columnCount(); ++column) view_->hideColumn(column);
  view_->header()->hide();
  view_->setRootIndex(model_->index(QDir::rootPath()));
  connect(view_->selectionModel(), &QItemSelectionModel::currentChanged, this,
          [this](const QModelIndex& current) { select(model_->filePath(current)); });
  // Folders are read in the background: keep the selected one in view as they come.
  connect(model_, &QFileSystemModel::directoryLoaded, this,
          [this] { view_->scrollTo(view_->currentIndex(), QAbstractItemView::PositionAtCenter); });
}

bool FolderTree::setSelectedFolder(const QString& folder) {
  const QFileInfo info(folder);
  if (folder.isEmpty() || !info.isDir()) return false;
  const QModelIndex index = model_->index(info.absoluteFilePath());
  if (!index.isValid()) return false;
  view_->setCurrentIndex(index);
  view_->scrollTo(index);
  select(info.absoluteFilePath());
  return true;
}

void FolderTree::select(const QString& folder) {
  if (folder.isEmpty() || folder == selected_) return;
  selected_ = folder;
  emit FolderChanged(folder);
}

void FolderTree::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  view_->setGeometry(rect());
}

}  // namespace qv::manager
