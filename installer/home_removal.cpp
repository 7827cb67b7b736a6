// The walk over the layout's folders that removes Quorvane's files and
// reports the rest.
#include "installer/home_removal.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <set>
#include <string>
#include <vector>

namespace qv::install {
namespace fs = std::filesystem;
namespace {

struct Walk {
  const fs::path& root;
  const Layout& layout;
  bool purge;
  Report& report;
};

// What a folder holds that Quorvane did not make.
struct Foreign {
  int files = 0;
  int folders = 0;
  std::set<std::string> names;

  void add(const std::string& name, bool folder) {
    ++(folder ? folders : files);
    names.insert(name);
  }
  bool empty() const { return names.empty(); }
  // "2 files and 1 folder that Quorvane did not make (a, b, notes)", the
  // first few named.
  std::string describe() const {
    constexpr int kNamed = 3;
    const auto count = [](int n, const char* what) { return std::to_string(n) + " " + what + (n == 1 ? "" : "s"); };
    std::string text = files && folders ? count(files, "file") + " and " + count(folders, "folder")
                       : files          ? count(files, "file")
                                        : count(folders, "folder");
    text += " that Quorvane did not make (";
    int named = 0;
    for (auto it = names.begin(); it != names.end() && named < kNamed; ++it, ++named) text += (named ? ", " : "") + *it;
    return text + (names.size() > kNamed ? ", ...)" : ")");
  }
};

enum class Removal { Removed, Held, Failed };

// Removes a file unless a running program holds an flock on it (a named
// mutex's mark, a lock being used); the test and the removal happen under
// our own try at the lock, so no program takes it between them.
Removal RemoveUnlessHeld(const fs::path& file, std::error_code& ec) {
  const int fd = ::open(file.c_str(), O_RDONLY | O_NONBLOCK | O_NOFOLLOW | O_NOCTTY | O_CLOEXEC);
  if (fd >= 0 && ::flock(fd, LOCK_EX | LOCK_NB) != 0 && errno == EWOULDBLOCK) {
    ::close(fd);
    return Removal::Held;
  }
  const bool removed = fs::remove(file, ec);
  if (fd >= 0) ::close(fd);
  return removed ? Removal::Removed : Removal::Failed;
}

Removal Remove(const fs::path& path, const Owned& owned, std::error_code& ec) {
  if (owned.beingWritten) return Removal::Held;
  if (owned.role == Role::Working) return RemoveUnlessHeld(path, ec);
  return fs::remove(path, ec) ? Removal::Removed : Removal::Failed;
}

void TakeFile(const Walk& walk, const fs::path& relative, const Owned& owned) {
  const fs::path path = walk.root / relative;
  if (owned.role == Role::Settings && !walk.purge) {
    walk.report.kept.push_back("kept " + path.string() + ": " + owned.what + "; --purge removes it");
    return;
  }
  std::error_code ec;
  const Removal removal = Remove(path, owned, ec);
  if (removal == Removal::Removed)
    walk.report.done.push_back("removed " + path.string());
  else if (removal == Removal::Held)
    walk.report.kept.push_back("kept " + path.string() + ": " + owned.what +
                               ", in use by a running program; end it and run this again");
  else
    walk.report.problems.push_back("cannot remove " + path.string() + ": " + ec.message());
}

bool IsRealFolder(const fs::path& path) {
  std::error_code ec;
  return fs::is_directory(fs::symlink_status(path, ec));
}

// Takes the files of ours out of one folder of the layout; the folders of
// the layout inside it were cleared before. Returns what stays that is not ours.
Foreign ClearFolder(const Walk& walk, const fs::path& folder) {
  Foreign foreign;
  std::vector<fs::path> children;
  std::error_code ec;
  for (auto it = fs::directory_iterator(walk.root / folder, ec); !ec && it != fs::directory_iterator();
       it.increment(ec))
    children.push_back(it->path());
  if (ec) walk.report.problems.push_back("cannot read " + (walk.root / folder).string() + ": " + ec.message());
  for (const fs::path& child : children) {
    const fs::path relative = folder / child.filename();
    const bool realFolder = IsRealFolder(child);
    if (realFolder && walk.layout.isFolder(relative)) continue;
    const std::optional<Owned> owned = realFolder ? std::nullopt : walk.layout.fileRole(relative);
    if (owned)
      TakeFile(walk, relative, *owned);
    else
      foreign.add(child.filename().string(), realFolder);
  }
  return foreign;
}

bool IsEmptyFolder(const fs::path& path) {
  std::error_code ec;
  return fs::is_empty(path, ec) && !ec;
}

// The folders inside the home: each goes when left empty, or says what it
// still holds of others.
void ClearInnerFolders(const Walk& walk) {
  for (const fs::path& folder : walk.layout.folders()) {
    const fs::path path = walk.root / folder;
    if (folder.empty() || !IsRealFolder(path)) continue;  // a link in a folder's place is not ours to enter
    const Foreign foreign = ClearFolder(walk, folder);
    std::error_code ec;
    if (IsEmptyFolder(path) && fs::remove(path, ec))
      walk.report.done.push_back("removed the empty folder " + path.string());
    else if (!foreign.empty())
      walk.report.kept.push_back("kept " + path.string() + ": it holds " + foreign.describe());
  }
}

// The home itself, once cleared: removed when empty; a link is removed
// when the folder it names is left empty, which stays.
void EndWithHome(const fs::path& home, const fs::path& root, bool link, const Foreign& foreign, Report& report) {
  const std::string name = "QUORVANE_HOME " + home.string() + (link ? " (a link to " + root.string() + ")" : "");
  std::error_code ec;
  if (!IsEmptyFolder(root)) {
    if (!foreign.empty())
      report.kept.push_back("kept " + name + ": it holds " + foreign.describe());
    else if (link)
      report.kept.push_back("kept " + name + ": the folder still holds what is kept above");
    return;
  }
  if (!fs::remove(home, ec)) {
    report.problems.push_back("cannot remove " + home.string() + ": " + ec.message());
  } else if (link) {
    report.done.push_back("removed the link " + home.string() + " to " + root.string());
    report.kept.push_back("kept " + root.string() +
                          ", the folder the link named: Quorvane did not make it; it is empty");
  } else {
    report.done.push_back("removed the empty folder " + home.string());
  }
}

}  // namespace

void RemoveFromHome(const fs::path& given, const Layout& layout, bool purge, Report& report) {
  // "link/" would name the folder behind a link, not the link.
  const fs::path home = given.has_filename() ? given : given.parent_path();
  std::error_code ec;
  const fs::file_status status = fs::symlink_status(home, ec);
  if (!fs::exists(status)) {
    report.kept.push_back("there is no QUORVANE_HOME " + home.string() +
                          ": nothing was installed there, and nothing was made");
    return;
  }
  const bool link = fs::is_symlink(status);
  const fs::path root = link ? fs::canonical(home, ec) : home;
  if (ec || !IsRealFolder(root)) {
    report.kept.push_back("kept " + home.string() + ": QUORVANE_HOME is not a folder" +
                          (link ? " but a link to " + fs::read_symlink(home, ec).string() : "") +
                          ", and Quorvane did not make it");
    return;
  }
  const Walk walk{root, layout, purge, report};
  ClearInnerFolders(walk);
  EndWithHome(home, root, link, ClearFolder(walk, ""), report);
}

}  // namespace qv::install
