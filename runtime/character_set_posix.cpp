#include "runtime/character_set.h"

#include <iconv.h>
#include <langinfo.h>

#include <cerrno>
#include <cstring>

namespace runtime {
namespace {

bool TextNeedsNoConversion(const char* character_set)
{
    return std::strcmp(character_set, "UTF-8") == 0 || std::strcmp(character_set, "ANSI_X3.4-1968") == 0;
}

// TEXT converted by iconv from FROM to TO; a byte that does not convert is kept as it is when KEEP_BYTES, and
// otherwise ends the conversion, which then gives false.
bool Converted(std::string_view text, const char* from, const char* to, bool keep_bytes, std::string& result)
{
    const iconv_t conversion = iconv_open(to, from);
    if (conversion == reinterpret_cast<iconv_t>(-1))
        return false;
    std::string source(text);
    char* in = source.data();
    std::size_t in_left = source.size();
    result.clear();
    bool whole = true;
    while (whole && in_left > 0) {
        char buffer[256];
        char* out = buffer;
        std::size_t out_left = sizeof buffer;
        const bool stopped = iconv(conversion, &in, &in_left, &out, &out_left) == static_cast<std::size_t>(-1);
        result.append(buffer, static_cast<std::size_t>(out - buffer));
        if (stopped && errno == E2BIG)
            continue;
        if (stopped && keep_bytes) {
            result += *in++;
            --in_left;
        } else if (stopped) {
            whole = false;
        }
    }
    char end[16];
    char* out = end;
    std::size_t out_left = sizeof end;
    if (whole && iconv(conversion, nullptr, nullptr, &out, &out_left) != static_cast<std::size_t>(-1))
        result.append(end, static_cast<std::size_t>(out - end));
    iconv_close(conversion);
    return whole;
}

}  // namespace

std::string LocaleTextOf(std::string_view text)
{
    const char* character_set = nl_langinfo(CODESET);
    std::string converted;
    if (TextNeedsNoConversion(character_set) ||
        !Converted(text, "UTF-8", (std::string(character_set) + "//TRANSLIT").c_str(), true, converted))
        return std::string(text);
    return converted;
}

std::string Utf8OfLocaleText(std::string_view text)
{
    const char* character_set = nl_langinfo(CODESET);
    std::string converted;
    if (TextNeedsNoConversion(character_set) || !Converted(text, character_set, "UTF-8", false, converted))
        return std::string(text);
    return converted;
}

bool LocaleCharacterSetHolds(std::string_view text)
{
    const char* character_set = nl_langinfo(CODESET);
    std::string converted;
    return std::strcmp(character_set, "UTF-8") == 0 || Converted(text, "UTF-8", character_set, false, converted);
}

}  // namespace runtime
