// The FLTK back end is a module that the program loads when it first needs the window system. The module
// exports one symbol, this table, and needs nothing from the program: the program passes all it needs.
//
// What crosses between them is C++ of one build: FormView and the strings in it, std::string_view, and the
// Exception that run_until_closed throws. Their layouts are those of the compiler, the C++ library and the
// headers that built each side, so the program loads a module of its own build only. The module carries its
// build's identity in an ELF note (forms/fltk/module_file.h), which the loader reads from the module's file
// and compares with its own before dlopen, which would run the module's code and bind its imports.
#pragma once

#include "forms/native.h"

#include <string>
#include <string_view>

// The name the module exports its table under, for the loader's dlsym and the table's declaration alike:
// a C name, the same whatever the C++ mangling of the table's type.
#define NATIVE_FLTK_MODULE_TABLE "matrix_exercise_native_functions"

namespace native {

// Writes an error message on standard error as the program writes its own (runtime::ReportError).
using ErrorReporter = void (*)(std::string_view message);

struct ModuleFunctions {
    // RunUntilClosed, given the bytes of the form's icon file too, and how to report the window system's errors.
    void (*run_until_closed)(const FormView& form, std::string_view icon_bytes, ErrorReporter report_error);
    void (*alert_if_display_open)(const std::string& message);
};

// Defined by the module; declared here, so that a table that no longer fits is a compile error.
extern __attribute__((visibility("default"))) const ModuleFunctions kModuleFunctions __asm__(NATIVE_FLTK_MODULE_TABLE);

}  // namespace native
