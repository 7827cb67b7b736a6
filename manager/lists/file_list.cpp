// Listing a folder by pattern.
#include "manager/lists/file_list.h"

#include <QDir>

namespace qv::manager {

void FileList::setPath(const QString& folder) {
  path_ = folder;
  refresh();
}

void FileList::setPattern(const QString& pattern) {
  pattern_ = pattern;
  refresh();
}

QString FileList::FullPath(const QString& name) const {
  return path_.endsWith(QLatin1Char('/')) ? path_ + name : path_ + QLatin1Char('/') + name;
}

void FileList::refresh() {
  names_.clear();
  if (path_.isEmpty()) return;
  QDir folder(path_);
  // "*.*" names every file, with or without a dot, as in a directory listing.
  QStringList patterns = pattern_.split(QLatin1Char(';'), Qt::SkipEmptyParts);
  for (QString& p : patterns) {
    p = p.trimmed();
    if (p == QLatin1String("*.*")) p = QStringLiteral("*");
  }
  folder.setNameFilters(patterns);
  // Without QDir::System, sockets, FIFOs and devices are left out.
  folder.setFilter(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot);
  folder.setSorting(QDir::Name | QDir::IgnoreCase);
  names_ = folder.entryList();
}

}  // namespace qv::manager
