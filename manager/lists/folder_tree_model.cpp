// The folder tree's model: one node per folder, read on demand.
#include "manager/lists/folder_tree_model.h"

#include <QApplication>
#include <QDir>
#include <QSet>
#include <algorithm>
#include <utility>

#include "platform/system/files.h"
#include "platform/system/path_text.h"

namespace qv::manager {

// One folder of the tree, owned through its parent's `children`; the places hang under `top_`.
// `read` means its folders have been listed, and `justRead` stays set from that listing until
// takeJustRead or relist clears it.
struct FolderTreeModel::Node {
  QString name;
  QString path;
  Node* parent = nullptr;
  bool read = false;
  bool justRead = false;
  QStyle::StandardPixmap icon = QStyle::SP_DirIcon;
  std::vector<std::unique_ptr<Node>> children;

  // Finds the node's position by a linear search of its parent's children, so it needs a parent;
  // indexOf and remove check for `top_` before calling it.
  int row() const {
    const auto& siblings = parent->children;
    const auto at = std::find_if(siblings.begin(), siblings.end(), [this](const auto& c) { return c.get() == this; });
    return int(at - siblings.begin());
  }
};

namespace {

const QString kRoot = QStringLiteral("/");

// Joins without doubling the slash: "/" and "home" give "/home", while "/home" and "ann" give
// "/home/ann".
QString childPath(const QString& folder, const QString& name) {
  return folder.endsWith(u'/') ? folder + name : folder + u'/' + name;
}

// The order insertChild keeps among siblings, so "b" sorts before "C".
bool before(const QString& a, const QString& b) { return a.compare(b, Qt::CaseInsensitive) < 0; }

// True when `folder` is `place` or lies inside it.
bool holds(const QString& place, const QString& folder) {
  // The added '/' keeps "/home/ann" from holding "/home/anna"; a place already ending in '/' (the
  // root) holds every absolute path.
  return folder == place || folder.startsWith(place.endsWith(u'/') ? place : place + u'/');
}

}  // namespace

// `top_` counts as read so the view never fetches it, and the empty setPlaces still adds the root,
// which rootIndex relies on.
FolderTreeModel::FolderTreeModel(QObject* parent) : QAbstractItemModel(parent), top_(std::make_unique<Node>()) {
  top_->read = true;
  setPlaces({});
}

FolderTreeModel::~FolderTreeModel() = default;

void FolderTreeModel::setPlaces(const std::vector<Place>& places) {
  beginResetModel();
  top_->children.clear();
  std::vector<Place> shown;
  for (const Place& p : places) {
    // Places are compared after cleaning, so "/home/ann/" and "/home/ann" count as one; relative
    // paths, the root and folders that are not there are dropped.
    const QString folder = QDir::cleanPath(p.folder);
    const bool repeated = std::any_of(shown.begin(), shown.end(), [&](const Place& s) { return s.folder == folder; });
    if (folder.startsWith(u'/') && folder != kRoot && !repeated && sys::folderExists(folder))
      shown.push_back({folder, p.icon});
  }
  // The root always comes last, which is why rootIndex takes `back()`.
  shown.push_back({kRoot, QStyle::SP_DriveHDIcon});
  for (const Place& p : shown) {
    auto place = std::make_unique<Node>();
    // A place shows its last segment: "/home/ann/Pictures" shows as "Pictures".
    place->name = p.folder == kRoot ? kRoot : p.folder.section(u'/', -1);
    place->path = p.folder;
    place->icon = p.icon;
    place->parent = top_.get();
    top_->children.push_back(std::move(place));
  }
  endResetModel();
}

QModelIndex FolderTreeModel::rootIndex() const { return indexOf(top_->children.back().get()); }

FolderTreeModel::Node* FolderTreeModel::node(const QModelIndex& index) const {
  // The invalid index Qt uses for the top level maps to `top_`, so its rows are the places.
  return index.isValid() ? static_cast<Node*>(index.internalPointer()) : top_.get();
}

QModelIndex FolderTreeModel::indexOf(const Node* n) const {
  return n == top_.get() ? QModelIndex() : createIndex(n->row(), 0, n);
}

QModelIndex FolderTreeModel::index(int row, int column, const QModelIndex& parent) const {
  const Node* n = node(parent);
  if (column != 0 || row < 0 || row >= int(n->children.size())) return {};
  return createIndex(row, 0, n->children[size_t(row)].get());
}

QModelIndex FolderTreeModel::parent(const QModelIndex& child) const {
  const Node* n = node(child);
  // A place's parent is `top_`, which becomes the invalid index, as Qt expects for top-level rows.
  return n == top_.get() ? QModelIndex() : indexOf(n->parent);
}

int FolderTreeModel::rowCount(const QModelIndex& parent) const { return int(node(parent)->children.size()); }

int FolderTreeModel::columnCount(const QModelIndex&) const { return 1; }

QVariant FolderTreeModel::data(const QModelIndex& index, int role) const {
  if (!index.isValid()) return {};
  const Node* n = node(index);
  if (role == Qt::DisplayRole) return sys::pathShown(n->name);
  if (role == Qt::ToolTipRole) return sys::pathShown(n->path);
  if (role == Qt::DecorationRole) {
    auto icon = icons_.constFind(n->icon);
    // `icons_` is mutable so this const method can fill the cache on first use.
    if (icon == icons_.cend()) icon = icons_.insert(n->icon, QApplication::style()->standardIcon(n->icon));
    return *icon;
  }
  return {};
}

// A folder not read yet may hold folders: the view shows it as one that opens.
bool FolderTreeModel::hasChildren(const QModelIndex& parent) const {
  const Node* n = node(parent);
  // Once read, a folder with no folders in it loses its expander.
  return !n->read || !n->children.empty();
}

bool FolderTreeModel::canFetchMore(const QModelIndex& parent) const { return !node(parent)->read; }

void FolderTreeModel::fetchMore(const QModelIndex& parent) { read(node(parent), parent); }

void FolderTreeModel::read(Node* n, const QModelIndex& at) {
  if (n->read) return;
  // Marked read before listing, so an empty or failed listing is not retried by the view.
  n->read = true;
  n->justRead = true;
  const QStringList names = sys::listFolders(n->path);
  if (names.isEmpty()) return;
  // New rows follow any existing children: with none and three names, the rows are 0 to 2.
  beginInsertRows(at, int(n->children.size()), int(n->children.size() + size_t(names.size())) - 1);
  for (const QString& name : names) {
    auto child = std::make_unique<Node>();
    child->name = name;
    child->path = childPath(n->path, name);
    child->parent = n;
    n->children.push_back(std::move(child));
  }
  endInsertRows();
}

// Adds a folder of n's in its place by name.
FolderTreeModel::Node* FolderTreeModel::insertChild(Node* n, const QModelIndex& at, const QString& name) {
  auto& children = n->children;
  // The new row goes before the first child that sorts after the name, or at the end: among "a"
  // and "c", "B" lands at row 1.
  const auto place = std::find_if(children.begin(), children.end(), [&](const auto& c) { return before(name, c->name); });
  const int row = int(place - children.begin());
  beginInsertRows(at, row, row);
  auto child = std::make_unique<Node>();
  child->name = name;
  child->path = childPath(n->path, name);
  child->parent = n;
  Node* added = children.insert(place, std::move(child))->get();
  endInsertRows();
  return added;
}

// The child of n named `name`, added in its place when it is a folder the
// listing leaves out (a hidden one); null when there is no such folder.
FolderTreeModel::Node* FolderTreeModel::childNamed(Node* n, const QModelIndex& at, const QString& name) {
  // Reading first lets the search see the listing; only a folder the listing left out is checked
  // on disk and inserted.
  read(n, at);
  auto& children = n->children;
  const auto found = std::find_if(children.begin(), children.end(), [&](const auto& c) { return c->name == name; });
  if (found != children.end()) return found->get();
  if (!sys::folderExists(childPath(n->path, name))) return nullptr;
  return insertChild(n, at, name);
}

QString FolderTreeModel::path(const QModelIndex& index) const { return index.isValid() ? node(index)->path : QString(); }

FolderTreeModel::Node* FolderTreeModel::placeHolding(const QString& folder) const {
  // The longest holding path wins: for "/home/ann/Pictures/x", the place "/home/ann/Pictures"
  // beats "/" and "/home/ann". The root holds every absolute path, so this is not null for
  // indexOf.
  Node* best = nullptr;
  for (const auto& place : top_->children)
    if (holds(place->path, folder) && (!best || place->path.size() > best->path.size())) best = place.get();
  return best;
}

QModelIndex FolderTreeModel::indexOf(const QString& folder) {
  if (!folder.startsWith(u'/') || !sys::folderExists(folder)) return {};
  const QString clean = QDir::cleanPath(folder);
  Node* n = placeHolding(clean);
  QModelIndex at = indexOf(n);
  // Walks the names below the place: place "/home/ann" and "/home/ann/a/b" leave "/a/b", which
  // splits into "a" then "b", each read on the way.
  for (const QString& name : clean.mid(n->path.size()).split(u'/', Qt::SkipEmptyParts)) {
    n = childNamed(n, at, name);
    if (!n) return {};
    at = indexOf(n);
  }
  return at;
}

QModelIndex FolderTreeModel::highestVanished(const QModelIndex& index) const {
  std::vector<const Node*> chain;
  // Collects the node and its ancestors up to the place, innermost first; the reverse walk below
  // then finds the outermost one that is gone.
  for (const Node* n = node(index); n != top_.get(); n = n->parent) chain.push_back(n);
  for (auto n = chain.rbegin(); n != chain.rend(); ++n)
    if (!sys::folderExists((*n)->path)) return indexOf(*n);
  return {};
}

QList<QPersistentModelIndex> FolderTreeModel::relist(const QModelIndex& index) {
  Node* n = node(index);
  // `top_` or an unread folder only gets a first read, so nothing is reported gone.
  if (n == top_.get() || !n->read) {
    read(n, index);
    return {};
  }
  n->justRead = false;
  const QStringList names = sys::listFolders(n->path);
  const QSet<QString> listed(names.begin(), names.end());
  QSet<QString> known;
  QList<QPersistentModelIndex> gone;
  for (const auto& child : n->children) {
    known.insert(child->name);
    // A child counts as gone only when it is missing from the listing and no longer a folder, so
    // hidden folders added by childNamed stay.
    if (!listed.contains(child->name) && !sys::folderExists(child->path)) gone << indexOf(child.get());
  }
  for (const QString& name : names)
    if (!known.contains(name)) insertChild(n, index, name);
  // Persistent indexes stay valid while the caller removes them one by one.
  return gone;
}

bool FolderTreeModel::takeJustRead(const QModelIndex& index) {
  Node* n = node(index);
  return std::exchange(n->justRead, false);
}

void FolderTreeModel::remove(const QModelIndex& index) {
  Node* n = node(index);
  if (n == top_.get()) return;
  Node* parent = n->parent;
  const int row = n->row();
  // The row is taken before the erase, which shifts the rows of the siblings after it.
  beginRemoveRows(indexOf(parent), row, row);
  parent->children.erase(parent->children.begin() + row);
  endRemoveRows();
}

}  // namespace qv::manager
