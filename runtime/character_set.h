// The locale's character set on POSIX, in which a terminal shows text and the C library describes errors. The
// program's own texts are UTF-8, as its window system and its screen readers take them; they are converted at
// the terminal, and the C library's words on their way in.
#pragma once

#include <string>
#include <string_view>

namespace runtime {

// TEXT, UTF-8, in the locale's character set, for a terminal. A character the set lacks is written as the C
// library transliterates it, and a byte that is no UTF-8 (of a file's name, say) as it is. In UTF-8 and in
// ASCII, the C locale's, TEXT itself: a terminal there shows the bytes.
std::string LocaleTextOf(std::string_view text);

// TEXT, in the locale's character set, as UTF-8; as it is where it does not convert.
std::string Utf8OfLocaleText(std::string_view text);

// True when the locale's character set holds every character of TEXT, UTF-8.
bool LocaleCharacterSetHolds(std::string_view text);

}  // namespace runtime
