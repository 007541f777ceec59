// The program's texts on POSIX: the C library's gettext, with the catalogues installed beside the program.
#include "runtime/translation.h"

#include "runtime/character_set.h"

#include <libintl.h>

#include <clocale>
#include <filesystem>
#include <string>

namespace runtime {
namespace {

// The catalogues are named after the program.
constexpr const char* kDomain = MATRIX_PROGRAM_NAME;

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
    bind_textdomain_codeset(kDomain, "UTF-8");
    // A terminal whose character set lacks the language's letters would show them as Latin look-alikes or
    // question marks: the messages, and the C library's own, stay English there. One message's translation
    // shows whether the set has the letters; marked here, it is in every catalogue whatever the code says.
    constexpr const char* kSample = Translatable("the system gave no reason");
    const char* sample = dgettext(kDomain, kSample);
    if (sample != kSample && !LocaleCharacterSetHolds(sample))
        std::setlocale(LC_MESSAGES, "C");
}

std::string Translated(const char* english, std::initializer_list<std::string_view> arguments)
{
    return Substituted(dgettext(kDomain, english), arguments);
}

}  // namespace runtime
