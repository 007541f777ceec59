// The program's own texts in the user's language. English is written in the code; each translation is a
// gettext catalogue made from po/LANGUAGE.po: read through the C library's gettext on POSIX, and compiled
// into the program on Windows. The dialogue's own texts are not among them: they stay as they are.
#pragma once

#include <initializer_list>
#include <string>
#include <string_view>

namespace runtime {

// Takes the user's language for the program's messages, before any message is made: on POSIX, the locale's
// messages category as the environment sets it (LANGUAGE, LC_ALL, LC_MESSAGES, LANG) and its character set,
// which is also that of the system's reasons; on Windows, the user's UI language. A language whose letters
// the locale's character set cannot show is not taken: the messages stay English. How numbers are read and
// written does not change.
void UseUsersLanguage();

// The translation of ENGLISH, a message of the catalogue (xgettext finds each literal passed here), with
// "{1}", "{2}"... replaced by the arguments in that order; ENGLISH itself where there is no translation.
std::string Translated(const char* english, std::initializer_list<std::string_view> arguments = {});

// ENGLISH itself, marked as a message of the catalogue for a text that is kept until Translated() is called.
constexpr const char* Translatable(const char* english) { return english; }

// TEXT with "{1}" to "{9}" replaced by the arguments they number; any other brace is kept as it is.
std::string Substituted(std::string_view text, std::initializer_list<std::string_view> arguments);

}  // namespace runtime
