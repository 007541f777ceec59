// The accessibility module: GLib, ATK and the AT-SPI bridge, which the FLTK back end loads only where the
// desktop has a bus for them. It exports one symbol, this table. What crosses is C++ of one build, as between
// the program and the FLTK module, so the module carries the same build identity note, which the FLTK module
// checks before dlopen.
#pragma once

#include <string>
#include <string_view>

class Fl_Window;

// The name the module exports its table under, for the loader's dlsym and the table's declaration alike.
#define ACCESSIBILITY_MODULE_TABLE "matrix_exercise_accessibility_functions"

namespace accessibility {

// Writes an error message on standard error as the program writes its own.
using ErrorReporter = void (*)(std::string_view message);

// Where the buses are, as D-Bus addresses; empty where not announced.
struct BusAddresses {
    std::string accessibility;  // from the environment or the X display
    std::string session;        // asked for the accessibility bus's address where that is not known
};

struct ModuleFunctions {
    // Puts the window, just shown, and its buttons on the accessibility bus and keeps screen readers told of
    // its focus and its keys from FLTK's loop, until report_closed. Nothing in it waits for a bus. A second
    // call while the window is exposed is refused with a message.
    void (*expose)(Fl_Window& window, const BusAddresses& buses, ErrorReporter report_error);
    // Tells screen readers that the window has closed, and stops: from then on the objects they may still
    // hold answer as for a window that has gone. Harmless where nothing is exposed.
    void (*report_closed)();
};

// Defined by the module; declared here, so that a table that no longer fits is a compile error.
extern __attribute__((visibility("default"))) const ModuleFunctions kModuleFunctions __asm__(ACCESSIBILITY_MODULE_TABLE);

}  // namespace accessibility
