// Implements native.h by loading the FLTK back end, a module installed with the program, the first time
// the window system is needed. The dialogue before it pays nothing for FLTK and X, and it runs to its end
// on a machine that lacks them. Linux's own here: the program's file found through /proc/self/exe (macOS
// has _NSGetExecutablePath, the BSDs sysctl), and the module's file checked as an ELF file before dlopen.
#include "forms/native.h"

#include "forms/fltk/module_file.h"
#include "forms/fltk/native_fltk_module.h"
#include "forms/resources.h"
#include "runtime/character_set.h"
#include "runtime/diagnostics.h"
#include "runtime/exception.h"
#include "runtime/translation.h"

#include <filesystem>
#include <string>

namespace native {
namespace {

const ModuleFunctions* loaded_module = nullptr;

// The module's place is fixed relative to the program's own file, never looked up in a search path.
std::filesystem::path ModulePath()
{
    std::error_code error;
    const std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", error);
    if (error)
        throw Exception(runtime::Translated("cannot show the window: cannot find the program's own file: {1}",
                                            {runtime::Utf8OfLocaleText(error.message())}));
    return (program.parent_path() / MATRIX_BACK_END_MODULE).lexically_normal();
}

const ModuleFunctions& LoadModule()
{
    if (loaded_module)
        return *loaded_module;
    std::string refusal;
    const void* functions = module_file::LoadTable(ModulePath(), NATIVE_FLTK_MODULE_TABLE, refusal);
    if (!functions)
        throw Exception(runtime::Translated("cannot show the window: {1}", {refusal}));
    loaded_module = static_cast<const ModuleFunctions*>(functions);
    return *loaded_module;
}

}  // namespace

// The module decodes the icon; its bytes are among the resources the program carries. Its error messages
// go through the program's own reporting, which knows whether the dialogue left a line open.
void RunUntilClosed(const FormView& form)
{
    LoadModule().run_until_closed(form, forms::ResourceBytes(form.icon_resource), runtime::ReportError);
}

void AlertIfDisplayOpen(const std::string& message)
{
    // Only the module opens a display; before it is loaded there is none.
    if (loaded_module)
        loaded_module->alert_if_display_open(message);
}

}  // namespace native
