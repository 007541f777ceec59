// Keeping a form's window on the screen whole, its window manager's frame included, for the FLTK back end;
// needs FLTK's display open.
#pragma once

#include "forms/native.h"

namespace native {

// The bounds of the window's client area, shrunk and moved as forms::FittedInto does, so that the window and
// the frame the window manager draws around it lie in the work area (the monitor less the desktop's panels)
// of the monitor the window opens on. Bounds that fit are returned as they are.
Bounds FittedToWorkArea(const Bounds& window, int pixels_per_inch);

}  // namespace native
