// The system's words for an error on Windows: the Win32 last error, as FormatMessageW describes it, in UTF-8.
#include "runtime/system_error.h"
#include "runtime/translation.h"

#include <windows.h>

#include "runtime/text_win32.h"

#include <string_view>

namespace runtime {
namespace {

// The system's description of the error, without its full stop and line end.
std::string DescriptionOf(DWORD error)
{
    wchar_t* text = nullptr;
    const DWORD length = FormatMessageW(
        FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr, error, 0,
        reinterpret_cast<wchar_t*>(&text), 0, nullptr);
    if (length == 0)
        return Translated("system error {1}", {std::to_string(error)});
    std::wstring_view words(text, length);
    while (!words.empty() && (words.back() == L'\n' || words.back() == L'\r' || words.back() == L'.'))
        words.remove_suffix(1);
    const std::string result = win32::Utf8Of(words);
    LocalFree(text);
    return result;
}

}  // namespace

std::string LastErrorText()
{
    const DWORD error = GetLastError();
    // Error 0 reads "The operation completed successfully", which is no reason for a failure.
    if (error == ERROR_SUCCESS)
        return Translated("the system gave no reason");
    return DescriptionOf(error);
}

}  // namespace runtime
