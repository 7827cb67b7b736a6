// Case-insensitive path resolution and the file-existence test.
#include "platform/system/files.h"

#include "platform/system/path_text.h"

#include <QString>

#include <algorithm>
#include <vector>

namespace qv::sys {
namespace fs = std::filesystem;
namespace {

QString folded(const std::string& name) { return pathText(name).toCaseFolded(); }

// The entry of folder whose name equals component without regard to case;
// the smallest such name when several differ only in case.
std::optional<std::string> findNoCase(const fs::path& folder, const std::string& component) {
  std::error_code ec;
  const QString wanted = folded(component);
  std::optional<std::string> best;
  for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
    std::string name = it->path().filename().string();
    if (folded(name) == wanted && (!best || name < *best)) best = std::move(name);
  }
  return best;
}

bool isEntry(const fs::path& p) {
  std::error_code ec;
  return fs::exists(fs::symlink_status(p, ec));
}

bool isFile(const fs::path& p) {
  std::error_code ec;
  const fs::file_status status = fs::status(p, ec);
  return !ec && fs::exists(status) && !fs::is_directory(status);
}

// Wildcard match over case-folded text: * any run, ? any one character.
bool wildcardMatch(const QString& pattern, const QString& name) {
  qsizetype p = 0, n = 0, starP = -1, starN = 0;
  while (n < name.size()) {
    if (p < pattern.size() && (pattern[p] == u'?' || pattern[p] == name[n])) {
      ++p;
      ++n;
    } else if (p < pattern.size() && pattern[p] == u'*') {
      starP = p++;
      starN = n;
    } else if (starP >= 0) {
      p = starP + 1;
      n = ++starN;
    } else {
      return false;
    }
  }
  while (p < pattern.size() && pattern[p] == u'*') ++p;
  return p == pattern.size();
}

// "*.*" names every file, with or without a dot, as in a directory listing.
QString foldedPattern(const QString& pattern) {
  return pattern == QLatin1String("*.*") ? QStringLiteral("*") : pattern.toCaseFolded();
}

bool isRegularFile(const fs::path& p) {
  std::error_code ec;
  return fs::is_regular_file(fs::status(p, ec));
}

bool anyFileMatches(const fs::path& folder, const std::string& pattern) {
  const QString wanted = foldedPattern(pathText(pattern));
  std::error_code ec;
  for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
    if (wildcardMatch(wanted, folded(it->path().filename().string())) && isFile(it->path()))
      return true;
  }
  return false;
}

}  // namespace

namespace {

// The names (as text) of the entries of a folder that `keep` takes, sorted
// without regard to case; nothing when the folder cannot be read whole.
template <typename Keep>
QStringList listEntries(const QString& folder, Keep keep) {
  QStringList names;
  std::error_code ec;
  for (fs::directory_iterator it(pathBytes(folder), ec), end; !ec && it != end; it.increment(ec)) {
    const QString name = pathText(it->path().filename().native());
    if (keep(name, *it)) names << name;
  }
  if (ec) return {};
  std::sort(names.begin(), names.end(),
            [](const QString& a, const QString& b) { return a.compare(b, Qt::CaseInsensitive) < 0; });
  return names;
}

}  // namespace

QStringList listFiles(const QString& folder, const QStringList& patterns) {
  QStringList wanted;
  for (const QString& pattern : patterns) wanted << foldedPattern(pattern.trimmed());
  return listEntries(folder, [&](const QString& name, const fs::directory_entry& entry) {
    const QString key = name.toCaseFolded();
    return std::any_of(wanted.begin(), wanted.end(), [&](const QString& p) { return wildcardMatch(p, key); }) &&
           isRegularFile(entry.path());
  });
}

QStringList listFolders(const QString& folder) {
  return listEntries(folder, [](const QString& name, const fs::directory_entry& entry) {
    std::error_code ec;
    return !name.startsWith(u'.') && entry.is_directory(ec);
  });
}

bool folderExists(const QString& folder) {
  std::error_code ec;
  return !folder.isEmpty() && fs::is_directory(pathBytes(folder), ec);
}

std::optional<fs::path> resolveNoCase(const fs::path& p) {
  if (p.empty()) return std::nullopt;
  if (isEntry(p)) return p;
  fs::path resolved = p.root_path();
  for (const fs::path& part : p.relative_path()) {
    const std::string component = part.string();
    if (component.empty()) continue;  // trailing "/"
    const fs::path folder = resolved.empty() ? fs::path(".") : resolved;
    if (component == "." || component == ".." || isEntry(folder / part)) {
      resolved /= part;
      continue;
    }
    const std::optional<std::string> match = findNoCase(folder, component);
    if (!match) return std::nullopt;
    resolved /= *match;
  }
  return resolved;
}

bool fileExists(const std::string& pathOrPattern) {
  try {
    if (pathOrPattern.empty() || pathOrPattern.back() == '/') return false;
    const fs::path path(pathOrPattern);
    const std::string last = path.filename().string();
    if (last.find_first_of("*?") == std::string::npos) {
      const std::optional<fs::path> found = resolveNoCase(path);
      return found && isFile(*found);
    }
    const fs::path parent = path.parent_path();
    if (parent.string().find_first_of("*?") != std::string::npos) return false;
    const std::optional<fs::path> folder = parent.empty() ? fs::path(".") : resolveNoCase(parent);
    return folder && anyFileMatches(*folder, last);
  } catch (...) {
    return false;
  }
}

}  // namespace qv::sys
