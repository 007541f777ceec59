// The program's texts on POSIX: the C library's gettext, with the catalogues installed beside the program.
#include "runtime/translation.h"

#include <iconv.h>
#include <langinfo.h>
#include <libintl.h>

#include <clocale>
#include <cstring>
#include <filesystem>
#include <string>

namespace runtime {
namespace {

// The catalogues are named after the program.
constexpr const char* kDomain = MATRIX_PROGRAM_NAME;

// True when TEXT, UTF-8, converts to CHARACTER_SET whole, every character one it has.
bool ConvertsWhole(const char* text, const char* character_set)
{
    const iconv_t conversion = iconv_open(character_set, "UTF-8");
    if (conversion == reinterpret_cast<iconv_t>(-1))
        return false;
    std::string source(text);
    char* in = source.data();
    std::size_t in_left = source.size();
    std::string target(4 * source.size() + 16, '\0');
    char* out = target.data();
    std::size_t out_left = target.size();
    const bool converted = iconv(conversion, &in, &in_left, &out, &out_left) != static_cast<std::size_t>(-1) &&
                           iconv(conversion, nullptr, nullptr, &out, &out_left) != static_cast<std::size_t>(-1);
    iconv_close(conversion);
    return converted;
}

// gettext converts a translation to the locale's character set, and where that lacks a letter it writes a
// Latin look-alike or a question mark in its place. Whether the locale's character set has the letters of the
// language taken is seen in one message's translation, in UTF-8.
bool CharacterSetShowsLanguage()
{
    const char* character_set = nl_langinfo(CODESET);
    constexpr const char* kSample = "the system gave no reason";
    bind_textdomain_codeset(kDomain, "UTF-8");
    const char* sample = dgettext(kDomain, kSample);
    const bool shown = sample == kSample || ConvertsWhole(sample, character_set);
    bind_textdomain_codeset(kDomain, character_set);
    return shown;
}

}  // namespace

void UseUsersLanguage()
{
    // LC_NUMERIC stays "C", and the dialogue's streams keep the classic C++ locale: numbers are read and
    // written as before in every locale.
    std::setlocale(LC_CTYPE, "");
    std::setlocale(LC_MESSAGES, "");
    // Where the program cannot find its own file, gettext looks in its own folder of catalogues.
    std::error_code error;
    const std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", error);
    if (!error)
        bindtextdomain(kDomain, (program.parent_path() / MATRIX_LOCALE_FOLDER).lexically_normal().c_str());
    if (!CharacterSetShowsLanguage())
        std::setlocale(LC_MESSAGES, "C");
}

std::string Translated(const char* english, std::initializer_list<std::string_view> arguments)
{
    return Substituted(dgettext(kDomain, english), arguments);
}

}  // namespace runtime
