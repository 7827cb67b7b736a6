// File lookup the way the programs expect it from their original platform:
// names match without regard to case, hidden files count, and the last part
// of a name may hold the wildcards * and ?.
#pragma once

#include <QStringList>

#include <filesystem>
#include <optional>
#include <string>

namespace qv::sys {

// The existing path that matches p component by component without regard to
// case; an exact match of a component is preferred. std::nullopt when none.
std::optional<std::filesystem::path> resolveNoCase(const std::filesystem::path& p);

// True when at least one file (not a folder) matches: hidden files count,
// * and ? in the last component match as in a directory listing, case does
// not matter. Any error answers false.
bool fileExists(const std::string& pathOrPattern);

// The names of the regular files of a folder (hidden ones too; never a
// FIFO, socket or device) that match any of the wildcard patterns without
// regard to case ("*.*" matches every name), sorted without regard to case.
// Names are the file system's bytes as text (pathText), so none is left out.
// Nothing when the folder cannot be read whole.
QStringList listFiles(const QString& folder, const QStringList& patterns);

// The names of the folders in a folder (links to folders too; hidden ones
// left out), as text and sorted as listFiles gives them.
QStringList listFolders(const QString& folder);

// True when the path (text as pathText gives it) names a folder, or a link to one.
bool folderExists(const QString& folder);

}  // namespace qv::sys
