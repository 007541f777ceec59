// Resources on Windows: the RCDATA resources that resources.rc compiles into the executable.
#include "resources.h"

#include "exception.h"

// UNICODE gives the wide forms of macros such as RT_RCDATA and IDC_ARROW. NOMINMAX is written as libstdc++
// defines it, so the two definitions agree.
#define UNICODE
#define WIN32_LEAN_AND_MEAN
#define NOMINMAX 1
#include <windows.h>

#include <string>

namespace forms {
namespace {

std::wstring Utf16Of(std::string_view text)
{
    const int size = static_cast<int>(text.size());
    const int length = MultiByteToWideChar(CP_UTF8, 0, text.data(), size, nullptr, 0);
    std::wstring wide(static_cast<std::size_t>(length), L'\0');
    MultiByteToWideChar(CP_UTF8, 0, text.data(), size, wide.data(), length);
    return wide;
}

std::string Utf8Of(std::wstring_view text)
{
    const int size = static_cast<int>(text.size());
    const int length = WideCharToMultiByte(CP_UTF8, 0, text.data(), size, nullptr, 0, nullptr, nullptr);
    std::string narrow(static_cast<std::size_t>(length), '\0');
    WideCharToMultiByte(CP_UTF8, 0, text.data(), size, narrow.data(), length, nullptr, nullptr);
    return narrow;
}

// The system's description of the calling thread's last error, without its trailing line end.
std::string LastErrorText()
{
    const DWORD error = GetLastError();
    wchar_t* text = nullptr;
    const DWORD length = FormatMessageW(
        FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr, error, 0,
        reinterpret_cast<wchar_t*>(&text), 0, nullptr);
    if (length == 0)
        return "system error " + std::to_string(error);
    std::wstring_view words(text, length);
    while (!words.empty() && (words.back() == L'\n' || words.back() == L'\r' || words.back() == L'.'))
        words.remove_suffix(1);
    const std::string result = Utf8Of(words);
    LocalFree(text);
    return result;
}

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
        throw Exception("the program has no resource named '" + std::string(name) + "'");
    if (!found)
        throw Exception("FindResourceW failed for '" + std::string(name) + "': " + LastErrorText());
    const HGLOBAL loaded = LoadResource(program, found);
    const void* bytes = loaded ? LockResource(loaded) : nullptr;
    if (!bytes)
        throw Exception("LoadResource failed for '" + std::string(name) + "': " + LastErrorText());
    // A loaded resource stays in memory, mapped with the executable, until the program ends.
    return {static_cast<const char*>(bytes), SizeofResource(program, found)};
}

}  // namespace forms
