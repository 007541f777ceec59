// The FLTK back end is a module that the program loads when it first needs the window system.
// The module exports the functions of native.h as this one table.
#pragma once

#include "native.h"

namespace native {

struct ModuleFunctions {
    void (*run_until_closed)(const FormView& form);
    void (*alert_if_display_open)(const std::string& message);
};

constexpr const char* kModuleFunctionsSymbol = "matrix_exercise_native_functions";

}  // namespace native
