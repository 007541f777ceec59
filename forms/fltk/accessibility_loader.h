// Screen readers for the FLTK back end: the window and its buttons on the accessibility bus (AT-SPI), where
// the desktop has one, through the accessibility module, which this loads.
#pragma once

#include "forms/fltk/accessibility/accessibility_module.h"

class Fl_Window;

namespace accessibility {

// While it lives, the window, just shown, is on the accessibility bus. The accessibility module (GLib, ATK
// and the AT-SPI bridge) is loaded only where a bus is announced, so that a desktop without one pays nothing
// for it; one that cannot be loaded is reported, and the window runs without it. Its end tells screen readers
// that the window has closed, however the window's loop ended, before the window's widgets go.
class ScreenReaderExposure {
public:
    ScreenReaderExposure(Fl_Window& window, ErrorReporter report_error);
    ~ScreenReaderExposure();
    ScreenReaderExposure(const ScreenReaderExposure&) = delete;
    ScreenReaderExposure& operator=(const ScreenReaderExposure&) = delete;

private:
    const ModuleFunctions* module_ = nullptr;
};

}  // namespace accessibility
