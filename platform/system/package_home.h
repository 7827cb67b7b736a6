// The Debian package keeps the programs in <prefix>/lib/quorvane and what
// they ship in <prefix>/share/quorvane. A program started from there lays
// out the user's QUORVANE_HOME from the package before it reads anything in
// it: on its first start, and on the first start of a newer package
// (the home's stamp names another version). quorvane-install --from-package,
// beside the programs, does the work, so the installation has one code.
#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace qv::sys {

// The environment variable quorvane-install sets for itself, so the
// programs it starts (the manager's install step) do not lay out again.
inline constexpr char kLayingOutVariable[] = "QV_LAYING_OUT_HOME";

struct PackageFolders {
  std::filesystem::path programs;  // <prefix>/lib/quorvane
  std::filesystem::path assets;    // <prefix>/share/quorvane
};

// The package's folders when program (links resolved) lies in one; nullopt
// for a program in a build tree or in a home.
std::optional<PackageFolders> packageFoldersOf(const std::filesystem::path& program);

// The folder a program counts as its own, where it finds the install
// folder's files: for a program of the package, the user's install folder
// (which links to it), not the package's folder; else the folder it lies in.
std::filesystem::path programFolder();

// This build's version, as the stamp holds it ("2.0.0").
std::string packageVersion();

// When the running program comes from the package and the home's stamp is
// not this version, runs quorvane-install --from-package and waits for it;
// its problems go to the standard error and the program starts anyway.
void layOutHomeFromPackage();

}  // namespace qv::sys
