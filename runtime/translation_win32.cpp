// The program's texts on Windows: the catalogue of the user's UI language, compiled into the program as the
// resource MESSAGES_<LANGUAGE> (MESSAGES_RU), which resources.rc takes from the build's .mo files.
#include "runtime/translation.h"

#include <windows.h>

#include "runtime/exception.h"
#include "runtime/message_catalogue.h"
#include "runtime/text_win32.h"

#include <optional>

namespace runtime {
namespace {

std::optional<MessageCatalogue>& UsersCatalogue()
{
    static std::optional<MessageCatalogue> catalogue;
    return catalogue;
}

// The user's UI language as its ISO 639 code in capitals ("RU" of "ru-RU"); empty where Windows gives none.
std::wstring UsersLanguageCode()
{
    wchar_t name[LOCALE_NAME_MAX_LENGTH] = {};
    if (LCIDToLocaleName(MAKELCID(GetUserDefaultUILanguage(), SORT_DEFAULT), name, LOCALE_NAME_MAX_LENGTH, 0) == 0)
        return L"";
    std::wstring code(name, wcscspn(name, L"-"));
    CharUpperW(code.data());
    return code;
}

}  // namespace

void UseUsersLanguage()
{
    const std::wstring resource = L"MESSAGES_" + UsersLanguageCode();
    const HMODULE program = GetModuleHandleW(nullptr);
    // English, the language of the code, has no catalogue; nor has a language without a translation.
    const HRSRC found = FindResourceW(program, resource.c_str(), RT_RCDATA);
    const HGLOBAL loaded = found ? LoadResource(program, found) : nullptr;
    const void* bytes = loaded ? LockResource(loaded) : nullptr;
    if (!bytes)
        return;
    // A loaded resource stays mapped with the program until it ends.
    UsersCatalogue().emplace(std::string_view(static_cast<const char*>(bytes), SizeofResource(program, found)),
                             win32::Utf8Of(resource));
}

std::string Translated(const char* english, std::initializer_list<std::string_view> arguments)
{
    const std::string_view translation = UsersCatalogue() ? UsersCatalogue()->TranslationOf(english) : "";
    return Substituted(translation.empty() ? english : translation, arguments);
}

}  // namespace runtime
