// The pictures under a folder, found by their first bytes. The walk goes
// depth first, each folder's entries in byte order of their names, and
// hands over every regular file whose header is a picture the show reads
// (PictureFormatOf), whatever its name says. Names that begin with "." are
// left out, files and folders alike. Symbolic links are followed, but a
// folder already walked (the same device and inode) is never walked again,
// so a link loop ends, and the walk goes at most kWalkDepthLimit folders
// deep. Paths travel as path text (pathText), so a name that is not UTF-8
// comes back as its very bytes. Plain POSIX calls on bytes: a thread of its
// own runs it without the toolkit.
#pragma once

#include <QString>

#include <atomic>
#include <functional>

namespace qv::sys {

inline constexpr int kWalkDepthLimit = 32;

// Calls `take` with the full path of each picture under `folder` (a path
// text, "/" separated, with or without a trailing "/"), in walk order, until
// `take` answers false or `stop` (when given) is set, which is looked at
// before each entry. False when the walk was stopped; true when it went
// through (a folder that cannot be opened holds nothing).
bool WalkPictures(const QString& folder, const std::function<bool(const QString&)>& take,
                  const std::atomic<bool>* stop = nullptr);

}  // namespace qv::sys
