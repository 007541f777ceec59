// The accessibility module: GLib, ATK and the AT-SPI bridge, which the FLTK back end loads only where the
// desktop has a bus for them. It exports one symbol, this table. What crosses is C++ of one build, as between
// the program and the FLTK module, so the module carries the same build identity note, which the FLTK module
// checks before dlopen.
#pragma once

#include <string_view>

class Fl_Window;

// The name the module exports its table under, for the loader's dlsym and the table's declaration alike.
#define ACCESSIBILITY_MODULE_TABLE "matrix_exercise_accessibility_functions"

namespace accessibility {

// Writes an error message on standard error as the program writes its own.
using ErrorReporter = void (*)(std::string_view message);

struct ModuleFunctions {
    // Puts the window, just shown, and its buttons on the accessibility bus and keeps screen readers told of
    // its focus from FLTK's loop. `bus_address_known`: the bus's address is in the environment or on the X
    // display, so the session bus need not be asked for it.
    void (*expose)(Fl_Window& window, bool bus_address_known, ErrorReporter report_error);
    // Tells screen readers that the window has closed.
    void (*report_closed)();
};

// Defined by the module; declared here, so that a table that no longer fits is a compile error.
extern __attribute__((visibility("default"))) const ModuleFunctions kModuleFunctions __asm__(ACCESSIBILITY_MODULE_TABLE);

}  // namespace accessibility
