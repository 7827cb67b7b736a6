// Facts about the product shown to users: its name, web address and logo file.
#pragma once

namespace qv {

// The product's name without its version: the caption of windows that show
// no version.
inline constexpr char kProductName[] = "Quorvane Screen Saver";

inline constexpr char kProductWebAddress[] = "www.quorvane.org";
// The logo picture in the install folder (shown at the opening of a show and
// in the preview).
inline constexpr char kProductLogoFile[] = "logo_scr.jpg";

}  // namespace qv
