// Tells which of many files are gone while reading each folder only once:
// a list of thousands of pictures costs one listing per folder instead of a
// folder scan per picture. Names match without regard to case, as the file
// test does.
//
// A file is Missing only when its folder exists, can be read, and holds no
// file of that name. When the folder itself is absent or unreadable (a disk
// that is not plugged in, a share that is not mounted) nothing can be said:
// the answer is Unknown, never Missing.
#pragma once

#include <QHash>
#include <QString>

#include <filesystem>


namespace qv::sys {

class FolderSnapshots {
 public:
  enum class Presence { Present, Missing, Unknown };
  enum class Kind { File, Folder };

  // `path` is an absolute path ("/" separated, no trailing "/"); anything
  // else is Unknown. A folder is not a file, nor a file a folder.
  Presence presence(const QString& path, Kind kind = Kind::File);

 private:
  struct Folder {
    bool readable = false;
    QHash<QString, quint8> kinds;  // case-folded name -> the kinds of the entries of that name (bits)
  };

  const Folder& folder(const QString& path);
  static Folder listed(const std::filesystem::path& folder);

  QHash<QString, Folder> folders_;
};

}  // namespace qv::sys
