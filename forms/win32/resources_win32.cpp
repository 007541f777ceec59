// Resources on Windows: the RCDATA resources that resources.rc compiles into the executable.
#include "forms/resources.h"

#include "runtime/exception.h"
#include "runtime/system_error.h"
#include "runtime/translation.h"

#include <windows.h>

#include "runtime/text_win32.h"

#include <string>

namespace forms {
namespace {

using runtime::LastErrorText;
using runtime::Translated;
using win32::Utf16Of;

// The errors FindResourceW reports for a resource the executable does not have.
bool IsMissingResource(DWORD error)
{
    return error == ERROR_RESOURCE_DATA_NOT_FOUND || error == ERROR_RESOURCE_TYPE_NOT_FOUND ||
           error == ERROR_RESOURCE_NAME_NOT_FOUND || error == ERROR_RESOURCE_LANG_NOT_FOUND;
}

}  // namespace

std::string_view ResourceBytes(std::string_view name)
{
    const HMODULE program = GetModuleHandleW(nullptr);
    const HRSRC found = FindResourceW(program, Utf16Of(name).c_str(), RT_RCDATA);
    if (!found && IsMissingResource(GetLastError()))
        throw Exception(Translated("the program has no resource named '{1}'", {name}));
    if (!found)
        throw Exception(Translated("{1} failed for '{2}': {3}", {"FindResourceW", name, LastErrorText()}));
    const HGLOBAL loaded = LoadResource(program, found);
    const void* bytes = loaded ? LockResource(loaded) : nullptr;
    if (!bytes)
        throw Exception(Translated("{1} failed for '{2}': {3}", {"LoadResource", name, LastErrorText()}));
    // A loaded resource stays in memory, mapped with the executable, until the program ends.
    return {static_cast<const char*>(bytes), SizeofResource(program, found)};
}

}  // namespace forms
