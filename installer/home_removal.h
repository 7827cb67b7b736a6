// Taking out of QUORVANE_HOME what Quorvane made there, by its layout, then
// the folders of the layout left empty; anything else stays, and the report
// says what stayed and why. A QUORVANE_HOME that is a symbolic link is
// cleared in the folder it names; the link goes when that folder is left
// empty, the folder itself (not Quorvane's) stays.
#pragma once

#include <filesystem>

#include "installer/layout.h"
#include "installer/report.h"

namespace qv::install {

// Without purge the settings stay; with it they go too.
void RemoveFromHome(const std::filesystem::path& home, const Layout& layout, bool purge, Report& report);

}  // namespace qv::install
