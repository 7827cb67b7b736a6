// Facts about the product shown to users: its web address and logo file.
#pragma once

namespace qv {

inline constexpr char kProductWebAddress[] = "www.quorvane.org";
// The logo picture in the install folder (shown at the opening of a show and
// in the preview).
inline constexpr char kProductLogoFile[] = "logo_scr.jpg";

}  // namespace qv
