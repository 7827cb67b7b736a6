// The files of one folder that match a pattern: the browsers' hidden file
// list. The pattern is a ";"-separated list of wildcards matched without
// regard to case ("*.jpg;*.png"); hidden files are listed; only regular
// files are (a FIFO or a device named like a picture never is); names come
// sorted without regard to case. Files deleted after the listing stay
// listed until the folder is listed anew; Vanished tells which they are.
#pragma once

#include <QString>
#include <QStringList>

namespace qv::manager {

class FileList {
 public:
  QString Path() const { return path_; }
  // Lists the folder anew; a folder that cannot be read lists nothing.
  void setPath(const QString& folder);
  QString Pattern() const { return pattern_; }
  void setPattern(const QString& pattern);

  const QStringList& Names() const { return names_; }
  // The full path of a listed name: the folder, "/" unless it ends with one, the name.
  QString FullPath(const QString& name) const;
  // The names among `names` that the folder no longer holds: all of them
  // when the folder itself is gone. One listing, however many names.
  QStringList Vanished(const QStringList& names) const;

 private:
  QStringList listing() const;
  void refresh();

  QString path_;
  QString pattern_ = QStringLiteral("*.*");
  QStringList names_;
};

}  // namespace qv::manager
