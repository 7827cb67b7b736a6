// The folder tree's model: the file system's folders from the root, the
// folders in each read when the view first needs them. Names are the file
// system's bytes as text (pathText), so a folder whose name is not UTF-8 is
// shown and opened like any other. Hidden folders are listed only on the
// way to a folder that is asked for.
#pragma once

#include <QAbstractItemModel>
#include <QString>
#include <memory>
#include <vector>

namespace qv::manager {

class FolderTreeModel : public QAbstractItemModel {
  Q_OBJECT
 public:
  explicit FolderTreeModel(QObject* parent = nullptr);
  ~FolderTreeModel() override;

  QModelIndex index(int row, int column, const QModelIndex& parent = {}) const override;
  QModelIndex parent(const QModelIndex& child) const override;
  int rowCount(const QModelIndex& parent = {}) const override;
  int columnCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role) const override;
  bool hasChildren(const QModelIndex& parent = {}) const override;
  bool canFetchMore(const QModelIndex& parent) const override;
  void fetchMore(const QModelIndex& parent) override;

  // The folder's absolute path as text; "/" for the root (an invalid index).
  QString path(const QModelIndex& index) const;
  // The index of an absolute folder path, reading the folders on the way;
  // invalid when the path is not a folder.
  QModelIndex indexOf(const QString& folder);

 private:
  struct Node;
  Node* node(const QModelIndex& index) const;
  QModelIndex indexOf(const Node* n) const;
  void read(Node* n, const QModelIndex& at);
  Node* childNamed(Node* n, const QModelIndex& at, const QString& name);

  std::unique_ptr<Node> root_;
};

}  // namespace qv::manager
