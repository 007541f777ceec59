// Screen readers for the FLTK back end: the window and its buttons on the accessibility bus (AT-SPI), where
// the desktop has one.
#pragma once

#include "forms/fltk/accessibility_module.h"

class Fl_Window;

namespace accessibility {

// Puts the window, just shown, on the accessibility bus, with what the accessibility module (GLib, ATK and the
// AT-SPI bridge) does; loads that module only where a bus is announced, so that a desktop without one pays
// nothing for it. A module that cannot be loaded is reported, and the window runs without it.
void ExposeToScreenReaders(Fl_Window& window, ErrorReporter report_error);

// Tells screen readers that the window has closed, if they were told of it.
void ReportClosedToScreenReaders();

}  // namespace accessibility
