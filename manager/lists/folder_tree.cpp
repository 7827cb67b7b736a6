// A tree view over the file system's folders.
#include "manager/lists/folder_tree.h"

#include <QDir>
#include <QHeaderView>
#include <QTreeView>

#include "manager/lists/folder_tree_model.h"
#include "platform/system/files.h"

namespace qv::manager {

FolderTree::FolderTree(QWidget* parent)
    : QWidget(parent), model_(new FolderTreeModel(this)), view_(new QTreeView(this)) {
  view_->setModel(model_);
  view_->header()->hide();
  connect(view_->selectionModel(), &QItemSelectionModel::currentChanged, this,
          [this](const QModelIndex& current) { select(model_->path(current)); });
}

bool FolderTree::setSelectedFolder(const QString& folder) {
  if (!sys::folderExists(folder)) return false;
  const QString absolute = QDir::cleanPath(folder.startsWith(u'/') ? folder : QDir::currentPath() + u'/' + folder);
  const QModelIndex index = model_->indexOf(absolute);
  if (!index.isValid() && absolute != QStringLiteral("/")) return false;
  view_->setCurrentIndex(index);
  view_->expand(index);  // its own folders in view too
  view_->scrollTo(index, QAbstractItemView::PositionAtCenter);
  select(absolute);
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
