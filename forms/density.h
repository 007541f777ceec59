// The pixel densities of forms and screens, which the form reader checks and the back ends scale between.
#pragma once

namespace forms {

// The density of a standard screen, and the densities a form or a screen may have: from half the
// standard to five times it, as far as desktops scale.
constexpr int kStandardPixelsPerInch = 96;
constexpr int kFewestPixelsPerInch = 48;
constexpr int kMostPixelsPerInch = 480;

}  // namespace forms
